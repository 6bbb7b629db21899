/*
 * Shows one table row per join condition and keeps the facade's selection in step with the
 * table's. Table rows count from 1 and facade entries from 0, hence the + 1 and - 1 throughout.
 * The outer join ticks stay in the window until AppliqueChoixExterne writes them to the facade's
 * current row, so this must happen before the selection moves to another join or an edit refills
 * the table. Each refill goes through Remplit, which ends by selecting a row again.
 */
#include "dialogs/joins/liste_jointures.h"

#include "commands/facades/requete_access_jointure.h"
#include "dialogs/joins/jointure_ajoute.h"
#include "dialogs/select/refus.h"
#include "lib/messages.h"
#include "textes/fenetres_jointures.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_Jointures";
constexpr TextView sCOLONNE_NOEUD = u"COL_Noeud";

// The rows of one join share a colour, and joins alternate.
int nCouleurDuNoeud(int nNoeud)
{
    constexpr int nECART = 32;
    // Stops at 0 so that the cast cannot wrap: 255 becomes 223, and 20 becomes 0 instead of 244.
    const auto nAssombrit = [](int nComposante)
    { return static_cast<std::uint8_t>(std::max(nComposante - nECART, 0)); };
    const gui::Color crFond = gui::systemColor(gui::SystemColor::Base);
    const gui::Color crSombre{nAssombrit(crFond.red), nAssombrit(crFond.green), nAssombrit(crFond.blue)};
    return static_cast<int>((nNoeud % 2 == 1 ? crSombre : crFond).toWord());
}

void AjouteCondition(const CRequeteAccessMultiJointure::stSelection& stLigne, int nNoeud)
{
    // The message is passed twice with its sides swapped, once for each side that can keep its
    // rows without a match.
    AppelleProcedureFenetre(u"AjouteCondition",
                            {stLigne.sTexte, nNoeud, bEstCoteExterne(stLigne.eType, eCote::Gauche),
                             bEstCoteExterne(stLigne.eType, eCote::Droit),
                             clFormateMessageRes(eTexte::InclureSansCorrespondance, stLigne.sDroite, stLigne.sGauche),
                             clFormateMessageRes(eTexte::InclureSansCorrespondance, stLigne.sGauche, stLigne.sDroite),
                             nCouleurDuNoeud(nNoeud)});
}

bool bRecupOuter(eCote eCoteLu, int nLigne)
{
    // The procedure's answer is fetched by the next line, so no other window procedure should be
    // called between the two.
    AppelleProcedureFenetre(u"bRecupOuter", {eCoteLu == eCote::Droit, nLigne});
    return nGetResultatEntierRV() != 0;
}

// Joins are numbered from 1, so 0 stands for no row and differs from any join.
int nNoeudDeLigne(int nLigne)
{
    return nLigne > 0 ? nLitChampEntierInd(sCOLONNE_NOEUD, nLigne) : 0;
}

}  // namespace

CFenListeJointureEx::CFenListeJointureEx(CRequeteAccessMultiJointure& clAcces, bool bModifiable,
                                         gui::WindowHandle hParent)
    : CTQDialogRequete(u"ListeJointureEx", bModifiable, hParent), m_clAcces(clAcces)
{
    AssocieModification(u"AjouteJointure", &CFenListeJointureEx::AjouteJointure);
    AssocieModification(u"ModifieJointure", &CFenListeJointureEx::ModifieJointure);
    AssocieModification(u"SupprimeJointure", &CFenListeJointureEx::SupprimeJointure);
    AssocieModification(u"ReinitJointure", &CFenListeJointureEx::ReinitJointure);
    Associe(u"SelectJointure", &CFenListeJointureEx::SelectJointure);
}

CContremaitre* CFenListeJointureEx::pclGetContremaitre()
{
    return m_clAcces.pclGetContremaitre();
}

void CFenListeJointureEx::vInit()
{
    CTQDialogRequete::vInit();
    // The row is worked out before Remplit reloads the facade. Without a current entry it comes to
    // 0, which Remplit raises to 1.
    Remplit(m_clAcces.nGetLigneCourante() + 1);
}

