// What the host asks of the editor about a project's queries as a whole.

#include "editor/interface/editeur_interface.h"

#include "analysis/jointures/determine_jointure_fichier.h"
#include "commands/requete/requete_entiere.h"
#include "commands/synchro/synchronisation.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/template_requete.h"
#include "editor/host/arbre_projet.h"
#include "editor/interface/contexte_deplacement.h"
#include "editor/interface/document_emprunte.h"
#include "editor/module/environnement_requetes.h"
#include "editor/navigator/apercu_graph.h"
#include "lib/hote.h"
#include "lib/jauge.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/services.h"
#include "textes/interface_editeur.h"

namespace
{

// The result can still be null when there is no current project, so callers that need a project
// must test it.
IProjet* piProjetOuCourant(IProjet* piProjet)
{
    return piProjet ? piProjet : piGetProjetCourant();
}

TRef<IGlobalAnalyse> piAnalyseDuProjet(IProjet* piProjet)
{
    return TService<IFournisseurAnalyse>::iGet().piGetGlobalAnalyse(piProjetOuCourant(piProjet), {});
}

bool bSetModeRapo(TextView sNom, bool bVisible)
{
    CDocumentEmprunte clDocument(sNom);
    if (!clDocument)
        return false;
    // A query already in the wanted state is a success, even if it is read-only, and is not saved
    // again. Otherwise the change runs as a command and counts only once it is validated.
    if (clDocument->clGetRequete().stGetOptions().bVisibleRapo == bVisible)
        return true;
    return clDocument->bEstModifiable() && clDocument->nExecute<CFVisibleTQRapo>(bVisible) == eExecution::Faite &&
           clDocument.bValideModification();
}

// The query may be null when only a path is known, so the path always travels as the first text.
TRef<IContextePourDeplacementObjet> piCreeContexte(CRequete* pclRequete, TextView sChemin, TextView sSecond)
{
    const auto pclContexte = clCree<CContextPourDeplacementRequete>(pclRequete);
    pclContexte->SetPremierTexte(sChemin);
    pclContexte->SetSecondTexte(sSecond);
    return pclContexte;
}

}  // namespace

void CEditeurRequeteInterface::SauvePlacement()
{
    if (IProjet* piProjet = piGetProjetCourant())
        SauvePlacementEnv(*piProjet);
}

void CEditeurRequeteInterface::RestaurePlacement()
{
    // The flag serves for one restore: exchange reads it and sets it back to false. After
    // SetValeur(true), the first call is silent and the second is not. It is used up even when
    // there is no current project.
    const COptionsOuverture clOptions({.bSansMessage = std::exchange(m_bRestaurationSilencieuse, false)});
    if (IProjet* piProjet = piGetProjetCourant())
        RestaurePlacementEnv(*piProjet);
}

void CEditeurRequeteInterface::SauvePlacementEnv(IProjet& iProjet)
{
    // The environment object lives for this one call, so nothing kept in it reaches a later
    // RestaurePlacementEnv.
    CEnvDocReq(iProjet).SauvePlacement();
}

void CEditeurRequeteInterface::RestaurePlacementEnv(IProjet& iProjet)
{
    CEnvDocReq(iProjet).RestaurePlacement();
}

// The value waits for the next RestaurePlacement; calling RestaurePlacementEnv directly neither
// reads nor clears it.
void CEditeurRequeteInterface::SetValeur(bool bRestaurationSilencieuse)
{
    m_bRestaurationSilencieuse = bRestaurationSilencieuse;
}

TRef<IAnalyse> CEditeurRequeteInterface::pclGetGlobalAnalyseChemin(TextView sChemin)
{
    // Here the path selects the analysis and the project is null, the reverse of
    // piAnalyseDuProjet.
    return TService<IFournisseurAnalyse>::iGet().piGetGlobalAnalyse(nullptr, sChemin);
}

TRef<IAnalyse> CEditeurRequeteInterface::pclGetGlobalAnalyseProjet(IProjet* piProjet)
{
    return piAnalyseDuProjet(piProjet);
}

TRef<IListeCheminsFichiers> CEditeurRequeteInterface::pclDetecteJointures(std::span<const Text> tabFichiers,
                                                                          IProjet* piProjet)
{
    // A join needs two files, so with none or one the analysis is not even requested and the
    // result is null.
    const TRef<IGlobalAnalyse> piAnalyse = tabFichiers.size() < 2 ? nullptr : piAnalyseDuProjet(piProjet);
    return piAnalyse ? clCree<CDetermineJointureFichier>(tabFichiers, *piAnalyse) : nullptr;
}

