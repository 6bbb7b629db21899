/*
 * Binds the query editor to its host. Start-up comes in three steps, bInitHote, bInitProduit and
 * bConnecteServices: the second needs the host and the template that the first sets up, and the
 * third links events, SQL components and the language. Commands, scripts and other modules then
 * reach the queries through the one template, the interface and the operations object held here.
 * The destructor undoes these steps and has to cope with a start that stopped partway.
 */
#include "editor/module/editeur_requete.h"

#include "commandes/editeur.h"
#include "commands/synchro/synchronisation.h"
#include "contract/composants_sql.h"
#include "contract/hote/cadre.h"
#include "contract/hote/composants.h"
#include "contract/hote/environnement.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "dialogs/misc/configuration_edit.h"
#include "dialogs/optimiseur/audit.h"
#include "dialogs/optimiseur/optim_projet.h"
#include "editor/advice/bar_help_factory.h"
#include "editor/advice/config_nux.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/postit_requete.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "editor/document/references_croisees.h"
#include "editor/document/template_requete.h"
#include "editor/dossier/sections.h"
#include "editor/host/arbre_projet.h"
#include "editor/host/operations_element.h"
#include "editor/host/ruban.h"
#include "editor/interface/editeur_interface.h"
#include "editor/interface/face_requete.h"
#include "editor/module/barres.h"
#include "editor/module/evenements_projet.h"
#include "editor/module/objet_explorateur.h"
#include "editor/module/pilote_requete.h"
#include "editor/navigator/apercu_graph.h"
#include "framework/dialog/moteur_rv.h"
#include "lib/hote.h"
#include "lib/identifiant.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "model/config_editeur.h"
#include "platform/docview/application.h"
#include "platform/gui/file_chooser.h"
#include "platform/os/path.h"
#include "textes/module.h"
#include "textes/pilote_requete.h"

namespace
{

constexpr std::uint32_t BASE_IDENTIFIANTS = 0x90000000;
constexpr TextView MOTEUR_FENETRES = u"libTQMoteur.so";
constexpr TextView BIBLIOTHEQUE_FENETRES = u"TQReq.TQL";

// The condition for commands that add to a project. It is false when there is no project, so their
// actions need not expect a null one.
bool bProjetModifiable()
{
    const IProjet* piProjet = piGetProjetCommandes();
    return piProjet && piProjet->estModifiable();
}

}  // namespace

// Runs before any host is known. The commands can be declared this early because their actions
// capture only this and read members such as m_pclInterface when they run; those members are still
// null here.
CEditeurRequete::CEditeurRequete()
{
    SetBaseIdentifiants(BASE_IDENTIFIANTS);
    MGR_InitDLL();
    EnregistreClassesDiagramme();
    DeclareCommandes();
}

// No event may reach the module once it has begun to go; and documents use all the rest until they are closed.
CEditeurRequete::~CEditeurRequete()
{
    m_tabAbonnements.clear();
    m_pclDossier.reset();
    // The interface was built on the template and the navigator, and the operations on the
    // template, so each goes before what it was given.
    m_pclInterface.reset();
    m_pclNavigateur.reset();
    LibereArbresProjet();
    m_pclOperations.reset();
    m_pclTemplate.reset();
    // The service was given a bare pointer, so it must let go of it while the language still
    // exists: m_pclLangage is destroyed only after this body has ended.
    if (IServiceCode* piCode = piGetServiceCode(); piCode && m_pclLangage)
        piCode->enregistreLangage(nullptr);
    clGetRefsCroisees().LibereTout();

    SetComposantsSQL(nullptr, nullptr);
    // Saved only if bConnecteServices got as far as loading it; otherwise a start that failed
    // early would write settings that were never read.
    if (m_bConnecte)
        clGetConfigEditeur().Sauve();
    LibereMoteurRV();
    MGR_FinDLL();
    // Last, so that the host stays reachable during all the steps above. Members not reset here,
    // such as m_pclLangage and m_pclConseils, are destroyed afterwards, with no host set.
    SetApplicationHote(nullptr);
}

// The host is recorded first because later steps fetch it again without testing for null. On false
// the objects made so far remain, and the destructor releases them; the Options command is then
// not registered.
bool CEditeurRequete::bInitHote(IApplicationHote& hote)
{
    SetApplicationHote(&hote);
    m_pclConseils = std::make_unique<CBarHelpFactory>();
    m_pclTemplate = std::make_unique<CDocTQTemplateRequete>();
    m_pclOperations = std::make_unique<CCode2TQR>(clGetManipRequete(), *m_pclTemplate);
    if (!bChargeMoteurFenetres())
        return false;

    // The service is optional: without it m_pclDossier stays null and the start goes on.
    if (IServiceDocumentation* piDocumentation = hote.serviceDocumentation())
        m_pclDossier = std::make_unique<CDossierDescRequete>(*piDocumentation);
    hote.cadre().enregistreCommandeOptions(eCommandeEditeur::Options, sChargeChaine(eTexte::OptionsEditeurRequetes));
    return true;
}

