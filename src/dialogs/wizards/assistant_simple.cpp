/*
 * Leads the user from page to page of a SELECT, with the query itself holding the answers: a page
 * is filled from it on entry, and the changes go into it through m_clAcces. vbVerifiePage and
 * vbQuittePage can hold the user on a page, and vnGetPageSuivante chooses the next one from the
 * answers. The question about conditions and the condition editor alternate, with m_nCondition as
 * the WHERE leaf that both refer to. Finishing goes through vbTermine, which merges the changes;
 * ESC undoes them.
 */
#include "dialogs/wizards/assistant_simple.h"

#include "commands/conditions/conditions.h"
#include "commands/conditions/jointures.h"
#include "dialogs/base/nom_logique.h"
#include "framework/dialog/questions.h"
#include "framework/document/document_objet_tq.h"
#include "lib/messages.h"
#include "textes/assistants.h"

namespace
{

// The order of the values matters: PasseAuxTris compares pages with <, so the pages before the
// sorts must stay below PageChoixTri.
enum ePage
{
    PageRubriques = 1,
    PageOrdre = 2,
    PageAutreCondition = 3,
    PageCondition = 4,
    PageChoixTri = 7,
    PageTris = 8,
    PageOrdreTris = 9,
    PageNom = 20,
};

// The options of each yes-or-no question.
constexpr int nOUI = 1;
constexpr int nNON = 2;

constexpr TextView sPREMIERE_CONDITION = u"SEL_CONDITION_ENREG";
// One page asks both questions. The sign of m_nCondition tells which one is shown, and the answer
// must be read from that same field.
constexpr TextView sAUTRE_CONDITION = u"SEL_AUTRE_CONDITION_ENREG";
constexpr TextView sCHOIX_TRI = u"SEL_TRI";

}  // namespace

