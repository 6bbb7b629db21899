#pragma once

// framework/element stores the elements of a project, whatever they hold.
//
// An element (CObjetTQ) is a set of numbered parts that its editor fills. It lives in a file of versions
// (CEltProjetFile), and is found, opened and shared through a registry (CManipObjetTQ). A save replaces the whole
// file at once, or not at all. docs/formats.md gives the bytes.

#include "contract/objet.h"
#include "framework/element/entete_objet.h"

#include <memory>
#include <span>

class CCacheParties;
class CEltProjetFile;
class CManipObjetTQ;
class IPartageProjet;
class IXStream;
struct stInfoEmplacement;
struct stPartie;

enum class eModeOuverture : std::uint32_t
{
    Aucun = 0,
    Normal = 1,
    Integre = 2,         // embedded in another element, which lends the stream
    Redirige = 3,        // checked out: the file is a working copy of the one the project knows
    SansSauvegarde = 4,  // never written
};

// The low four bits of a part's flag in the file.
enum class eTypePartie : std::uint8_t
{
    SelonNumero = 0,
    Execution = 1,
    Hote = 2,
    Code = 4,
    Emplacement = 5,
    Image = 8,
    Liste = 10,
};

// Bits of CObjetTQ::nGetValeurType.
namespace eDroitElement
{
inline constexpr std::uint16_t Edition = 0x0010;
inline constexpr std::uint16_t Modification = 0x0020;
inline constexpr std::uint16_t ModificationEtendue = 0x0200;
inline constexpr std::uint16_t Tous = 0x0FFE;
}  // namespace eDroitElement

// How to open an element's file.
struct stAccesElement
{
    bool bLectureEcriture = false;
    int nVersion = 0;                  // from 1 for the oldest; 0 is the working version
    CTString sCheminRedirection = {};  // for a checked-out copy, the path that the project knows
    // The newest version is damaged, or set aside, and the one under it is to be read instead. For a writer, that one
    // becomes the working version in memory, and the file is set right only by the next save.
    bool bSousLaDerniere = false;
};

// What CObjetTQ::stPasseEnEcriture found. The element may well have stayed read-only: ask it.
struct stPassageEnEcriture
{
    bool bSansErreur = true;
    bool bFichierChange = false;  // someone saved the file since it was read
    bool bFichierLibre = false;   // it could be had for writing
};

class CObjetTQ : public IEdObjet
{
public:
    static constexpr int NOMBRE_MAX_PARTIES = 20;

    // Both may be null. The element only joins the registry with CManipObjetTQ::bEnregistreObjet.
    CObjetTQ(CManipObjetTQ* pclManip, IProjet* piProjet);
    CObjetTQ(const CObjetTQ&) = delete;
    CObjetTQ& operator=(const CObjetTQ&) = delete;

    // Makes it a new element, with no file yet.
    bool Init(TextView sNomLogique, eModeOuverture eMode = eModeOuverture::Normal);

    // The element closes when it has neither a reference nor a hold. Any thread may count.
    int AddRef() override;
    int Release() override;
    void AddRefEditeur();
    void ReleaseEditeur();

    // Identity

    std::uint32_t nGetTypeFichier() const override { return 0; }
    const CTString& pszGetNomLogique() const override { return m_stEntete.sNomLogique; }

    // A file that bore the old name takes the new one at the document's next save.
    virtual void SetNomLogique(TextView sNom, bool bGardeIdentifiant = false);
    virtual void NouvelIdentifiant() {}

    const CTString& GetLibelle() const { return m_stEntete.sLibelle; }
    void SetLibelle(TextView sLibelle);

    const stEnteteObjet& stGetEntete() const { return m_stEntete; }
    void SetDossierProjet(TextView sDossier) { m_stEntete.sDossierProjet = sDossier; }

    // Bits of eDroitElement.
    virtual std::uint16_t nGetValeurType() const { return eDroitElement::Tous; }

    IProjet* piGetProjet() const override { return m_piProjet; }
    void SetProjet(IProjet* piProjet) { m_piProjet = piProjet; }

    // The project, or the sub-project, that holds the element; the current project stands in for a missing one.
    IProjet* piGetProjetElement() const;

    // State

    eModeOuverture eGetMode() const { return m_eMode; }
    bool bEstIntegre() const { return m_eMode == eModeOuverture::Integre; }
    bool bAFichierPropre() const { return !bEstIntegre() && m_eMode != eModeOuverture::SansSauvegarde; }
    bool bEstNouveau() const { return m_bNouveau; }
    bool bEstEnEcriture() const { return m_bLectureEcriture; }
    bool bEstModifie() const { return m_bModifie; }
    void SetModifie(bool bModifie = true) { m_bModifie = bModifie; }
    int nGetVersion() const { return m_nVersion; }
    bool bRenommeAutomatiquement() const { return m_bRenommeAutomatiquement; }
    bool bRecuperationEnCours() const { return m_stEntete.eGetEtat() == eEtatVersion::Recuperation; }
    CXError& clGetErreur() { return *m_pclErreur; }