// The engine comes from the program directory and the window library from the data directory. The
// && keeps the order: the library is opened only once the engine has loaded, and either failure
// gives false.
bool CEditeurRequete::bChargeMoteurFenetres() const
{
    const IEnvironnementHote& iEnvironnement = *piGetEnvironnementHote();
    SetModuleRV(NOM_MODULE);
    return ChargeMoteurRV(os::joinPath(iEnvironnement.repertoire(eRepertoire::Programme), MOTEUR_FENETRES)) ==
               eCodeRV::Succes &&
           nOuvreTQLRV(os::joinPath(iEnvironnement.repertoire(eRepertoire::Donnees), BIBLIOTHEQUE_FENETRES)) ==
               eCodeRV::Succes;
}

// Needs a successful bInitHote, since it dereferences both the host and m_pclTemplate. The
// navigator is made before the interface, which is built on it. A host without a ribbon service is
// accepted, and the result is true in either case.
bool CEditeurRequete::bInitProduit()
{
    EnregistreBarres(pclGetApplicationHote()->cadre());
    m_pclNavigateur = std::make_unique<CApercuGraph>(*pclGetApplicationHote());
    m_pclInterface = std::make_unique<CEditeurRequeteInterface>(*m_pclTemplate, *m_pclNavigateur);
    if (IServiceRuban* piRuban = pclGetApplicationHote()->serviceRuban())
        piRuban->enregistre(std::make_unique<CVoletsRubanCtxReq>());
    return true;
}

// The result tells only whether the host has a documentation service. By then everything else has
// been done, so even on false m_bConnecte is set and the destructor saves the configuration.
bool CEditeurRequete::bConnecteServices()
{
    IApplicationHote& hote = *pclGetApplicationHote();
    if (IServiceEvenements* piEvenements = hote.serviceEvenements())
        m_tabAbonnements = tabAbonneAuxEvenements(*piEvenements);
    if (IFabriqueComposants* piFabrique = hote.fabriqueComposants())
        SetComposantsSQL(piFabrique->creeAnalyseurSQL(), piFabrique->creeConstructeurSQL());

    // After the SQL components are set, because DemarreLangage gives up when there is no SQL
    // analyser.
    DemarreLangage();
    clGetConfigEditeur().Charge();
    m_bConnecte = true;
    return hote.serviceDocumentation() != nullptr;
}

void CEditeurRequete::OuvreConfigurationNUX()
{
    CTQConfigurationNUX(*m_pclConseils, gui::mainWindow()).nOuvre();
}

// Into the project whose tree the menu was opened on.
void CEditeurRequete::ImporteRequete()
{
    // Read before the file chooser opens, so the import goes to the project that was chosen when
    // the command started.
    IProjet* piProjet = piGetProjetCommandes();
    const std::optional<Text> sChemin =
        gui::chooseFile({.filter = sChargeChaine(eTexte::FiltreFichiersRequete), .parent = gui::mainWindow()});
    // ImporteObjets takes a list of paths, so the single one is passed as a span of length 1. A
    // cancelled chooser leaves sChemin empty and nothing is imported.
    if (piProjet && sChemin)
        m_pclInterface->ImporteObjets(piProjet, std::span(&*sChemin, 1));
}

TRef<IInfoSynModification> CEditeurRequete::piDecritChangements(IProjet& projet,
                                                                std::span<const stChangementAnalyse> tabChangements)
{
    return piCreeModificationsAnalyse(&projet, tabChangements);
}

TRef<IInfoSynModification> CEditeurRequete::piDecritRenommageRequete(IProjet& projet, TextView sAncienNom,
                                                                     TextView sNouveauNom)
{
    return piCreeRenommageRequete(projet, sAncienNom, sNouveauNom);
}

// The audit takes ownership of the added object, which in turn is given a reference to that same
// audit.
void CEditeurRequete::AjouteAuditStatique(IAuditStatique& audit)
{
    audit.ajoute(std::make_unique<CIAS_OptimRequetes>(audit));
}

