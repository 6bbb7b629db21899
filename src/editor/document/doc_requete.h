#pragma once

// editor/document is one open query. CDocRequete (this header) holds its model, opens, saves and closes it, and keeps
// the diagram and the host in step with it. What the user can ask of it is in commandes_requete.h; how documents come
// to be, in template_requete.h.

#include "commands/document_requete.h"
#include "contract/projet/service_code.h"
#include "framework/document/document_objet_tq.h"
#include "model/requete.h"

class CCommandesRequete;
class CDiagrammeRequete;
class CDocTQTemplateRequete;
class CTQDialog;
class CBarHelpCtrl;
class IGlobalAnalyse;

// The steps of a refresh. {} is the refresh that follows a command.
struct stMiseAJour
{
    bool bNotifie = true;             // the host gets the new SQL text
    bool bNettoie = false;            // the items and files that nothing uses any more are dropped first
    bool bRubriqueARubrique = false;  // joins are drawn from item to item
    bool bResynchro = true;           // those who read the query's result are told that it may have changed
};

class CDocRequete : public CDocumentObjetTQ,
                    public IDocumentRequete,
                    private IDestinataireModifications,
                    private ISourceCode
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
    CRequete& clGetRequete() const override { return *m_pclRequete; }
    CDocumentObjetTQ& clGetDocument() override { return *this; }
    CObjetTQ* pclGetObjetTQ() const override { return m_pclRequete; }
    CManipObjetTQ& clGetManipObjet() const override;

    // Null for a query that was allowed to open without one.
    IGlobalAnalyse* piGetAnalyse() const override { return m_piAnalyse; }
    void SetAnalyse(IGlobalAnalyse* piAnalyse);
    void RechargeAnalyse() override;

    // Up to date with the model: it may have been left behind while no window showed it.
    CDiagrammeRequete& clGetDiagramme() const;
    CCommandesRequete& clGetCommandes() const { return *m_pclCommandes; }
    CDocTQTemplateRequete& clGetTemplate() const;

    CTString sDecritRequete(int nLangue) override;

    // Made at the first request, which starts the advice task.
    CBarHelpCtrl& clGetBarHelpCtrl();
    // Has that task, if it runs, look at the query again: when its text has changed, or with bForce. The query's SQL
    // may be given when it is already written.
    void MajConseils(bool bForce = false, CTString sSQL = {});

    // The project that holds the element, else the one that holds its path; may be null.
    IProjet* piGetProjetDocument() const;

    // The document of the element that embeds this query.
    void SetElementProjet(docview::Document* pclProprietaire) { m_clProprietaire = pclProprietaire; }

    // Editing

    std::uint32_t nGetTailleMaxUndo() const override;
    CContremaitre& clGetContremaitreCourant() override;

    // A batch of changes belongs to whoever opened it first, and ends with one refresh.
    void DebutMAJ(const void* pAuteur) override;
    void FinMAJ(const void* pAuteur) override;
    // Whether the end of a batch refreshes. Answers the former value.
    bool bSetMiseAJourAuto(bool bAuto) override { return std::exchange(m_bMiseAJourAuto, bAuto); }

    // False when there is no diagram to refresh, or no right to.
    bool MiseAJour(const stMiseAJour& stEtapes = {});
    void NettoieEtRafraichit() override;

    // Runs a modal window and answers its result. Meanwhile commands go to pclContremaitre, when there is one.
    int nExecuteDialogueRequete(CTQDialog& clDialogue, CContremaitre* pclContremaitre = nullptr);
    // Takes over the steps of a validated window, without a refresh.
    eExecution FusionneUndo(CContremaitre& clAutre, bool bGroupe, IdTexte eLibelle) override;

    // Follows a change to the parts of a union, or to the sub-queries of any other query. The reason of a refusal goes
    // to pclIssue when one is given.
    eExecution nSynchroniseRequetesUtilisees(CIssue* pclIssue = nullptr);

    // Telling the host

    void NotifieModifResultat() override;

    // Gives the host's code editor the query's SQL text; answers the SQL that it wrote for that, if any. The text of a
    // diagram is written when the host reads it, which may be at once.
    CTString NotifieProjet();
    // The query's text, or what the user has typed over it in the code editor.
    CTString GetCodeSQLElement() const;
    // Makes what was typed the text of the query, as one undo step. To call before the text is used.
    void PrendCodeSaisi();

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
    // Writes the model, its SQL form, the diagram and its preview into the element, but not yet into its file.
    bool bPrepareSauvegarde();

    void OnCloseDocument() override;
    // Closes with no question, and tells the host of any change that is dropped.
    void FermeSansSauver();

    // Commands

    const gui::Menu* GetDefaultMenu() override;
    bool OnCmdMsg(const docview::Command& stCommande) override;
    std::optional<docview::CommandState> commandState(docview::CommandId nCommande) override;
    CTablePilotage clGetTablePilotage(int nTable) override;
    std::vector<Text> tabGetAvertissements() const override;
    // The names of every script command that needs a query document, whether one is open or not.
    static std::vector<TextView> tabNomsPilotage();