    // Null for a new element.
    CEltProjetFile* pclGetFichier() const { return m_pclFichier.get(); }

    // Grows by one at each save; 0 without a file.
    std::uint32_t dwGetCompteurSauvegardes() const;

    // The path of the file; the path that the project knows; the path that a rename has in store. Each may be empty.
    CTString pszGetNomPhysique() const;
    CTString pszGetCheminSauvegarde() const;
    const CTString& sGetCheminEnAttente() const { return m_sCheminEnAttente; }

    // The project is told, when the element closes, that changes made under this name were dropped.
    void SetNomAbandonne(TextView sNom) { m_sNomAbandonne = sNom; }

    // Parts, numbered from 1. Nothing reaches the file before the next save.

    virtual int nGetNombreParties() const { return 3; }

    // The element keeps the buffer. A null one removes the part.
    void EcritPartie(int nPartie, CTQBuffer* pclBuffer, eTypePartie eType = eTypePartie::SelonNumero);
    void EcritSousPartie(int nPartie, CTQBuffer& clBuffer, eTypePartie eType, std::uint16_t wIdentifiant,
                         bool bVideAvant);

    // The buffer receives the stored bytes and decodes them with its own modes.
    bool bLitPartie(int nPartie, CTQBuffer& clBuffer, std::uint16_t wIdentifiant = 0, bool bDepuisFichier = false);

    // Brings every part into memory. True when no file is open.
    bool bChargeTout();

    // The picture is a packed device-independent bitmap; it comes back as a whole BMP file, or null.
    void SetImageApercu(int nPartie, std::span<const std::uint8_t> tabDib);
    TRef<CTQBuffer> pclGetImageApercu();

    bool bSauvePartieListe();
    bool bChargePartieListe();

    bool GetDependances(int nPartie, eGenreDependances eGenre, std::vector<Text>* ptabChemins) override;

    // Opening. An element that cannot be had for writing opens read-only.

    bool bOuvreFichier(TextView sChemin, const stAccesElement& stAcces);
    bool bOuvreFlux(eModeOuverture eMode, IXStream& iFlux, TextView sNom, const stAccesElement& stAcces);
    bool bOuvreDepuisMemoire(std::span<const std::uint8_t> tabOctets, TextView sNom, const stAccesElement& stAcces);

    // Saving. After a failure the element and its files are as they were.

    // Into its own file, or into another one, which it then keeps and which holds one version.
    bool bSauve(TextView sChemin = {});

    // While this is set, a save into another file only writes a copy there: the element keeps its own file.
    void SetSauveEnCopie(bool bEnCopie) { m_bSauveEnCopie = bEnCopie; }
    // The file that the next save creates was free when its user chose it: see CTQFile::ExigeNomLibre.
    void SetCibleLibre(bool bLibre) { m_bCibleLibre = bLibre; }

    // Starts a new file, over the stream when there is one. A file of its own on disk must have been closed first.
    bool bSauveDansFichier(IXStream* piFlux, TextView sChemin);

    // While this is set, a save of an element that has never been saved only puts its work aside in that file, which
    // holds one version and stays open, and so held, until it goes. The element stays new, without a file.
    void SetSecours(CEltProjetFile* pclSecours) { m_pclSecours = pclSecours; }
    // Lets go of the file it was read from, and becomes a new element with that content, never saved.
    void DevientNouveauSansFichier();

    // The same, and answers the outside stream that the element had until then; nothing on failure.
    std::optional<TRef<IXStream>> piDetacheEtSauve(IXStream* piFlux, TextView sChemin);

    // Access to the file

    stPassageEnEcriture stPasseEnEcriture(bool bRechargementAutorise);
    bool LibereEcriture();
    bool bFermeFichier() override;
    bool bReouvreFichier() override;
    bool bFichierInchange() const;
    bool bDeplaceFichier(TextView sNouveauChemin);

    // Source control

    // Checks the element out or in, and goes on with the file that results.
    bool bBasculeFichier(bool bExtraction, IPartageProjet& iPartage);

    // Checks the element in and keeps no file open.
    bool bRendFichier(IPartageProjet& iPartage);
    void RetourModeNormal();

    // Nothing when the file cannot be read; an invalid record when the element is not checked out.
    std::optional<stInfoEmplacement> stLitEmplacement();

    // Versions

    // Sets the last save aside and starts a recovery version over it. False when nothing was appended.
    bool bFigeVersion();
    // The working version, read from the file, is a recovery that the user takes up: it stays in the file until a save
    // replaces it or a close drops it, and the save that lies under it stays the element.
    void ReprendRecuperation();

