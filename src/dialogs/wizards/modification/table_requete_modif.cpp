/*
 * Shows the items of a modification query in a table, opens the window that suits the column
 * double-clicked, and lets the user edit how the conditions combine. Both classes work on the same
 * CAssistRequeteManip: the table changes its items, and the second class shows the numbered
 * conditions and writes the expression back. Remplit must run before the table is used, because
 * the type of query decides which columns and actions apply. After a confirmed change, the table
 * is refreshed from the model.
 */
#include "dialogs/wizards/modification/table_requete_modif.h"

#include "dialogs/base/presentation.h"
#include "dialogs/wizards/modification/assistant_condition.h"
#include "dialogs/wizards/modification/assistant_valeur.h"
#include "lib/messages.h"
#include "textes/assistants.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_MODREQUETE";
constexpr TextView sEXPRESSION = u"SAI_CONDITION";

// Columns count from 1, in the order of the cells that Actualise builds. Moving a cell there means
// changing these numbers too.
constexpr int nCOLONNE_SELECTION = 2;
constexpr int nCOLONNE_CONDITION = 4;
constexpr int nCOLONNE_VALEUR = 5;

int nGetColonneVisee()
{
    return nLitChampEntier(u"SAI_MODCOLONNESURVOL");
}

// Columns without a case of their own show the item's label.
CTString sBulle(const CAssistRubrique& stRubrique, int nColonne)
{
    switch (nColonne)
    {
    case nCOLONNE_SELECTION:
        return sChargeChaine(stRubrique.bAffectee ? eTexte::BulleRubriqueAffectee : eTexte::BulleRubriqueNonAffectee);
    case nCOLONNE_CONDITION:
        return stRubrique.tabConditions.empty() ? sChargeChaine(eTexte::BulleSansCondition)
                                                : stRubrique.sGetDescription();
    case nCOLONNE_VALEUR:
        return stRubrique.GetTexteValeur();
    default:
        return stRubrique.sLibelle;
    }
}

}  // namespace

CTQTableRequeteModif::CTQTableRequeteModif(CTQDialog& clDialogue, CAssistRequeteManip& clModele, bool bModifiable)
    : m_clDialogue(clDialogue), m_clModele(clModele), m_bModifiable(bModifiable)
{
    // The handlers capture this object, so it must stay at the same address for as long as the
    // dialog can fire these events.
    clDialogue.Associe(u"SurvolTableModif", [this] { Survol(); });
    clDialogue.Associe(u"DoubleClicTableRequeteModif", [this] { DoubleClic(); });
}

void CTQTableRequeteModif::Remplit(eTypeRequete eType)
{
    m_eType = eType;
    // A DELETE gives no values and an INSERT has no conditions. An UPDATE shows both groups of
    // columns.
    for (const TextView sChamp : {u"TBLM_SELECTION", u"TBLM_VALPARAM", u"BTN_MODVALEUR"})
        AfficheChamp(sChamp, eType != eTypeRequete::Delete);
    for (const TextView sChamp : {u"TBLM_CONDITION", u"BTN_MODCONDITIONS"})
        AfficheChamp(sChamp, eType != eTypeRequete::Insert);

    // Actualise changes and adds rows but removes none, so rows of an earlier, longer list would
    // remain without this.
    SupprimeToutTable(sTABLE);
    Actualise();
    SelectionneLigneTable(sTABLE, 1);
}

// In place, so that the table does not scroll under the mouse.
void CTQTableRequeteModif::Actualise() const
{
    int nLigne = 0;
    for (const CAssistRubrique& stRubrique : m_clModele.tabGetRubriques())
    {
        const CTString sValeur = stRubrique.GetTexteValeur();
        const CLigneTable tabCellules = {u"",
                                         pszGetImageCoche(stRubrique.bAffectee),
                                         stRubrique.sNomComplet,
                                         std::ssize(stRubrique.tabConditions),
                                         sValeur,
                                         stRubrique.sLibelle};
        // With three rows and five items, rows 1 to 3 are rewritten and two are added. Right after
        // Remplit has emptied the table, they are all added.
        if (++nLigne <= nGetNbLignesTable(sTABLE))
            ModifieLigneTable(sTABLE, tabCellules, nLigne);
        else
            nAjouteLigneTable(sTABLE, tabCellules);
    }
}

