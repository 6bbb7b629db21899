// The commands that open an edit window.

#include "commands/facades/requete_access.h"
#include "commands/facades/requete_access_jointure.h"
#include "commands/facades/requete_access_union.h"
#include "dialogs/analysis/validation.h"
#include "dialogs/conditions/liste_conditions.h"
#include "dialogs/conditions/set_condition.h"
#include "dialogs/joins/liste_jointures.h"
#include "dialogs/misc/union_edit.h"
#include "dialogs/optimiseur/optim_requete.h"
#include "dialogs/select/options.h"
#include "dialogs/select/select_edit.h"
#include "dialogs/select/tris.h"
#include "dialogs/wizards/assistant_simple.h"
#include "dialogs/wizards/requete_incompatible_edit.h"
#include "dialogs/wizards/requete_modif_edit.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/diagram/objets/entites.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/commandes_document.h"
#include "textes/etapes.h"

// Registers the commands that lead to a window. Several share one handler: the three condition
// commands all reach OnConditions, which picks the window from the type of the query. Description
// has no test, because bEditeRequete has a window for every case it meets.
void CCommandesRequete::DeclareCommandesFenetres()
{
    // An Insert query is never offered to the optimiser, whatever the product.
    onCommand(
        eCommandeRequete::Optimiser, [this] { OnOptimise(); },
        [this] { return !bEstProduitRapports() && clGetRequete().eGetType() != eTypeRequete::Insert; });
    const auto fnSelection = [this] { return bEstSelection(); };
    onCommand(eCommandeRequete::Description, [this] { OnDescription(); });
    for (const int nCommande : {eCommandeRequete::RubriquesResultat, eCommandeRequete::RubriquesGroupes})
        onCommand(
            nCommande, [this] { EditeRubriquesResultat(); }, fnSelection);
    onCommand(
        eCommandeRequete::Tris, [this] { EditeTris(); }, fnSelection);
    onCommand(
        eCommandeRequete::DescriptionPasAPas, [this] { DecritPasAPas(false); }, fnSelection);
    onCommand(
        eCommandeRequete::TrisPasAPas, [this] { DecritPasAPas(true); }, fnSelection);
    onCommand(
        eCommandeRequete::Avance, [this] { EditeAvance(); }, fnSelection);
    for (const int nCommande :
         {eCommandeRequete::Conditions, eCommandeRequete::ConditionsSelection, eCommandeRequete::ConditionsGroupes})
        onCommand(
            nCommande, [this] { OnConditions(); }, [this] { return bAConditionsACombiner(); });
    // Offered only while the query disagrees with the analysis, so it greys out once
    // OnCoherenceAnalyse has settled the matter.
    onCommand(
        eCommandeRequete::CoherenceAnalyse, [this] { OnCoherenceAnalyse(); },
        [this] { return !clGetRequete().bAnalyseValide(); });
}

bool CCommandesRequete::bValide(CTQDialogRequete& clFenetre)
{
    // The document is asked for its query after the window closes, not before, because it can lose
    // it while the window runs. Callers must not touch the query when this answers false.
    return m_clDocument.nExecuteDialogueRequete(clFenetre, clFenetre.pclGetContremaitre()) == CTQDialog::nVALIDE &&
           m_clDocument.bARequete();
}

void CCommandesRequete::EditeEtFusionne(CTQDialogRequete& clFenetre, IdTexte eLibelle, const stMiseAJour& stEtapes)
{
    // bValide comes first, so nothing is merged for a cancelled window or a document that has lost
    // its query. The window must have a foreman, as it is dereferenced here.
    if (bValide(clFenetre) &&
        m_clDocument.FusionneUndo(*clFenetre.pclGetContremaitre(), true, eLibelle) == eExecution::Faite)
        m_clDocument.MiseAJour(stEtapes);
}

// Reads the verdict without running VerifieAnalyse, unlike OnCoherenceAnalyse.
bool CCommandesRequete::bVerifieCoherence() const
{
    if (!clGetRequete().bAnalyseValide())
        pclGetApplicationHote()->afficheMessage(sChargeChaine(eTexte::TitreRequeteIncoherente),
                                                sChargeChaine(eTexte::RequeteIncoherente));
    return clGetRequete().bAnalyseValide();
}