// Does nothing without a code service or an SQL analyser, and m_pclLangage then stays null.
// Ownership stays here: the service gets a bare pointer, which the destructor withdraws.
void CEditeurRequete::DemarreLangage()
{
    IServiceCode* piCode = piGetServiceCode();
    if (!piCode || !piGetAnalyseurSQL())
        return;
    // IRequetesOuvertes is a private base, so the conversion must be made inside this class;
    // make_unique could not make it.
    IRequetesOuvertes& iRequetes = *this;
    m_pclLangage = std::make_unique<CReqLangageSQLEx>(piGetAnalyseurSQL()->tableDesMots(), iRequetes);
    piCode->enregistreLangage(m_pclLangage.get());
}

IDocumentRequete* CEditeurRequete::piChercheDocument(TextView sNom)
{
    return m_pclTemplate->pclChercheRequete(sNom);
}

// Each entry pairs an id with an action and, where one is given, a condition for its use. The
// actions dereference members without a test, so none may run before bInitProduit has succeeded.
void CEditeurRequete::DeclareCommandes()
{
    using namespace eCommandeEditeur;
    onCommand(
        NouvelleRequete, [this] { m_pclInterface->NouvelleRequete(piGetProjetCommandes()); }, bProjetModifiable);
    onCommand(
        ImporterRequetes, [this] { ImporteRequete(); }, bProjetModifiable);
    onCommand(VueEnsemble,
              [this]
              {
                  // The cast gives null when there is no active view or it is not a plan. The zoom
                  // is then skipped, but the navigator is still shown.
                  if (auto* pclVue = dynamic_cast<clGPlan*>(docview::Application::instance().activeView()))
                      pclVue->ZoomeSurTout();
                  m_pclNavigateur->handle().reveal();
              });
    // The action dereferences the current project, so the condition must keep testing for it. The
    // reports product is refused here as well as losing the button.
    onCommand(
        OptimiserProjet, [] { CTQOptimRequeteProjet(*piGetProjetCourant(), gui::mainWindow()).bOptimise(); },
        [] { return piGetProjetCourant() && !bEstProduitRapports(); });
    onCommand(ConfigurerConseils, [this] { OuvreConfigurationNUX(); });
    onCommand(NouvelleRequeteStockee, [this] { m_pclTemplate->pclNouvelleRequete(eGenreCreation::Stockee); });
    // Two ids for one dialog: Options is the one registered with the host in bInitHote,
    // OptionsBarreOutils the one placed on the toolbars.
    for (const int nCommande : {Options, OptionsBarreOutils})
        onCommand(nCommande, [] { CTQConfigurationEdit(gui::mainWindow()).nOuvre(); });
}

// Valid only after bInitProduit, which creates the object.
IEditeurRequeteEtendu& CEditeurRequete::clInterface()
{
    return *m_pclInterface;
}

TRef<IFichierGenerique> CEditeurRequete::piCreeFichier(CRequete& clRequete)
{
    return piCreeIRequete(&clRequete);
}

ICode2TQx& CEditeurRequete::clOperationsElement()
{
    return *m_pclOperations;
}

// Each call makes a new pilot, owned by the caller and given the module's one command registry and
// template.
std::unique_ptr<IPiloteEditeur> CEditeurRequete::pclCreePilote()
{
    return std::make_unique<CPilotEditeurRequete>(m_clRegistre, *m_pclTemplate);
}

// A name that matches no query, or a query that belongs to no project, adds nothing to puits. The
// static cast relies on clGetManipRequete holding only CRequete objects.
void CEditeurRequete::DeclareReferences(TextView sNom, IPuitsReferences& puits)
{
    auto* pclRequete = static_cast<CRequete*>(clGetManipRequete().pclChercheObjet(sNom));
    if (IProjet* piProjet = pclRequete ? piGetProjetRequete(pclRequete) : nullptr)
        clGetRefsCroisees().clGetRefCroiseeProjet(*piProjet).AjouteReferencesRequete(*pclRequete, puits);
}

IElementListe* CEditeurRequete::piGetPostIts()
{
    return pclGetPostItEditeur();
}

TRef<IObjetForExplorateur> CEditeurRequete::piCreeObjetExplorateur(CRequete& clRequete)
{
    return clCree<CObjetRequeteForExplorateur>(clRequete);
}

// Asked by a script, which gets the words of its other commands on the active query.
std::optional<Text> CEditeurRequete::sTesteRequeteActive(Bytes& tabReponse)
{
    // The cast covers both no active document and one of another kind. In those cases, or if the
    // document has no query, the script gets a message and tabReponse is left untouched.
    const auto* pclDocument = dynamic_cast<CDocRequete*>(docview::Application::instance().activeDocument());
    if (!pclDocument || !pclDocument->bARequete())
        return sChargeChaine(eTexte::PiloteSansRequete);
    return pclDocument->clGetCommandes().clGetTest().sTesteSansQuestion(tabReponse);
}