protected:
    bool bSauveObjet(TextView sChemin, bool bRecuperation) override;

private:
    TRef<CRequete> pclOuvreElement(TextView sNom, TextView sChemin, int nVersion, bool bLectureEcriture,
                                   const stPreparationOuverture& stPreparation);
    bool bChercheAnalyse();
    void AjusteAuxRequetesUtilisees();
    void ChargeDiagramme();
    bool bDiagrammeDecritRequete();
    void VerifieAOuverture();
    void SignaleJointuresConverties();

    void PrendCheminAnalyseDuProjet();
    // A failed save is said; a failed recovery only the first time since one last succeeded, not at each tick.
    void SignaleEchecSauvegarde(CXError clErreur, TextView sChemin, bool bRecuperation);
    bool bEcritDiagramme();
    void TransmetModifications();
    void NotifieModifications(const std::vector<CModifEltRequete>& tabModifications, TextView sAncienNom,
                              TextView sNouveauNom) override;
    // The queries that use this one and could not follow its save are named in the message, with their reasons.
    void PropageAuxUtilisateurs(CXError& clMessage);
    // DoSave, which leaves to its caller the message on the users that could not follow.
    bool bSauveEtPropage(TextView sChemin, bool bRemplace, CXError& clUtilisateurs);
    bool bSauvePourPilote(ICommandePilotage& clCommande, TextView sChemin,
                          const std::optional<Text>& sNomDonne = std::nullopt);
    void PrevientProprietaire();
    // The text that the host reads of a diagram query, when it reads it.
    Text codeSource() override;
    // The host is owed no text by this document any more.
    void RetireSource();

    // This class's own table. Built for no document, it serves only for its names.
    static CTablePilotage clTablePilotage(CDocRequete* pclDocument);
    bool bPiloteSauveRequete(ICommandePilotage& clCommande);
    bool bPiloteFermeRequete(ICommandePilotage& clCommande);
    bool bPiloteRetroAnalyse(ICommandePilotage& clCommande);

    TRef<CRequete> m_pclRequete;
    TRef<IGlobalAnalyse> m_piAnalyse;
    std::unique_ptr<CDiagrammeRequete> m_pclDiagramme;
    std::unique_ptr<CCommandesRequete> m_pclCommandes;
    std::unique_ptr<CBarHelpCtrl> m_pclConseils;
    std::unique_ptr<gui::Menu> m_pclMenu;
    eTypeRequete m_eTypeDuMenu = eTypeRequete::Select;

    docview::Watch<> m_clProprietaire;
    CContremaitre* m_pclContremaitreDialogue = nullptr;
    const void* m_pAuteurMAJ = nullptr;
    bool m_bMiseAJourAuto = true;

    bool m_bCodeAOuvrir = false;
    bool m_bSourceDonnee = false;      // the host may still read its text from this document
    CTString* m_psSQLDonne = nullptr;  // takes what the host reads while it is told of a change
    bool m_bSauveeModifiee = false;    // at least once since the document opened

    // Left by bSauveObjet for the end of DoSave.
    bool m_bModificationsATransmettre = false;
    bool m_bUtilisateursAMettreAJour = false;
};