void CCommandesRequete::OnDoubleClicObjet(clGObject* pclObjet)
{
    // A null object, the background, takes the same path as a union, typed SQL or a delete. An
    // object that matches none of the tests below is ignored.
    if (!pclObjet || dynamic_cast<const CMGROPUnion*>(pclObjet) || dynamic_cast<const CMGRCodeSQL*>(pclObjet) ||
        dynamic_cast<const CMGRDeleteEntite*>(pclObjet))
        OnDescription();
    else if (dynamic_cast<const CMGRResultat*>(pclObjet) || dynamic_cast<const CMGRInsertListe*>(pclObjet))
        EditeRubriquesResultat();
    else if (const auto* pclCondition = dynamic_cast<const CMGRCondition*>(pclObjet))
        EditeCondition(*pclCondition);
    else if (const auto* pclJointure = dynamic_cast<const CMGROpeJointure*>(pclObjet))
        EditeJointures(pclJointure->CollecteNoeuds());
    else if (dynamic_cast<const CMGRTri*>(pclObjet))
        EditeTris();
}

void CCommandesRequete::EditeRubriquesResultat()
{
    const eTypeRequete eType = clGetRequete().eGetType();
    // A drawn Insert or Update opens on its items tab. The same query in typed form fails the
    // first test and goes to bEditeRequete, which shows the window for typed queries.
    if (clGetRequete().bEstGraphique() && (eType == eTypeRequete::Insert || eType == eTypeRequete::Update))
        bDecritModification(eOngletModification::Rubriques);
    else
        bEditeRequete();
}

bool CCommandesRequete::bEditeRequete(TextView sRubriqueInitiale)
{
    // The order of the tests matters: typed queries leave first, whatever their type, then unions.
    // What bEstSelection refuses after that is a drawn query of another type, such as an Update.
    // sRubriqueInitiale only serves the last window, that of a drawn Select.
    if (!clGetRequete().bEstGraphique())
    {
        CTQRequeteIncompatibleEdit clFenetre(m_clDocument, gui::mainWindow());
        return bDecritProprietes(clFenetre);
    }
    if (clGetRequete().eGetType() == eTypeRequete::Union)
    {
        CTQReqUnionEdit clFenetre(m_clDocument, gui::mainWindow());
        return bDecrit(clFenetre);
    }
    if (!bEstSelection())
        return bDecritModification(eOngletModification::General);

    CTQReqSelectEdit clFenetre(m_clDocument, gui::mainWindow());
    clFenetre.SetRubriqueInitiale(sRubriqueInitiale);
    return bDecrit(clFenetre);
}

bool CCommandesRequete::bDecrit(CTQDescriptionRequete& clFenetre)
{
    if (!bValide(clFenetre))
        return false;

    // The refresh comes before the follow-up, so that the code editor or the joins window starts
    // from a document that is up to date. The answer stays true whatever becomes of that second
    // window.
    m_clDocument.MiseAJour();
    if (clFenetre.eGetSuite() == eSuiteDescription::CodeSQL)
        OnCodeSQL();
    else if (clFenetre.eGetSuite() == eSuiteDescription::Jointures)
        EditeJointures({});
    return true;
}

bool CCommandesRequete::bDecritModification(eOngletModification eOnglet)
{
    // Checked before the window is built; the user has already been told why when this returns.
    if (!bVerifieCoherence())
        return false;
    CTQRequeteModifEdit clFenetre(m_clDocument, gui::mainWindow(), eOnglet);
    return bDecritProprietes(clFenetre);
}

// Follows the same course as bDecrit, for windows whose only possible follow-up is the code.
bool CCommandesRequete::bDecritProprietes(CTQProprietesRequete& clFenetre)
{
    if (!bValide(clFenetre))
        return false;

    m_clDocument.MiseAJour();
    if (clFenetre.bCodeDemande())
        OnCodeSQL();
    return true;
}

bool CCommandesRequete::bAConditionsACombiner() const
{
    // A drawn Select always qualifies, even without conditions. A drawn Update needs at least two
    // Where conditions: one gives 1 > 1, which is false, and the command is disabled.
    return bEstSelection() ||
           (clGetRequete().bEstGraphique() && clGetRequete().nGetNbFeuille(eTypeCondition::Where) > 1);
}

void CCommandesRequete::OnConditions()
{
    if (bEstSelection())
        EditeToutesConditions();
    else
        bDecritModification(eOngletModification::Conditions);
}

void CCommandesRequete::EditeTris()
{
    CRequeteAccess clSelection(m_clDocument);
    CRequeteAccessUnion clUnion(m_clDocument);
    // Both facades are built, but only the chosen one is loaded. The cast gives the two branches a
    // common type, without which the conditional would not compile. Both are locals declared
    // before the window, so they outlive it.
    CRequeteAccessResultat& clAcces = bEstSelection() ? static_cast<CRequeteAccessResultat&>(clSelection) : clUnion;
    clAcces.Charge();
    CTQReqSelectTrisEx clFenetre(clAcces, m_clDocument.bEstModifiable(), gui::mainWindow());
    EditeEtFusionne(clFenetre, eTexte::ModificationTris, {});
}

