#pragma once

// framework/document makes an element (framework/element) a document of the project: opening and closing, write
// access, saving, versions, team work, and the environment file that remembers what was open. It knows nothing of
// what the element holds: an editor derives from the document, the template and the frame.

#include "commandes/document.h"
#include "framework/element/objet_tq.h"
#include "framework/undo/doc_undo_redo.h"
#include "platform/gui/message_box.h"

class CDocTQTemplate;
class CManipObjetTQ;
class IGestionSources;
class IServiceCode;
class IServiceProjet;
enum class eEtatSource;
enum class eEvenement;

enum class eEtatOuverture
{
    Ferme,
    Ouvert,
    OuvertEtRenomme,  // the project took over a rename made outside it
    Conciliation,     // its name is being reconciled with the project
    FermePourRechargement,
    OuvertPourInterface,
    Rechargement,
};

// What the checks made before an open have decided.
struct stPreparationOuverture
{
    std::uint16_t wDroits = eDroitElement::Tous;
    bool bModifieApres = false;         // after a recovery: mark the document modified once it is loaded
    bool bRecuperationReprise = false;  // the recovery version is taken up, as changes not saved yet
    bool bSauvegardeReprise = false;    // the user went back to his last save, over the recovery version
    bool bSousLaDerniere = false;       // the newest version is damaged or set aside: the one under it is read instead
    CTString sRedirection;              // when not empty, the user's checked-out copy, to open in place of the file

    bool bEcriturePermise() const { return (wDroits & eDroitElement::Modification) != 0; }
};

// Who keeps the user from writing the element's file.
struct stEtatVerrou
{
    bool bBloque = false;
    bool bExtrait = false;
    CTString sDetenteur = {};

    bool bTenu() const { return bBloque || bExtrait; }

    static stEtatVerrou stDuFichier(TextView sChemin, const IProjet* piProjet);
};

// A path that a script or the host gives is read from the project's folder, wherever the program was started.
Text sCheminDepuisProjet(const IProjet* piProjet, TextView sChemin);

// The last name of the path cleaned as an element's name is, its extension apart: the element named after its file
// bears that file's name, and a name that looks like another's is that other name. The folders are left as they are.
// A name left with an empty extension loses its dot.
Text sNettoieNomDeFichier(TextView sChemin);

// A path that names no file, while a file of its folder bears a name written otherwise that reads the same, its
// accents typed apart from their letters or not: that file. Any other path as it is.
Text sFichierDuMemeNom(TextView sChemin);

// In a shared project, some users may only look.
bool bUtilisateurEnLectureSeule();

// A derived document opens with bPrepareOuverture, the registry's open, bVerifieOuverture, then this class's
// bOuvreDocumentObjet. It writes its element in bSauveObjet, and releases it after OnCloseDocument.
class CDocumentObjetTQ : public CDocUndoRedo, public IEdDocumentObjet
{
public:
    CDocumentObjetTQ();

    // Null while the document holds no element.
    virtual CObjetTQ* pclGetObjetTQ() const = 0;
    virtual CManipObjetTQ& clGetManipObjet() const = 0;

    // Null for a document that no element template made.
    CDocTQTemplate* pclGetTemplate() const;

    // The element's logical name; the title without an element.
    CTString pszGetNomRequete() const;
    bool bAVues() const { return hasViews(); }
    bool bEstActif() const { return activeView() != nullptr; }
    bool bEstAncienneVersion() const;

    // Another document that holds the same element, as happens for a moment when it is opened twice.
    CDocumentObjetTQ* pclChercheDocumentJumeau() const;

    // The host's face

    int AddRef() override { return ++m_nReferencesFace; }
    int Release() override { return --m_nReferencesFace; }
    TRef<IEdObjet> piGetObjet() override { return TRef(pclGetObjetTQ()); }
    std::uint32_t nGetTypeElement() const override;
    eEtatSourceDocument nGetEtatSource() const override;

    // The project

    // The project that the element is attached to; and the same, else the current project. Both may be null.
    IProjet* piGetProjet() const;
    IProjet* piGetProjetObjet() const;

    // The service that manages the element's project.
    IServiceProjet* piGetServiceSource() const;

    bool bProjetOuvert() const;

    // Whether the project holds this element at its path. True when there is no project at all.
    bool bDansProjet() const;
    // Whether the last save wrote the project's element itself, not a copy under another name or file.
    bool bSauveDansProjet() const { return m_bSauveDansProjet; }

    // False, after a message, when the name or the file is another element's.
    bool bAjouteAuProjet();

    // Renames the element, its entry in the project and the document. The file follows at the next save.
    virtual void RenommeObjet(TextView sNom);

    // Tells the host what the element offers to other elements.
    virtual void DeclareAuProjet(bool /*bComplet*/) {}

