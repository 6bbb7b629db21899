#pragma once

// editor/ is the top of the module. module/ binds it to the host: the exports, the editor object (this header) and the
// script commands. document/ is one open query, diagram/ its picture, interface/ what other modules
// see of the editor, and host/ what it adds to the host's own windows.

#include "analysis/global_analyse.h"
#include "analysis/jointures/determine_jointure_requete.h"
#include "analysis/langage/langage_sql.h"
#include "commands/registre.h"
#include "contract/module.h"
#include "contract/projet/evenements.h"
#include "editor/module/fenetres_jointures.h"
#include "model/services.h"
#include "platform/docview/command.h"

class CApercuGraph;
class CCode2TQR;
class CBarHelpFactory;
class CDocTQTemplateRequete;
class CDossierDescRequete;
class CEditeurRequeteInterface;

// The module as the host sees it. It owns all that is module-wide, and hands the lower layers what they need of the
// higher ones. There is one at a time.
class CEditeurRequete : public IEdModuleTarget,
                        private docview::CommandTarget,
                        private IAnnexesElement,
                        private IFabriqueFichierRequete,
                        private IRequetesOuvertes
{
public:
    static constexpr TextView NOM_MODULE = u"TQReq";

    CEditeurRequete();
    ~CEditeurRequete() override;

    bool bInitHote(IApplicationHote& hote) override;
    bool bInitProduit() override;
    bool bConnecteServices() override;

    docview::CommandTarget& clCibleCommandes() override { return *this; }
    IEditeurRequeteEtendu& clInterface() override;
    ICode2TQx& clOperationsElement() override;
    std::unique_ptr<IPiloteEditeur> pclCreePilote() override;
    void DeclareReferences(TextView sNom, IPuitsReferences& puits) override;
    TRef<IInfoSynModification> piDecritChangements(IProjet& projet,
                                                   std::span<const stChangementAnalyse> tabChangements) override;
    TRef<IInfoSynModification> piDecritRenommageRequete(IProjet& projet, TextView sAncienNom,
                                                        TextView sNouveauNom) override;
    void AjouteAuditStatique(IAuditStatique& audit) override;
    std::optional<Text> sTesteRequeteActive(Bytes& tabReponse) override;

private:
    IElementListe* piGetPostIts() override;
    TRef<IObjetForExplorateur> piCreeObjetExplorateur(CRequete& clRequete) override;
    TRef<IFichierGenerique> piCreeFichier(CRequete& clRequete) override;
    IDocumentRequete* piChercheDocument(TextView sNom) override;

    bool bChargeMoteurFenetres() const;
    void DeclareCommandes();
    void DemarreLangage();
    void OuvreConfigurationNUX();
    void ImporteRequete();

    TService<IAnnexesElement> m_clAnnexes{*this};
    TService<IFabriqueFichierRequete> m_clFichiersRequete{*this};
    TService<IFournisseurAnalyse> m_clAnalyses{clGetCacheAnalyses()};
    CDeterminationJointures m_clDetermination;
    TService<IDeterminationJointures> m_clJointures{m_clDetermination};
    CFenetresJointures m_clFenetresJointures;
    TService<IFenetresJointures> m_clChoixJointures{m_clFenetresJointures};
    std::unique_ptr<CReqLangageSQLEx> m_pclLangage;
    CListeFoncUtil m_clRegistre;
    std::unique_ptr<CBarHelpFactory> m_pclConseils;
    std::unique_ptr<CDocTQTemplateRequete> m_pclTemplate;
    std::unique_ptr<CCode2TQR> m_pclOperations;
    std::unique_ptr<CApercuGraph> m_pclNavigateur;
    std::unique_ptr<CEditeurRequeteInterface> m_pclInterface;
    std::unique_ptr<CDossierDescRequete> m_pclDossier;
    std::vector<std::unique_ptr<IAbonnement>> m_tabAbonnements;
    bool m_bConnecte = false;
};