// The dialog base must know whether the document can be modified before AssocieTables runs,
// because that decides which events are bound. m_clCondition borrows m_clAcces, so the facade has
// to be constructed first.
CTQAssistantSimple::CTQAssistantSimple(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQAssist(u"AssistantSimple", hParent), CTQDialogDrz(iDocument.clGetDocument().bEstModifiable()),
      m_clAcces(iDocument), m_clListe(*this, iDocument.piGetAnalyse()), m_clCondition(*this, m_clAcces)
{
    Associe(u"OnSortieNomLogique", &NettoieSaisieNomLogique);
    AssocieTables();
}

void CTQAssistantSimple::SetApresCreation()
{
    m_bApresCreation = true;
    m_bPrecedentSurPremierePage = true;
}

void CTQAssistantSimple::vInit()
{
    EcritChampTexte(u"SAI_NOMLOGIQUE", clGetRequete().GetNom());
    EcritChampTexte(u"SAI_LIBELLE", clGetRequete().GetLibelle());
    // Set before the list is displayed, so that the query is not offered as a source of itself.
    m_clListe.SetRequeteExclue(clGetRequete().GetNom());
    CTQAssist::vInit();
    m_clListe.bAffiche();
    InitDrz();
}

void CTQAssistantSimple::vOnEntreePage(int nPage, bool bEnAvant)
{
    ActiveTerminer();
    switch (nPage)
    {
    case PageRubriques:
        RemplitTable(sRESULTAT, 1);
        // The first page is filled before it is passed, so it is ready if the user comes back to
        // it.
        return PasseAuxTris();
    case PageOrdre:
        return RemplitTable(sORDRE_RESULTAT, 1);
    case PageAutreCondition:
        return EntrePageAutreCondition(bEnAvant);
    case PageCondition:
        return EntrePageCondition();
    case PageChoixTri:
        return EcritChampEntier(sCHOIX_TRI, clGetRequete().nGetNbRubriquesTri() > 0 ? nOUI : nNON);
    case PageTris:
        return RemplitTable(sTRIS, 1);
    case PageOrdreTris:
        return RemplitTable(sORDRE_TRIS, 1);
    }
}

bool CTQAssistantSimple::vbVerifiePage(int nPage)
{
    if (nPage == PageRubriques && clGetRequete().nGetNbRubriquesResultat() == 0)
    {
        MessageBoxRes(eTexte::AssistantSansRubrique);
        return false;
    }
    // Answer 1 leaves the page without a sort. Any other answer keeps the user on it.
    if (nPage == PageTris && clGetRequete().nGetNbRubriquesTri() == 0 && !m_bTermine)
        return nQuestionResSimple(2, eTexte::ContinuerSansTri) == 1;
    return true;
}

bool CTQAssistantSimple::vbQuittePage(int nPage)
{
    if (nPage != PageCondition || !bEstModifiable())
        return true;
    // A condition that the editor refuses keeps the user on the page, and m_nCondition still
    // designates the same leaf.
    if (!m_clCondition.bValide())
        return false;

    // A condition on an aggregate goes to HAVING, which these pages do not walk.
    m_nCondition = std::min(m_nCondition, clGetRequete().nGetNbFeuille(eTypeCondition::Where) - 1);
    if (m_bTermine)
        EntrePageCondition();  // should the finish be refused, the condition must not be added a second time
    return true;
}

// More than a lookup: leaving a question page moves m_nCondition on and may remove conditions or
// sorts, so this must run once for each step forward.
int CTQAssistantSimple::vnGetPageSuivante(int nPage)
{
    switch (nPage)
    {
    case PageRubriques:
        return m_bApresCreation ? PageAutreCondition : PageOrdre;
    case PageOrdre:
    case PageCondition:
        return PageAutreCondition;
    case PageAutreCondition:
        return nApresAutreCondition();
    case PageChoixTri:
        return nApresChoixTri();
    case PageTris:
        // A single sort has no order to choose, so its page is skipped.
        return clGetRequete().nGetNbRubriquesTri() >= 2 ? PageOrdreTris : nApresDerniereQuestion();
    case PageOrdreTris:
        return nApresDerniereQuestion();
    default:
        return nPAGE_TERMINER;
    }
}

int CTQAssistantSimple::nApresDerniereQuestion() const
{
    return m_bApresCreation ? nPAGE_TERMINER : PageNom;
}

// Steps forward as the user would, keeping every answer as it stands, to the first page of the sorts that the query
// has; it stops where a page refuses to be left.
void CTQAssistantSimple::PasseAuxTris()
{
    const int nTris = clGetRequete().nGetNbRubriquesTri();
    // With no sort the walk aims at page 7, with one at page 8, with two or more at page 9. The
    // condition pages may alternate between 3 and 4 on the way, but both stay below the target.
    const int nPageVisee = nTris == 0 ? PageChoixTri : nTris == 1 ? PageTris : PageOrdreTris;
    for (int nPage = nGetPageCourante(); m_bTrisDabord && nPage < nPageVisee; nPage = nGetPageCourante())
    {
        SUI();
        // A page that refuses to be left is still the current one; without this exit the loop
        // would never end.
        if (nGetPageCourante() == nPage)
            break;
    }
    // Cleared even when the walk stopped early, so that returning to the first page does not jump
    // forward again.
    m_bTrisDabord = false;
}

// The conditions, one after the other

void CTQAssistantSimple::EntrePageAutreCondition(bool bEnAvant)
{
    const int nFeuilles = clGetRequete().nGetNbFeuille(eTypeCondition::Where);
    if (!bEnAvant && (m_bConditionsCommencees || nFeuilles == 0))
        m_nCondition = std::max(m_nCondition - 1, -1);
    else if (!bEnAvant)
        m_bConditionsCommencees = true;

    const bool bPremiere = m_nCondition < 0;
    // With two leaves, positions -1 and 0 propose "yes" and position 1 proposes "no", so accepting
    // each proposal goes through the existing conditions and then stops.
    const bool bIlEnReste = m_nCondition + 1 < nFeuilles;
    EcritChampEntier(bPremiere ? sPREMIERE_CONDITION : sAUTRE_CONDITION, bIlEnReste ? nOUI : nNON);
    AfficheChamp(u"GRP_CONDITION_ENREG", bPremiere);
    AfficheChamp(u"GRP_AUTRE_CONDITION_ENREG", !bPremiere);
    if (bPremiere)
        m_bConditionsCommencees = false;
}

// "No more conditions" drops those that the user has not reached.
int CTQAssistantSimple::nApresAutreCondition()
{
    // The field is chosen with the old m_nCondition, so the answer must be read before the
    // increment.
    const bool bOui = nLitChampEntier(m_nCondition < 0 ? sPREMIERE_CONDITION : sAUTRE_CONDITION) == nOUI;
    ++m_nCondition;
    if (bOui)
        return PageCondition;

    // Goes backwards, so that a removal does not shift the leaves still to be removed. With three
    // leaves and a "no" after the first, m_nCondition goes from 0 to 1, and leaves 2 and 1 are
    // removed while 0 stays.
    for (int nFeuille = clGetRequete().nGetNbFeuille(eTypeCondition::Where) - 1;
         bEstModifiable() && nFeuille >= m_nCondition; --nFeuille)
        m_clAcces.bExecute<CFSupprimeCondition>(clGetRequete().pclGetFeuille(nFeuille, eTypeCondition::Where));
    return PageChoixTri;
}

// The first condition page entered since the question of a first condition starts the editor afresh.
void CTQAssistantSimple::EntrePageCondition()
{
    const bool bCommencees = std::exchange(m_bConditionsCommencees, true);
    if (!bCommencees)
        m_clCondition.Init();
    const CCondSel* pclFeuille = clGetRequete().pclGetFeuille(m_nCondition, eTypeCondition::Where);
    if (pclFeuille && m_clCondition.bSelectionneCondition(pclFeuille))
        return;
    // Reached when there is no leaf at this position or the editor could not select it. An editor
    // that has just been initialised needs no further reset.
    if (bCommencees)
        m_clCondition.NouvelleCondition();
}

// "No" removes a sort by selecting its row and setting its direction to Aucun. On a read-only
// query the loop does not run and the sorts stay.
int CTQAssistantSimple::nApresChoixTri()
{
    if (nLitChampEntier(sCHOIX_TRI) == nOUI)
        return PageTris;

    // From the last row: that of a sort parameter goes with its sort.
    m_clAcces.Charge();
    for (int nLigne = m_clAcces.nGetNbLignes() - 1; bEstModifiable() && nLigne >= 0; --nLigne)
    {
        if (m_clAcces.bSelectionne(nLigne) && m_clAcces.stGetSelection().pclTri)
            m_clAcces.bModifieTri(eSensTri::Aucun);
    }
    return nApresDerniereQuestion();
}

// The ways out

void CTQAssistantSimple::RET()
{
    // Set just for the base call, because a refused finish leaves the wizard open and its
    // questions must then be asked again.
    m_bTermine = true;
    CTQAssist::RET();
    m_bTermine = false;
}

bool CTQAssistantSimple::vbTermine()
{
    if (bEstModifiable())
    {
        // The name and the joins are steps of their own, so they come before the merge in order to
        // belong to the same undo step. If either fails, the wizard stays open.
        if (!bAppliqueNomEtLibelle(m_clAcces) ||
            !m_clAcces.bExecute<CFDetectionJointure>(stOptionsVerification{.bGardeJointures = true}))
            return false;
        if (m_clAcces.ValideModifications() == eExecution::Faite)
            return true;
    }

    // Nothing is left to undo: a refused merge has undone or dropped the steps itself.
    CTQAssist::ESC();
    return false;
}

void CTQAssistantSimple::vAvantPremierePage()
{
    // Set before closing, so that the caller can tell this way out from a plain cancel.
    m_bPrecedent = true;
    ESC();
}

void CTQAssistantSimple::ESC()
{
    m_clAcces.bAnnuleTout();
    CTQAssist::ESC();
}