    // Tells the host of a change to the element, or to a member of it. Nothing for an element outside the project.
    void AppelleServiceElement(eEvenement eGenre, TextView sMembre = {}, TextView sNouveauNom = {},
                               std::uint32_t nOptions = 0) const;

    // Whether the user has typed something in the host's code editor that the element does not have yet.
    virtual bool bModifieCoteHote() const;
    bool bModifieIciOuChezHote() const { return IsModified() || bModifieCoteHote(); }

    void SetPathName(TextView sChemin, bool bAjouteAuxRecents) override;
    void SetModifiedFlag(bool bModifie = true) override;

    // Opening

    bool OnNewDocument() override;
    bool OnOpenDocument(TextView sChemin) override { return bOuvreDocumentObjet(sChemin, 0, true); }

    // The override loads the element, then calls this one, which completes the open.
    virtual bool bOuvreDocumentObjet(TextView sChemin, int nVersion, bool bLectureEcriture);

    // Declares the element to the project once it is open. Called by the template.
    bool bTermineOuvertureDocument();

    void MarqueOuvertureInterface() { m_eEtatOuverture = eEtatOuverture::OuvertPourInterface; }
    eEtatOuverture eGetEtatOuverture() const { return m_eEtatOuverture; }

    // Closing

    // Settles unsaved changes: asks the user, unless the answer, Yes or No, is imposed. False keeps the document open.
    bool bFermeObjet(std::optional<gui::Answer> eReponseImposee = {});
    bool SaveModified() override { return bFermeObjet(); }
    // The question of bFermeObjet, whose No is carried out only once every document has answered.
    bool askBeforeClosing() override;
    void closeAsAnswered() override;
    bool CanCloseFrame(docview::Frame& clCadre) override;
    void PreCloseFrame(docview::Frame& clCadre) override;

    // Write access

    bool bEtatLectureSeule() const;
    bool bEstModifiable() const override;
    std::optional<CTString> sRefusModification() const override;
    // Opened or switched read-only on purpose, not left so by another holding the file: the mode to open it in next
    // time.
    bool bLectureDemandee() const { return m_bLectureDemandee; }

    // False when source control has the file and the user has not checked it out.
    bool bAutoriseModification() const;

    // Whether source control will check the element out at its first change.
    bool bExtractionADemande() const;

    // What the title says of a file under source control; nothing for any other.
    std::optional<CTString> sGetTexteGestionSource() const;

    // As of the last refresh, which answers whether "held by another" has changed.
    const stEtatVerrou& stGetEtatVerrou() const { return m_stVerrou; }
    bool bActualiseEtatExtraction();

    // Both report their own failures. When the file has changed meanwhile, bRecharger replaces this document by a new
    // one (see isClosed); without it the document stays read-only.
    bool PasseEnLecture();
    bool PasseEnEcriture(bool bRecharger = true);

    // Closes this document without saving and answers the one that replaces it, or null.
    CDocumentObjetTQ* RechargeDocument();

    // The same, after a question when changes would be lost.
    void Reouvre();

    // Saving

    bool DoFileSave() override;
    bool DoSave(TextView sChemin, bool bRemplace) override;
    bool OnSaveDocument(TextView sChemin) override { return bSauveObjet(sChemin, false); }

    // Writes unsaved changes into a recovery version. True when there is nothing to write.
    bool bSauveRecuperation();
    bool bMetDeCoteNouveau();
    // The work kept aside goes once it is saved, or dropped by its user; a program that ends without him keeps it.
    void OublieSecours(bool bGarde = false);
    bool bEstSecours(TextView sChemin) const;
    // Opened from a file of work kept aside: a new query, whose path stays empty until it is saved.
    bool bReprisDuSecours() const { return !m_sCheminSecours.empty() && pclGetObjetTQ() && clObjet().bEstNouveau(); }

    // A logical name that neither the project nor another document has, after the element's own or the file's.
    struct stNomLibre
    {
        CTString sNom;
        bool bNomActuelPris = false;
    };
    stNomLibre stNomNouvelObjet(TextView sChemin) const;

    // The same, from any name.
    CTString sNomLibre(TextView sSouhaite) const;

    // Shared projects. Each reports its own failure.

    bool bExtraitDocument(bool bSauver);
    bool bReintegreDocument();

    // Commands

    CTablePilotage clGetTablePilotage(int nTable) override;
    // This class's own table. Built for no document, it serves only for its names.
    static CTablePilotage clTablePilotage(CDocumentObjetTQ* pclDocument);

protected:
    // Nothing when the open must stop.
    std::optional<stPreparationOuverture> stPrepareOuverture(TextView sChemin, int nVersion,
                                                             IProjet* piProjet = nullptr);

