#pragma once

// editor/document is one open query. CDocRequete (this header) holds its model, opens, saves and closes it, and keeps
// the diagram and the host in step with it. What the user can ask of it is in commandes_requete.h; how documents come
// to be, in template_requete.h.

#include "framework/document/document_objet_tq.h"
#include "model/requete.h"

class CCommandesRequete;
class CDiagrammeRequete;
class CDocTQTemplateRequete;
class CTQDialog;
class IGlobalAnalyse;
class IInfoSynModification;

// The steps of a refresh. {} is the refresh that follows a command.
struct stMiseAJour
{
    bool bNotifie = true;             // the host gets the new SQL text
    bool bNettoie = false;            // the items and files that nothing uses any more are dropped first
    bool bRubriqueARubrique = false;  // joins are drawn from item to item
    bool bResynchro = true;           // those who read the query's result are told that it may have changed
};

class CDocRequete : public CDocumentObjetTQ
{
public:
    // Sent to the owner of an embedded query when the query's document closes, with one of the two codes.
    static constexpr docview::CommandId ID_REQUETE_INTEGREE_FERMEE = 34255;
    static constexpr int nFERMEE_INCHANGEE = 0x4E0001;
    static constexpr int nFERMEE_MODIFIEE = 0x4E0002;

    // Hands the host the changes of the last save.
    static constexpr docview::CommandId ID_NOTIFIER_PROJET = 34887;

    CDocRequete();
    ~CDocRequete() override;

    // The document has a query from its creation or its opening until it closes.
    bool bARequete() const { return m_pclRequete != nullptr; }
    CRequete& clGetRequete() const { return *m_pclRequete; }
    CObjetTQ* pclGetObjetTQ() const override { return m_pclRequete; }
    CManipObjetTQ& clGetManipObjet() const override;

    // Null for a query that was allowed to open without one.
    IGlobalAnalyse* piGetAnalyse() const { return m_piAnalyse; }
    void SetAnalyse(IGlobalAnalyse* piAnalyse);
    void RechargeAnalyse();

    CDiagrammeRequete& clGetDiagramme() const { return *m_pclDiagramme; }
    CCommandesRequete& clGetCommandes() const { return *m_pclCommandes; }
    CDocTQTemplateRequete& clGetTemplate() const;

    // The project that holds the element, else the one that holds its path; may be null.
    IProjet* piGetProjetDocument() const;
    CTString pszGetCheminProjet() const;

    // The document of the element that embeds this query.
    void SetElementProjet(docview::Document* pclProprietaire) { m_clProprietaire = pclProprietaire; }

    // Editing

    std::uint32_t nGetTailleMaxUndo() const override;
    CContremaitre& clGetContremaitreCourant() override;

    // A batch of changes belongs to whoever opened it first, and ends with one refresh.
    void DebutMAJ(const void* pAuteur);
    void FinMAJ(const void* pAuteur);
    // Whether the end of a batch refreshes. Answers the former value.
    bool bSetMiseAJourAuto(bool bAuto) { return std::exchange(m_bMiseAJourAuto, bAuto); }

    // False when there is no diagram to refresh, or no right to.
    bool MiseAJour(const stMiseAJour& stEtapes = {});
    void NettoieEtRafraichit();

    // Runs a modal window and answers its result. Meanwhile commands go to pclContremaitre, when there is one.
    int nExecuteDialogueRequete(CTQDialog& clDialogue, CContremaitre* pclContremaitre = nullptr);
    // Takes over the steps of a validated window, without a refresh.
    eExecution FusionneUndo(CContremaitre& clAutre, bool bGroupe, IdTexte eLibelle);

    // Follows a change to the parts of a union, or to the sub-queries of any other query.
    eExecution nSynchroniseRequetesUtilisees();

    // Telling the host