void CFenListeJointureEx::Remplit(int nLigne)
{
    m_clAcces.Charge();
    SupprimeToutTable(sTABLE);
    const CNoeudJointureOperation* pclNoeud = nullptr;
    int nNoeud = 0;
    // The facade's refusal of an index ends the loop; no count is needed.
    for (int nEntree = 0; m_clAcces.bSelectionneJointure(nEntree); ++nEntree)
    {
        const auto& stLigne = m_clAcces.stGetSelection();
        // The exchange stores this row's join and returns the previous row's. Rows of joins A, A,
        // B are therefore numbered 1, 1, 2, provided that the conditions of one join follow each
        // other.
        if (std::exchange(pclNoeud, stLigne.pclNoeud) != stLigne.pclNoeud)
            ++nNoeud;
        AjouteCondition(stLigne, nNoeud);
    }
    // The loop moved the facade's selection. With it cancelled, AppliqueChoixExterne finds no
    // current row when SelectJointure runs, and does not write the new table's ticks back.
    m_clAcces.AnnuleSelection();
    SelectionneLigneTable(sTABLE, std::max(nLigne, 1));
    SelectJointure();
}

void CFenListeJointureEx::SelectJointure()
{
    const int nLigne = nGetLigneSelectionTable(sTABLE);
    // The ticks belong to a join, so moving between two conditions of the same join writes
    // nothing. This comes before the facade's selection moves, because the ticks to write are
    // those of the join being left.
    if (nNoeudDeLigne(nLigne) != nNoeudDeLigne(m_clAcces.nGetLigneCourante() + 1))
        AppliqueChoixExterne();
    // Selects the entry in the facade, and its result decides whether modifying and deleting are
    // offered.
    ActiveChamp(u"GRP_MODSUPP", m_clAcces.bSelectionneJointure(nLigne - 1));
    AppelleProcedureFenetre(u"AfficheOuter");
}

// Also before any action that fills the table again from the query, which would lose the ticks.
void CFenListeJointureEx::AppliqueChoixExterne()
{
    const int nLigne = m_clAcces.nGetLigneCourante() + 1;
    if (nLigne > 0 && bEstModifiable() &&
        !m_clAcces.bModifieOuterJointure(
            nGetTypeJointure(bRecupOuter(eCote::Gauche, nLigne), bRecupOuter(eCote::Droit, nLigne))))
        SignaleRefus(m_clAcces.clGetDerniereIssue());
}

void CFenListeJointureEx::AjouteJointure()
{
    AppliqueChoixExterne();
    if (CTQJointureAjoute(m_clAcces, bEstModifiable(), hGetHWnd()).bOuvre())
        Remplit(nGetLigneSelectionTable(sTABLE));
}

void CFenListeJointureEx::ModifieJointure()
{
    AppliqueChoixExterne();
    // The modifying window dereferences this condition when it opens, so it must be tested first.
    if (m_clAcces.stGetSelection().pclCondition && CTQJointureModifie(m_clAcces, bEstModifiable(), hGetHWnd()).bOuvre())
        Remplit(nGetLigneSelectionTable(sTABLE));
}

void CFenListeJointureEx::SupprimeJointure()
{
    AppliqueChoixExterne();
    if (!m_clAcces.bSupprimeConditionJointure())
        SignaleRefus(m_clAcces.clGetDerniereIssue());
    // The table is filled again even after a refusal, and the selection returns to the first row,
    // since the former one may be gone.
    Remplit(1);
}

void CFenListeJointureEx::ReinitJointure()
{
    const gui::Message stQuestion{sChargeChaine(eTexte::QuestionReinitJointures), gui::Buttons::YesNo,
                                  gui::Severity::Question, gui::Answer::No};
    if (gui::messageBox(stQuestion) != gui::Answer::Yes)
        return;
    m_clAcces.bDetecteJointures({.bRapport = true, .bGardeJointures = true, .bReinitialise = true});
    Remplit(1);
}

void CFenListeJointureEx::RET()
{
    AppliqueChoixExterne();
    // The changes are validated only if the detection succeeds. If either step fails, the window
    // stays open on a table filled again from the facade.
    if (m_clAcces.bDetecteJointures({.bGardeJointures = true}) && m_clAcces.ValideModifications() == eExecution::Faite)
        CTQDialogRequete::RET();
    else
        Remplit(nGetLigneSelectionTable(sTABLE));
}

void CFenListeJointureEx::ESC()
{
    // A window opened for reading only has nothing of its own to undo.
    if (bEstModifiable())
        m_clAcces.bAnnuleTout();
    CTQDialogRequete::ESC();
}
