/*
 * Keeps one open query in step with its diagram, its advice and the host. A change leads to
 * MiseAJour, which sends the SQL to the host, hands the text it gets back to the advice and then
 * redraws the diagram. A batch between DebutMAJ and FinMAJ ends in that refresh unless
 * bSetMiseAJourAuto has turned it off, as FusionneUndo does while it merges steps. Commands go to
 * the query's command object first and fall back on the base document.
 */
#include "editor/document/doc_requete.h"

#include "analysis/description/langage_naturel.h"
#include "commands/requete/unions.h"
#include "contract/hote/cadre.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "editor/advice/bar_help_ctrl.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "framework/dialog/dialogue.h"
#include "lib/hote.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/services.h"
#include "platform/docview/application.h"

namespace
{

constexpr std::uint32_t TAILLE_MAX_UNDO = 0x10000;

// The entry of the menu bar that gives way to the menu of the query's kind.
constexpr TextView MENU_REQUETE = u"REQUETE";

}  // namespace

// The query does not exist yet: both helpers receive a document whose m_pclRequete is null, so
// neither may read it while being built.
CDocRequete::CDocRequete()
    : m_pclDiagramme(std::make_unique<CDiagrammeRequete>(*this)),
      m_pclCommandes(std::make_unique<CCommandesRequete>(*this))
{
    onCommand(ID_NOTIFIER_PROJET, [this] { TransmetModifications(); });
}

CDocRequete::~CDocRequete()
{
    // The host may still hold this document as the source of a text. It is withdrawn here, while
    // the members that codeSource reads still exist.
    RetireSource();
}

CManipObjetTQ& CDocRequete::clGetManipObjet() const
{
    return clGetManipRequete();
}

CDocTQTemplateRequete& CDocRequete::clGetTemplate() const
{
    return clGetTemplateRequete();
}

void CDocRequete::SetAnalyse(IGlobalAnalyse* piAnalyse)
{
    m_piAnalyse = TRef(piAnalyse);
}

void CDocRequete::RechargeAnalyse()
{
    // An analysis that has gone is no reason to leave an open query without one.
    if (const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(m_pclRequete))
        m_piAnalyse = piAnalyse;
}

CTString CDocRequete::sDecritRequete(int nLangue)
{
    CTStringRTF clDescription(true);
    CLangageNaturel(*m_pclRequete).bDecritRequete(clDescription, nLangue);
    return clDescription.sGetTexte();
}

CBarHelpCtrl& CDocRequete::clGetBarHelpCtrl()
{
    if (!m_pclConseils)
        m_pclConseils = std::make_unique<CBarHelpCtrl>(*this);
    return *m_pclConseils;
}

void CDocRequete::MajConseils(bool bForce, CTString sSQL)
{
    // Creates nothing: as long as nobody has asked for the advice, a refresh does not start its
    // task.
    if (m_pclConseils)
        m_pclConseils->MajTexteSQL(bForce, std::move(sSQL));
}

IProjet* CDocRequete::piGetProjetDocument() const
{
    if (IProjet* piProjet = m_pclRequete ? m_pclRequete->piGetProjetElement() : nullptr)
        return piProjet;
    IServiceProjet* piService = piGetServiceProjet();
    return piService ? piService->projetDuFichier(pathName()) : nullptr;
}

std::uint32_t CDocRequete::nGetTailleMaxUndo() const
{
    return TAILLE_MAX_UNDO;
}

CContremaitre& CDocRequete::clGetContremaitreCourant()
{
    return m_pclContremaitreDialogue ? *m_pclContremaitreDialogue : clGetContremaitre();
}

// Owners are not counted. If A opens, then B opens and closes, B's close is ignored because A is
// still the owner, and A's close refreshes. An author who opens twice ends the batch at its first
// close.
void CDocRequete::DebutMAJ(const void* pAuteur)
{
    if (!m_pAuteurMAJ)
        m_pAuteurMAJ = pAuteur;
}

void CDocRequete::FinMAJ(const void* pAuteur)
{
    if (m_pAuteurMAJ != pAuteur)
        return;
    // The owner is cleared only after the refresh, so a batch that another author opens and closes
    // during it does not refresh again.
    if (m_bMiseAJourAuto)
        MiseAJour();
    m_pAuteurMAJ = nullptr;
}