void CCommandesRequete::DecritPasAPas(bool bTrisDabord)
{
    CTQAssistantSimple clAssistant(m_clDocument, gui::mainWindow());
    // Must be set before the wizard runs, on the next statement.
    if (bTrisDabord)
        clAssistant.SetTrisDabord();
    if (m_clDocument.nExecuteDialogueRequete(clAssistant, clAssistant.pclGetContremaitre()) == CTQDialog::nVALIDE &&
        m_clDocument.bARequete())
        m_clDocument.MiseAJour();
}

void CCommandesRequete::EditeAvance()
{
    CRequeteAccess clAcces(m_clDocument);
    clAcces.Charge();
    CTQReqSelectAvance clFenetre(clAcces, m_clDocument.bEstModifiable(), gui::mainWindow());
    EditeEtFusionne(clFenetre, eTexte::ModificationParametresAvances, {.bNettoie = true});
    if (clFenetre.bJointuresDemandees())
        EditeJointures({});
}

// The reserve is in no list, and is not edited until it has been placed.
void CCommandesRequete::EditeCondition(const CMGRCondition& clBoite)
{
    const CCondSel* pclCondition = clGetRequete().pclGetFeuille(clBoite.nGetIndice(), clBoite.eGetListe());
    // The box is matched with the query before anything opens. If it holds one node while the leaf
    // at its index is another, the double click does nothing; a box without a node accepts the
    // leaf found at that index.
    if (!pclCondition || (clBoite.pclGetNoeud() && clBoite.pclGetNoeud() != pclCondition))
        return;

    CRequeteAccess clAcces(m_clDocument);
    clAcces.Charge();
    // The window works with the facade's own numbering, so the condition is looked up again there
    // by its pointer. A negative number means that the facade does not hold it.
    const int nCondition = clAcces.nSelectionneCondition(pclCondition);
    if (nCondition < 0)
        return;

    CTQReqSelectSetCondition clFenetre(clAcces, nCondition, m_clDocument.bEstModifiable(), gui::mainWindow());
    // This window does not go through EditeEtFusionne: its changes are settled by the facade,
    // which cancels them or validates them, and the refresh follows only a successful validation.
    if (!bValide(clFenetre))
        clAcces.bAnnuleTout();
    else if (clAcces.ValideModifications() == eExecution::Faite)
        m_clDocument.MiseAJour({.bNettoie = true});
}

void CCommandesRequete::EditeToutesConditions()
{
    CRequeteAccess clAcces(m_clDocument);
    clAcces.Charge();
    CTQReqAllConditionEdit clFenetre(clAcces, m_clDocument.bEstModifiable(), gui::mainWindow());
    EditeEtFusionne(clFenetre, eTexte::ModificationConditions, {.bNettoie = true});
}

void CCommandesRequete::EditeJointures(const TListe<CNoeudJointureOperation>& tabNoeuds)
{
    // An empty list stands for all the joins, which is what the callers that pass {} rely on.
    CRequeteAccessMultiJointure clAcces(m_clDocument, CRequeteAccessBase::nGetLangueAffichage(), tabNoeuds);
    clAcces.Charge();
    CFenListeJointureEx clFenetre(clAcces, m_clDocument.bEstModifiable(), gui::mainWindow());
    if (bValide(clFenetre))
        m_clDocument.MiseAJour({.bResynchro = false});
}

void CCommandesRequete::OnCoherenceAnalyse()
{
    // The check is run again first, so the verdict read on the next line is current. The window
    // opens only if a disagreement remains.
    clGetRequete().VerifieAnalyse(m_clDocument.piGetAnalyse(), true);
    if (clGetRequete().bAnalyseValide())
        return MessageBoxRes(eTexte::RequeteCoherente);

    CTQValidation clFenetre(m_clDocument, gui::mainWindow());
    if (bValide(clFenetre))
        m_clDocument.MiseAJour({.bNettoie = true});
}

void CCommandesRequete::OnOptimise()
{
    // Typed text is taken in first, so that the optimiser reads the query as the user sees it. The
    // advice is then refreshed whatever the optimiser answers.
    m_clDocument.PrendCodeSaisi();
    CTQOptimRequete(clGetRequete(), gui::mainWindow()).bOptimise();
    m_clDocument.MajConseils(true);
}