    // Saves, then keeps what was saved as a version that bears the comment.
    bool bSauveVersion(TextView sCommentaire);
    // The version read from under the newest one, which stays an older version, becomes the working one on disk too.
    bool bGardeVersionLue();
    // With bAvecLaSauvegarde, for a save that follows at once: see CEltProjetFile::bSupprimeVersion.
    bool bSupprimeVersionCourante(bool bAvecLaSauvegarde = false);
    bool bSupprimeVersion(int nVersion, bool bAvecLaSauvegarde = false);

    // The headers of the versions older than the working one, from the oldest; nothing for one that is damaged.
    std::vector<std::optional<stEnteteObjet>> tabLitEntetesVersions() const;

    // The host

    stIdentElement stGetIdentElement() const;

    // Tells the host that the element was declared or saved.
    void NotifieHote() const;

protected:
    ~CObjetTQ() override;

    // The element is new, so there is no model to read.
    virtual void SetModeleCharge() {}

    // The file is open and the header has been read.
    virtual bool bChargeModele() { return true; }

    // The last moment to write parts. False stops the save.
    virtual bool bAvantSauvegarde() { return true; }

    // The numbers of the parts that hold the check-out record and the listed part, for elements that have them.
    virtual std::optional<int> nGetPartieType5() const { return std::nullopt; }
    virtual std::optional<int> nGetPartieListe() const { return std::nullopt; }

    // Those who store data in the listed part, in order. Null ends the list.
    virtual IElementListe* pclGetElementListe(int /*nIndice*/) { return nullptr; }

    // One list of paths, or several with an identifier each.
    struct stListeDependances
    {
        std::uint16_t wIdentifiant = 0;
        std::vector<Text> tabChemins;
    };
    virtual std::vector<stListeDependances> tabProduitDependances(eGenreDependances) { return {}; }

private:
    friend class CManipObjetTQ;

    void Detruit();
    void DevientNouveau(eModeOuverture eMode);

    std::optional<std::span<const std::uint8_t>> tabLitPartie(int nPartie, std::uint16_t wIdentifiant,
                                                              bool bDepuisFichier);

    bool bFichierOuvert() const;
    bool bEchecFichier(const CEltProjetFile& clFichier);
    std::unique_ptr<CEltProjetFile> pclCreeFichier(int nVersion) const;
    void AdopteFichier(std::unique_ptr<CEltProjetFile> pclFichier);
    void QuitteFichier();
    bool bOuvre(eModeOuverture eMode, IXStream* piFlux, TextView sChemin, const stAccesElement& stAcces);
    bool bOuvreAuMieux(IXStream* piFlux, TextView sChemin, bool bLectureEcriture, bool bSousLaDerniere = false);
    bool bCharge();
    bool bRelitEntete();
    void LitSousLaRecuperation();
    bool bChargeEtFerme();

    bool bVerifieEcriture();
    bool bCreeFichier(TextView sChemin, IXStream* piFlux);
    bool bEcritObjet(CEltProjetFile& clFichier, stEnteteObjet stEntete, bool bGardeEmplacement,
                     const std::vector<stPartie>& tabEnPlus);
    bool bEcritCopie(TextView sChemin);
    bool bEcritSecours(CEltProjetFile& clSecours, TextView sChemin);
    std::optional<std::vector<stPartie>> tabPrepareParties(const stEnteteObjet& stEntete, bool bGardeEmplacement);
    eTypePartie eTypeParDefaut(int nPartie) const;

    void LanceFichierCompagnon();
    void FinFichierCompagnon();

    int m_nReferences = 0;
    int m_nMaintiens = 0;
    CManipObjetTQ* m_pclManip = nullptr;  // set while the element is registered
    IProjet* m_piProjet = nullptr;
    std::unique_ptr<CXError> m_pclErreur;

    stEnteteObjet m_stEntete;
    std::unique_ptr<CCacheParties> m_pclCache;
    std::unique_ptr<CEltProjetFile> m_pclFichier;

    eModeOuverture m_eMode = eModeOuverture::Aucun;
    int m_nVersion = 0;
    bool m_bNouveau = true;
    bool m_bLectureEcriture = false;
    bool m_bModifie = false;
    bool m_bRepertoireAgrandi = false;
    bool m_bRenommeAutomatiquement = false;
    bool m_bSauveEnCopie = false;
    bool m_bCibleLibre = false;
    CEltProjetFile* m_pclSecours = nullptr;
    bool m_bAnnonceSaPresence;  // an element made without a registry is a scratch copy, with no companion file

    CTString m_sCheminEnAttente;
    CTString m_sCheminRedirection;
    CTString m_sCheminAnnonce;  // of the file whose companion this element wrote
    CTString m_sNomAbandonne;

    std::uint32_t m_dwDateOuverture = 0;
    std::uint32_t m_dwDebutEdition = 0;  // 0 while no frame of the element is active
};