    void NotifieAjoutRubrique(const CRubAlias& clRubrique, bool bJournal);
    void NotifieSuppressionRubrique(const CRubAlias& clRubrique, bool bJournal);
    void NotifieRenommageRubrique(TextView sAncienNom, TextView sNouveauNom, bool bJournal);
    void NotifieAjoutParametreNom(TextView sNom);
    void NotifieSuppressionParametreNom(TextView sNom);
    void NotifieRenommageParametre(TextView sAncienNom, TextView sNouveauNom);
    void NotifieModifResultat();

    // Gives the host's code editor the query's SQL text.
    void NotifieProjet();
    // The text that the code editor holds, which the user may have changed since.
    CTString GetCodeSQLElement() const;

    void DeclareAuProjet(bool bComplet) override;
    void DeclareToutAuProjet() { DeclareAuProjet(true); }

    // Opening

    // Gives a new document an empty query, named after its title. With bAnalyse, fails when there is no analysis.
    bool bCreeRequete(bool bAnalyse, eModeOuverture eMode = eModeOuverture::Normal);
    bool OnNewDocument() override;

    // A name alone finds an element that is already open.
    bool bChargeObjet(TextView sNom, TextView sChemin, int nVersion, bool bLectureEcriture);
    bool bOuvreDocumentObjet(TextView sChemin, int nVersion, bool bLectureEcriture) override;

    // The frame has just been shown: a new query typed in SQL opens its code.
    void ApresAffichage();

    // Saving and closing

    bool DoSave(TextView sChemin, bool bRemplace) override;
    void OnFileSaveAs() override;
    // Lets the user save a copy of the query as it is now, under another name.
    bool SauveCopie();
    // Writes the model, its SQL form, the diagram and its preview into the element, but not yet into its file.
    bool bPrepareSauvegarde();

    void OnCloseDocument() override;

    // Commands

    const gui::Menu* GetDefaultMenu() override;
    bool OnCmdMsg(const docview::Command& stCommande) override;
    std::optional<docview::CommandState> commandState(docview::CommandId nCommande) override;
    CTablePilotage clGetTablePilotage(int nTable) override;

protected:
    bool bSauveObjet(TextView sChemin, bool bRecuperation) override;

private:
    TRef<CRequete> pclOuvreElement(TextView sNom, TextView sChemin, int nVersion, bool bLectureEcriture,
                                   const stPreparationOuverture& stPreparation);
    bool bChercheAnalyse();
    void AjusteAuxRequetesUtilisees();
    void ChargeDiagramme();
    void VerifieAOuverture();
    void SignaleJointuresConverties();

    void PrendCodeSaisi();
    void PrendCheminAnalyseDuProjet();
    bool bEcritDiagramme();
    void TransmetModifications();
    void PropageAuxUtilisateurs();
    void PrevientProprietaire();
    CGenerationRequete* pclGetJournal(bool bJournal) const;

    bool bPiloteSauveRequete(ICommandePilotage& clCommande);
    bool bPiloteFermeRequete(ICommandePilotage& clCommande);
    bool bPiloteRetroAnalyse(ICommandePilotage& clCommande);

    TRef<CRequete> m_pclRequete;
    TRef<IGlobalAnalyse> m_piAnalyse;
    std::unique_ptr<CDiagrammeRequete> m_pclDiagramme;
    std::unique_ptr<CCommandesRequete> m_pclCommandes;
    std::unique_ptr<gui::Menu> m_pclMenu;
    eTypeRequete m_eTypeDuMenu = eTypeRequete::Select;

    docview::Watch<> m_clProprietaire;
    CContremaitre* m_pclContremaitreDialogue = nullptr;
    const void* m_pAuteurMAJ = nullptr;
    bool m_bMiseAJourAuto = true;

    bool m_bCodeAOuvrir = false;
    bool m_bSauveeModifiee = false;  // at least once since the document opened

    // Left by bSauveObjet for the end of DoSave.
    bool m_bModificationsATransmettre = false;
    bool m_bUtilisateursAMettreAJour = false;
};