    // The checks on an element that has just been read, and that the document does not hold yet.
    bool bVerifieOuverture(CObjetTQ& clLu);

    // The override calls this one first, then writes the element's parts and has the registry save it.
    virtual bool bSauveObjet(TextView sChemin, bool bRecuperation);

    // A recovery that fails is said the first time only, until a save or a recovery succeeds: the timer that tries
    // again every minute must not repeat it.
    bool bPremierEchecRecuperation() { return !std::exchange(m_bEchecRecuperationDit, true); }

    // For the override of OnCloseDocument to call while it still holds the element.
    void FermeDocumentObjet();

    // The languages of an element that has texts in several; nothing for one that has no list of its own.
    virtual std::optional<std::vector<int>> tabGetListeLangues() const { return std::nullopt; }
    virtual int nGetLangueCourante() const { return 0; }
    virtual void SetLangueCourante(int /*nLangue*/) {}

private:
    friend class CSauvegardeDocument;

    CObjetTQ& clObjet() const { return *pclGetObjetTQ(); }
    bool bElementExiste() const;
    bool bElementExisteEnMode(eModeOuverture eMode) const;

    // Each is null when the element has nothing to do with it.
    IServiceCode* piGetCodeHote() const;
    IProjet* piGetProjetDetenteur() const;
    IGestionSources* piGetGestionSources() const;
    IPartageProjet* piGetPartage() const;

    // The name of the other element whose file that is in the project.
    std::optional<CTString> sAutreNomDuFichier(TextView sChemin) const;
    bool bNomPris(TextView sNom) const;
    void DonneNom(TextView sNom, bool bGardeIdentifiant = false);
    bool bDeclareDansProjet();  // false when the project's file could not take it
    void NotifieElementProjet() const;
    void NotifieSousLeNom(eEvenement eGenre, TextView sNom) const;
    void RetablitNomDansProjet(IProjet& iProjet, TextView sNomActuel);

    bool bSauveAncienFormat(const CObjetTQ& clLu) const;
    void ExtraitAOuverture();
    bool bConcilieProjet();
    // Its newest version is work that the holder put aside, and never saved.
    bool bFichierEnRecuperation() const;
    bool bReprendRenommage(TextView sNomDansProjet);
    bool bConcilieRenommageExterne(TextView sNomDansProjet);
    void SignaleVisualisation() const;
    void AnnonceOuverture(IProjet& iProjet, bool bConnu);

    bool bFermeSansModification() const;
    void AbandonneModifications();
    void ProposeReintegration();
    // The element's own file, or the one it had before a save put it elsewhere.
    CDocumentObjetTQ* pclRouvreDepuisDisque(std::optional<CTString> sChemin = {});
    bool bRechargementAccepte() const;
    void RechargeSiModifie();
    bool bReprendFichierLibere();
    void RechargeApresChangement();

    eEtatSource eGetEtatDuFichier() const;
    bool bDroitsGroupware() const;
    bool bAppartientAuProjet() const;
    void SignaleEcritureRefusee(bool bModifieAilleurs);
    void ModeChange();
    bool bPeutExtraire() const;
    bool bPeutReintegrer() const;
    bool bPeutPartager() const;
    bool bBascule(bool bExtraction);

    void DeclareCommandesFichier();
    void DeclareCommandesEquipe();
    void DeclareCommandesLangues();
    void EditeVersions();
    void Extraire();
    void Reintegrer();
    void Compare() const;
    void Partage() const;
    void RedeclareElement();
    void AppliqueLangue(int nLangue);
    void ChangeDeLangue(int nPas);
    void RemplitMenuLangues(docview::CommandState& stEtat) const;

    eEtatOuverture m_eEtatOuverture = eEtatOuverture::Ferme;
    stEtatVerrou m_stVerrou;
    CTString m_sNomAvantRenommage;  // until the next save
    int m_nReferencesFace = 0;
    bool m_bPremiereCopieSecours = false;
    bool m_bSauveDansProjet = false;
    bool m_bExtraitAOuverture = false;
    bool m_bFermetureInteractive = false;
    bool m_bLectureDemandee = false;
    std::optional<gui::Answer> m_eReponseFermeture;  // the No given before all close
    bool m_bContenuChange = false;                   // saved at least once with changes
    bool m_bRecuperationReprise = false;             // at the open, and until a save
    bool m_bSauvegardeReprise = false;               // likewise
    bool m_bEchecRecuperationDit = false;
    std::shared_ptr<CEltProjetFile> m_pclSecours;  // held open while the document is
    CTString m_sCheminSecours;
    bool m_bSecoursRepris = false;    // found put aside at the open
    bool m_bSecoursDuScript = false;  // put aside by a script
};