IEditeurTreeView* CEditeurRequeteInterface::pclCreeTreeView(IProjet* piProjet)
{
    // The leading :: is needed: without it the name would mean this same method, which would call
    // itself without end.
    return ::pclCreeTreeView(piProjet);
}

void CEditeurRequeteInterface::RafraichitApercus()
{
    m_clNavigateur.Actualise();
}

bool CEditeurRequeteInterface::bSynchroniseIRequete(IRequete& iRequete, docview::Document* pclProprietaire,
                                                    IListeSynModification& iModifications)
{
    CDocumentEmprunte clDocument(iRequete.pszGetNom(), piGetProjetIRequete(iRequete));
    // If the document cannot be borrowed or the synchronisation fails, the function leaves before
    // LaisseOuvert, and the borrowing ends in the ordinary way.
    if (!clDocument || !bSynchroniseAnalyse(*clDocument, iModifications))
        return false;
    // As in pclOuvreDocumentIRequete, the owner is set only on a document that was not open
    // before.
    if (!clDocument.bEtaitOuvert())
        clDocument->SetElementProjet(pclProprietaire);
    clDocument.LaisseOuvert();
    return true;
}

void CEditeurRequeteInterface::SynchroniseAnalyseProjet(IProjet* piProjet, IListeSynModification& iModifications)
{
    // With neither a given nor a current project there is nothing to synchronise, and the list is
    // left untouched.
    if (IProjet* piCible = piProjetOuCourant(piProjet))
        SynchroniseRequetes(m_clTemplate, *piCible, iModifications);
}

bool CEditeurRequeteInterface::bAppliqueDependances(IListeSynModification& iModifications)
{
    return AppliqueSynchronisation(iModifications);
}

void CEditeurRequeteInterface::FermeDependances(IListeSynModification& iModifications)
{
    FermeSynchronisation(iModifications);
}

bool CEditeurRequeteInterface::SetModeRapoRequetes(std::span<const Text> tabNoms, bool bVisibles)
{
    CJaugeProgression clJauge(eTexte::VisibiliteRapports, static_cast<int>(tabNoms.size()));
    bool bToutes = true;
    for (const Text& sNom : tabNoms)
    {
        // The step needs a name so that it lasts until the end of this turn and covers the work on
        // this query.
        const CEtapeJauge clEtape(clJauge, sNom);
        // The &= does not stop at a failure: if the second of three queries fails, the third is
        // still treated and the result is false. An empty list gives true.
        bToutes &= bSetModeRapo(sNom, bVisibles);
    }
    return bToutes;
}

bool CEditeurRequeteInterface::RenommeRequete(TextView sAncienNom, IProjet* piProjet, TextView sNouveauNom)
{
    // An empty new name, or one that bMemeNom finds equal to the old, returns false before any
    // document is borrowed.
    if (sNouveauNom.empty() || bMemeNom(sAncienNom, sNouveauNom))
        return false;
    CDocumentEmprunte clDocument(sAncienNom, piProjet);
    if (!clDocument || !clDocument->bEstModifiable())
        return false;

    const CRequete& clRequete = clDocument->clGetRequete();
    // An embedded query's name is composed from the new name and the query itself, so the caller
    // gives only the short part. Other queries take the new name unchanged.
    const CTString sNom =
        clRequete.bEstIntegre() ? ComposeNomRequeteIntegree(sNouveauNom, &clRequete) : CTString(sNouveauNom);
    return clDocument->nExecute<CFoncRenommeRequete>(sNom) == eExecution::Faite && clDocument.bValideModification();
}

TRef<IContextePourDeplacementObjet> CEditeurRequeteInterface::pclCreeContexteDeplacement(TextView sChemin,
                                                                                         TextView sSecond)
{
    return piCreeContexte(nullptr, sChemin, sSecond);
}

TRef<IContextePourDeplacementObjet> CEditeurRequeteInterface::pclCreeContexteDeplacementObjet(IEdObjet& iElement,
                                                                                              TextView sSecond)
{
    auto* pclRequete = dynamic_cast<CRequete*>(&iElement);
    // An element that is not a query gives null. For a query, the first text is its physical name,
    // so the caller supplies only the second.
    return pclRequete ? piCreeContexte(pclRequete, pclRequete->pszGetNomPhysique(), sSecond) : nullptr;
}
