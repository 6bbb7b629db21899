/*
 * Binds the commands of a query document to handlers and, for those that are not always available,
 * to the test that enables them. A handler finds its target through the view in use: the single
 * selected box gives a condition, and the condition gives its list. Changes then go through
 * bExecute, which refreshes the document only after the command reports success. The enabling
 * tests read the document at the time of the call, so they follow the query as its type, mode or
 * selection changes.
 */
#include "editor/document/commandes_requete.h"

#include "canvas/plan.h"
#include "commands/conditions/jointures.h"
#include "commands/conditions/reserve.h"
#include "commands/requete/requete_entiere.h"
#include "commands/rubriques/tris.h"
#include "contract/projet/service_code.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/insertion_condition.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/document/template_requete.h"
#include "editor/host/source_donnees.h"
#include "editor/interface/face_requete.h"
#include "lib/hote.h"

// m_clTest is built from m_clDocument by its default initializer, so m_clDocument must stay
// declared before it. The handlers registered here capture this, which ties them to the address of
// this object.
CCommandesRequete::CCommandesRequete(CDocRequete& clDocument) : m_clDocument(clDocument), m_clDepot(clDocument)
{
    DeclareCommandesConditions();
    DeclareCommandesDocument();
    DeclareCommandesFenetres();
    DeclareCommandesSQL();
}

void CCommandesRequete::DeclareCommandesConditions()
{
    // These two have no enabling test, so OnInsere itself checks that a condition is selected and
    // that the document can be changed.
    onCommand(eCommandeRequete::InsererOU, [this] { OnInsere(eOperateurNoeud::Ou); });
    onCommand(eCommandeRequete::InsererET, [this] { OnInsere(eOperateurNoeud::Et); });

    // With nothing selected these two stay enabled, and do nothing.
    const auto bSansSelection = [this] { return !pclGetVue() || pclGetVue()->tabGetSelection().empty(); };
    // With a condition selected, a list of one disables both commands, a list of two enables both,
    // and a list of three enables the extraction alone. The tests copy bSansSelection, a local
    // that is gone when they run.
    onCommand(
        eCommandeRequete::ExtraireCondition, [this] { OnExtraitCondition(); },
        [=, this] { return bSansSelection() || nGetNbConditionsVoisines() >= 2; });
    onCommand(
        eCommandeRequete::InverserEtOu, [this] { OnInverseEtOu(); },
        [=, this] { return bSansSelection() || nGetNbConditionsVoisines() == 2; });
}

void CCommandesRequete::DeclareCommandesDocument()
{
    onCommand(
        docview::commands::FileSaveAs, [this] { m_clDocument.OnFileSaveAs(); },
        [this]
        {
            return clGetRequete().eGetMode() != eModeOuverture::Aucun &&
                   clGetRequete().eGetMode() != eModeOuverture::SansSauvegarde;
        });
    onCommand(
        eCommandeRequete::VersRequeteIndependante,
        [this] { m_clDocument.clGetTemplate().pclExporteRequete(clGetRequete(), true); },
        [this] { return clGetRequete().bEstIntegre(); });

    onCommand(docview::commands::EditCopy, [this] { OnEditCopy(); });
    // The test does not look at the clipboard: nDepose answers None by itself when it finds no
    // format it knows.
    onCommand(
        docview::commands::EditPaste, [this] { m_clDepot.nDepose(gui::clipboard(), true); },
        [this] { return m_clDocument.bEstModifiable(); });
    onCommand(eCommandeRequete::CodeSQL, [this] { OnCodeSQL(); });
    onCommand(
        eCommandeRequete::CreerEtat, [this] { OnCreeEtat(); },
        [this] { return bEstSelection() && pclGetApplicationHote()->serviceEtats(); });
}

void CCommandesRequete::OnCreeEtat()
{
    IServiceEtats* piEtats = pclGetApplicationHote()->serviceEtats();
    const TRef<IRequete> piRequete = piEtats ? piCreeIRequete(&clGetRequete()) : nullptr;
    if (!piRequete)
        return;
    clGetRequete().VerifieAnalyse(m_clDocument.piGetAnalyse(), true);
    piEtats->creeEtat(*piRequete);
}

CRequete& CCommandesRequete::clGetRequete() const
{
    return m_clDocument.clGetRequete();
}

bool CCommandesRequete::bEstSelection() const
{
    return clGetRequete().bEstGraphique() && clGetRequete().eGetType() == eTypeRequete::Select;
}

clGPlan* CCommandesRequete::pclGetVue() const
{
    // The active view wins when it is a diagram; otherwise, for instance when no view is active,
    // the diagram's own view is used.
    auto* pclActive = dynamic_cast<clGPlan*>(m_clDocument.activeView());
    return pclActive ? pclActive : m_clDocument.clGetDiagramme().pclGetView();
}