bool CDocRequete::MiseAJour(const stMiseAJour& stEtapes)
{
    if (!m_pclRequete)
        return false;
    // Comes before the test on views: readers of the result must hear of the change even when no
    // window shows this query.
    if (stEtapes.bResynchro)
        NotifieModifResultat();
    if (!bAVues() || !bAutoriseModification())
        return false;

    // Cleaning comes before the SQL and the drawing, so that both are made from the same reduced
    // model.
    if (stEtapes.bNettoie)
        m_pclRequete->bVerifieFichiers(m_piAnalyse, {.bGardeJointures = true});
    // The box of a typed query shows the host's text, so the host comes first. The advice takes the same SQL.
    CTString sSQL = stEtapes.bNotifie ? NotifieProjet() : CTString();
    MajConseils(false, std::move(sSQL));
    m_pclDiagramme->Rafraichit(stEtapes.bRubriqueARubrique ? eDessinJointures::RubriqueARubrique
                                                           : eDessinJointures::Operateurs);
    return true;
}

void CDocRequete::NettoieEtRafraichit()
{
    // Cleaned here rather than through bNettoie, which MiseAJour does not reach when there is no
    // view or no right to modify.
    m_pclRequete->bVerifieFichiers(m_piAnalyse, {.bGardeJointures = true});
    m_pclRequete->SetDiagrammeGenere(false);
    MiseAJour();
}

int CDocRequete::nExecuteDialogueRequete(CTQDialog& clDialogue, CContremaitre* pclContremaitre)
{
    // The document may be closed while the window runs; the guard makes it last until the former
    // contremaitre is back.
    const docview::Application::DeletionGuard clGarde;
    // The former value is kept for windows opened from another window. A null argument sends
    // commands to the document's own contremaitre, even inside a window that had its own.
    CContremaitre* pclPrecedent = std::exchange(m_pclContremaitreDialogue, pclContremaitre);
    const int nResultat = clDialogue.nOuvre();
    m_pclContremaitreDialogue = pclPrecedent;
    return nResultat;
}

eExecution CDocRequete::FusionneUndo(CContremaitre& clAutre, bool bGroupe, IdTexte eLibelle)
{
    // Source control's question may close the document, which must then last until the flag is back.
    const docview::Application::DeletionGuard clGarde;
    const bool bAuto = bSetMiseAJourAuto(false);
    const eExecution eResultat = clGetContremaitre().nFusionne(clAutre, bGroupe, eLibelle);
    // Puts back the former value, not true: a caller that had already turned the refresh off finds
    // it still off.
    bSetMiseAJourAuto(bAuto);
    return eResultat;
}

eExecution CDocRequete::nSynchroniseRequetesUtilisees(CIssue* pclIssue)
{
    PFoncUtil pclSynchro;
    if (m_pclRequete->eGetType() == eTypeRequete::Union)
        pclSynchro = std::make_unique<CFSynchroRequeteUNION>();
    else
        pclSynchro = std::make_unique<CFSynchroRequeteSELECT>();
    const eExecution eResultat = nExecuteFonc(std::move(pclSynchro), pclIssue);
    // With any other result neither the project nor the views are touched here.
    if (eResultat == eExecution::Faite)
    {
        DeclareToutAuProjet();
        MiseAJour();
    }
    return eResultat;
}

const gui::Menu* CDocRequete::GetDefaultMenu()
{
    const gui::Menu* pclCommun = CDocumentObjetTQ::GetDefaultMenu();
    if (!m_pclRequete || !pclCommun)
        return pclCommun;

    // A typed query changes kind with its text.
    if (!m_pclMenu || m_eTypeDuMenu != m_pclRequete->eGetType())
    {
        m_eTypeDuMenu = m_pclRequete->eGetType();
        // Works on a copy, so the common menu keeps its own entry. A pointer returned earlier dies
        // here when the kind changes.
        m_pclMenu = std::make_unique<gui::Menu>(*pclCommun);
        CViewRequete::RemplaceMenu(*m_pclMenu, MENU_REQUETE, CViewRequete::nGetIdMenuRequete(m_eTypeDuMenu));
    }
    return m_pclMenu.get();
}

bool CDocRequete::OnCmdMsg(const docview::Command& stCommande)
{
    return (m_pclRequete && m_pclCommandes->OnCmdMsg(stCommande)) || CDocumentObjetTQ::OnCmdMsg(stCommande);
}

std::optional<docview::CommandState> CDocRequete::commandState(docview::CommandId nCommande)
{
    // Same order as OnCmdMsg, so that the state comes from the object that would run the command.
    if (auto stEtat = m_pclRequete ? m_pclCommandes->commandState(nCommande) : std::nullopt)
        return stEtat;
    return CDocumentObjetTQ::commandState(nCommande);
}