CAssistRubrique* CTQTableRequeteModif::pstGetRubriqueVisee() const
{
    std::vector<CAssistRubrique>& tabRubriques = m_clModele.tabGetRubriques();
    const int nLigne = nLitChampEntier(u"SAI_MODLIGNESURVOL");
    // Row 3 is index 2. A position outside the items gives null, which both callers test. The
    // pointer refers into the model's vector, so it must not be kept once that list is reloaded.
    return nLigne >= 1 && nLigne <= std::ssize(tabRubriques) ? &tabRubriques[nLigne - 1] : nullptr;
}

void CTQTableRequeteModif::Survol() const
{
    const CAssistRubrique* pstRubrique = pstGetRubriqueVisee();
    // Away from the items, an empty text clears the previous bubble.
    EcritBulle(sTABLE, pstRubrique ? sBulle(*pstRubrique, nGetColonneVisee()) : CTString());
}

void CTQTableRequeteModif::DoubleClic()
{
    CAssistRubrique* pstRubrique = pstGetRubriqueVisee();
    // In a read-only window the bubbles still work, but a double click does nothing.
    if (!m_bModifiable || !pstRubrique)
        return;

    const int nColonne = nGetColonneVisee();
    // The type is tested as well as the column, so an action that does not apply to the query is
    // not started.
    if (nColonne == nCOLONNE_CONDITION && m_eType != eTypeRequete::Insert)
        EditeConditions(*pstRubrique);
    else if (nColonne == nCOLONNE_VALEUR && bAccepteUneValeur(*pstRubrique))
        EditeValeur(*pstRubrique);
    else if (nColonne == nCOLONNE_SELECTION && bAccepteUneValeur(*pstRubrique))
        BasculeSelection(*pstRubrique);
}

// A calculation is only there for its conditions.
bool CTQTableRequeteModif::bAccepteUneValeur(const CAssistRubrique& stRubrique) const
{
    return m_eType != eTypeRequete::Delete && stRubrique.pclRubrique->nGetType() == eGenreRubrique::Analyse;
}

void CTQTableRequeteModif::BasculeSelection(CAssistRubrique& stRubrique) const
{
    // Only the flag changes. The value stays in the item and returns when it is ticked again.
    stRubrique.bAffectee = !stRubrique.bAffectee;
    Actualise();
}

void CTQTableRequeteModif::EditeValeur(CAssistRubrique& stRubrique) const
{
    // The parameters are collected at each opening, so that names entered in earlier edits are
    // offered too.
    if (CTQAssistantValParam(stRubrique, m_clModele.CollecteParametres(), m_eType, m_clDialogue.hGetHWnd()).bOuvre())
        Actualise();
}

void CTQTableRequeteModif::EditeConditions(CAssistRubrique& stRubrique) const
{
    if (!CTQAssistantConditionRub(stRubrique, m_clModele.CollecteParametres(), m_clDialogue.hGetHWnd()).bOuvre())
        return;
    // Conditions may have been added or deleted, and the expression refers to them by number. It
    // must be brought into line before it is shown or applied.
    m_clModele.RenumeroteConditions();
    Actualise();
}

bool CTQTableRequeteModif::bVerifieAffectations() const
{
    // A DELETE assigns nothing, so it passes. An INSERT or an UPDATE needs at least one item with
    // a value.
    if (m_eType == eTypeRequete::Delete || m_clModele.bAUneAffectation())
        return true;
    MessageBoxRes(eTexte::AucuneRubriqueAffectee);
    return false;
}

CTQEnchainementModif::CTQEnchainementModif(CTQDialog& clDialogue, CAssistRequeteManip& clModele) : m_clModele(clModele)
{
    // The expression is checked again whenever its control fires this event.
    clDialogue.Associe(u"MSC", [this] { m_clEditeur.VerifieExpression(); });
}

void CTQEnchainementModif::Remplit()
{
    constexpr TextView sCONDITIONS = u"TABLE_CONDITION";
    SupprimeToutTable(sCONDITIONS);
    int nNumero = 0;
    // The numbers shown start at 1, like those in the expression, so the user can match the two.
    for (const CTString& sCondition : m_clModele.tabGetTextesConditions())
        nAjouteLigneTable(sCONDITIONS, {++nNumero, sCondition});
    EcritChampTexte(sEXPRESSION, m_clModele.sGetExpression());
    // Writing the control from here does not fire its event, so the check is called directly.
    m_clEditeur.VerifieExpression();
}

bool CTQEnchainementModif::bQuitte()
{
    // A script writes the control without firing its event.
    m_clEditeur.VerifieExpression();
    // A refusal keeps the user on the page, and the model keeps its previous expression.
    if (!m_clEditeur.bTermine())
        return false;
    m_clModele.SetExpression(pszLitChampTexte(sEXPRESSION));
    return true;
}