CMGRCondition* CCommandesRequete::pclGetConditionSelectionnee() const
{
    return pclGetVue() ? dynamic_cast<CMGRCondition*>(pclGetVue()->pclGetSelectionUnique()) : nullptr;
}

int CCommandesRequete::nGetNbConditionsVoisines() const
{
    const CMGRCondition* pclBoite = pclGetConditionSelectionnee();
    return pclBoite && m_clDocument.bEstModifiable() ? clGetRequete().nGetNbFeuille(pclBoite->eGetListe()) : 0;
}

// The template is defined in this source file, so a call from another one would not link without
// an instantiation here. stEtapes is not a deduced parameter, which lets callers pass it as a
// braced list.
template <class TFonc, class... Arguments>
bool CCommandesRequete::bExecute(const stMiseAJour& stEtapes, Arguments&&... arguments)
{
    if (m_clDocument.nExecute<TFonc>(std::forward<Arguments>(arguments)...) != eExecution::Faite)
        return false;
    m_clDocument.MiseAJour(stEtapes);
    return true;
}

void CCommandesRequete::OnExtraitCondition()
{
    const CMGRCondition* pclBoite = pclGetConditionSelectionnee();
    if (auto* pclCondition = pclBoite ? dynamic_cast<CCondSel*>(pclBoite->pclGetNoeud()) : nullptr)
        bExecute<CFoncExtraitCondition>({.bNettoie = true}, pclCondition);
}

void CCommandesRequete::OnInverseEtOu()
{
    if (const CMGRCondition* pclBoite = pclGetConditionSelectionnee())
        bExecute<CFoncInverseEtOu>({.bNettoie = true}, pclBoite->eGetListe());
}

void CCommandesRequete::OnInsere(eOperateurNoeud eOp)
{
    // The view is not null here, since the selected box was found through it.
    if (const CMGRCondition* pclBoite = pclGetConditionSelectionnee(); pclBoite && m_clDocument.bEstModifiable())
        m_clDocument.clGetDiagramme().clGetInsertion().Commence(eOp, pclBoite->eGetListe(), *pclGetVue());
}

// The host is told too: the text that its code editor shows depends on the order of the joins.
void CCommandesRequete::ChangeJointure(CNoeudJointureOperation& clJointure, eInversionJointure eMode)
{
    bExecute<CFoncInversionNoeudJointure>({}, &clJointure, eMode);
}

void CCommandesRequete::OnSupprimeObjet(clGObject& clObjet)
{
    if (const auto* pclCondition = dynamic_cast<const CMGRCondition*>(&clObjet))
        SupprimeCondition(*pclCondition);
    else if (clObjet.GetObjectType() == eTypeObjet::Tri)
        SupprimeTris();
}

void CCommandesRequete::SupprimeCondition(const CMGRCondition& clBoite)
{
    auto* pclCondition = dynamic_cast<CCondSel*>(clBoite.pclGetNoeud());
    if (!pclCondition)
        return;
    // The reserve is in no list, so it is removed by naming the list it belongs to, and other
    // conditions by their node. pclCondition is not null at this point, so a null reserve cannot
    // match it.
    if (pclCondition == clGetRequete().pclGetConditionBase(clBoite.eGetListe())->pclGetReserve())
        bExecute<CFSupprimerConditionReserve>({.bNettoie = true}, clBoite.eGetListe());
    else
        bExecute<CFSupprimeCondition>({.bNettoie = true}, pclCondition);
}

void CCommandesRequete::SupprimeTris()
{
    // The loop runs over a copy, because each command takes a sort out of the query's own list.
    for (CRubTri* pclTri : TListe<CRubTri>(clGetRequete().tabGetRubriquesTri()))
        if (m_clDocument.nExecute<CFSupprimeRubriqueTri>(pclTri) != eExecution::Faite)
            return;
    m_clDocument.MiseAJour({.bNettoie = true});
}

void CCommandesRequete::OnEditCopy()
{
    gui::setClipboard(COleRequeteDataSource(clGetRequete()).clGetDonnees());
}

bool CCommandesRequete::PasseEnCodeSQL()
{
    // The SQL is an argument, so it is generated before the command changes the mode of the query.
    return bExecute<CFoncChangeModeRequete>({.bNotifie = false, .bNettoie = true}, clGetRequete().GenereSQL());
}

void CCommandesRequete::OnCodeSQL()
{
    IServiceCode* piCode = piGetServiceCode();
    if (!piCode)
        return;
    const CTString sNom = clGetRequete().GetNom();
    // A name the code service already knows keeps its text; only an unknown one receives the
    // generated SQL. The editor opens in both cases.
    if (m_clDocument.bAutoriseModification() && !piCode->connait(sNom))
        piCode->setCode(sNom, clGetRequete().GenereSQL());
    piCode->ouvreCode(sNom);
}
