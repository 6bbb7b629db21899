// How an element gets, keeps and gives up its file.

#include "contract/projet/gestion_sources.h"
#include "contract/projet/service_projet.h"
#include "framework/element/cache_parties.h"
#include "framework/element/compagnon.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/lecture_fichier.h"
#include "framework/element/objet_tq.h"
#include "lib/flux/fichiers.h"
#include "lib/flux/memory_stream.h"
#include "lib/hote.h"
#include "textes/element.h"
#include "textes/flux.h"

#include <cerrno>
#include <mutex>
#include <set>

namespace
{

// What killed editors left in a folder is looked for once in a program's life, when it first holds an element there.
void NettoieDossierUneFois(const Text& sDossier)
{
    static std::mutex clVerrou;
    static std::set<Text> tabFaits;
    const std::lock_guard clGarde(clVerrou);
    if (tabFaits.insert(os::canonicalPath(sDossier)).second)
        SupprimeRestesAbandonnes(sDossier);
}

// A refusal without a text is the user giving up: no error.
void NoteRefus(CXError& clErreur, const stResultatPartage& stResultat)
{
    if (stResultat.sErreur.empty())
        return;
    clErreur.AjouteMessage(stResultat.sErreur);
    clErreur.SetNiveau(eNiveauErreur::Erreur);
}

}  // namespace

bool CObjetTQ::bFichierOuvert() const
{
    return m_pclFichier && m_pclFichier->bEstOuvert();
}

bool CObjetTQ::bEchecFichier(const CEltProjetFile& clFichier)
{
    if (m_pclErreur->bEstLevee())
        m_pclErreur->AjouteErreurCopie(clFichier.clGetErreur());
    else
        *m_pclErreur = clFichier.clGetErreur();
    return false;
}

std::unique_ptr<CEltProjetFile> CObjetTQ::pclCreeFichier(int nVersion) const
{
    return std::make_unique<CEltProjetFile>(nGetTypeFichier(), nVersion);
}

void CObjetTQ::AdopteFichier(std::unique_ptr<CEltProjetFile> pclFichier)
{
    QuitteFichier();
    m_pclFichier = std::move(pclFichier);
    m_bNouveau = false;
    m_bLectureEcriture = os::includes(m_pclFichier->eGetAcces(), os::Access::Write);

    // A file from an older editor has fewer parts than the element.
    m_bRepertoireAgrandi = m_pclFichier->nGetNombreParties() <= nGetNombreParties();
    if (m_bRepertoireAgrandi)
        m_pclFichier->SetNombreParties(nGetNombreParties() + 1);
    LanceFichierCompagnon();
}

// A stream from outside is let go without being closed: it belongs to its lender.
void CObjetTQ::QuitteFichier()
{
    FinFichierCompagnon();
    m_pclFichier.reset();
}

// Opening

bool CObjetTQ::bOuvreFichier(TextView sChemin, const stAccesElement& stAcces)
{
    return bOuvre(eModeOuverture::Normal, nullptr, sChemin, stAcces);
}

bool CObjetTQ::bOuvreFlux(eModeOuverture eMode, IXStream& iFlux, TextView sNom, const stAccesElement& stAcces)
{
    return bOuvre(eMode, &iFlux, sNom, stAcces);
}

bool CObjetTQ::bOuvreDepuisMemoire(ByteView tabOctets, TextView sNom, const stAccesElement& stAcces)
{
    const TRef<CMemoryStream> pclFlux = clCree<CMemoryStream>();
    pclFlux->bAttacheEnLecture(tabOctets);
    return bOuvre(eModeOuverture::Normal, pclFlux, sNom, {false, stAcces.nVersion, stAcces.sCheminRedirection});
}

bool CObjetTQ::bOuvre(eModeOuverture eMode, IXStream* piFlux, TextView sChemin, const stAccesElement& stAcces)
{
    m_pclErreur->Reinit();
    m_nVersion = stAcces.nVersion;
    m_sCheminRedirection = stAcces.sCheminRedirection;
    m_eMode = m_sCheminRedirection.empty() ? eMode : eModeOuverture::Redirige;

    if (!bOuvreAuMieux(piFlux, sChemin, stAcces.bLectureEcriture, stAcces.bSousLaDerniere))
        return false;
    m_bLectureEcriture = m_bLectureEcriture && stAcces.bLectureEcriture && m_nVersion == 0;
    if (stAcces.bSousLaDerniere && m_bLectureEcriture &&
        !m_pclFichier->bRemonteVersion(m_pclFichier->nGetNombreVersions() - 1))
        return bEchecFichier(*m_pclFichier);
    if (!m_bLectureEcriture && m_nVersion == 0 && !stAcces.bSousLaDerniere)
        LitSousLaRecuperation();
    if (!bCharge())
        return false;
    if (!m_bLectureEcriture)
        return bChargeEtFerme();

    // A save needs every part: the user is not left to work on a file that is cut short.
    return !bFichierOuvert() || m_pclFichier->tabCopieParties(1) || bEchecFichier(*m_pclFichier);
}

// For writing when that is wanted and possible, else for reading. An older version is never written.
bool CObjetTQ::bOuvreAuMieux(IXStream* piFlux, TextView sChemin, bool bLectureEcriture, bool bSousLaDerniere)
{
    std::unique_ptr<CEltProjetFile> pclFichier =
        pclCreeFichier(bSousLaDerniere && m_nVersion == 0 ? CEltProjetFile::VERSION_SOUS_LA_DERNIERE : m_nVersion);
    pclFichier->SetFlux(TRef(piFlux));
    bool bOuvert = bLectureEcriture && m_nVersion == 0 && pclFichier->bOuvreEnEcriture(sChemin);

    // A stream whose content was refused has been closed, and has nothing more to give.
    const bool bFluxRefuse = piFlux && !pclFichier->piGetFlux();
    if (!bOuvert && !bFluxRefuse)
        bOuvert = pclFichier->bOuvreEnLecture(sChemin);
    if (!bOuvert)
        return bEchecFichier(*pclFichier);

    AdopteFichier(std::move(pclFichier));
    return true;
}

bool CObjetTQ::bCharge()
{
    if (!bRelitEntete())
        return false;
    if (!bChargeModele())
        return m_pclFichier->clGetErreur().bEstLevee() && bEchecFichier(*m_pclFichier);
    m_bModifie = false;
    return true;
}

bool CObjetTQ::bRelitEntete()
{
    std::optional<stEnteteObjet> stEntete = stLitEnteteFichier(*m_pclFichier);
    if (!stEntete)
        return bEchecFichier(*m_pclFichier);

    m_stEntete = std::move(*stEntete);
    m_stEntete.SetEtat(eEtatVersion::Ordinaire);
    m_sCheminEnAttente.clear();
    return true;
}

// A recovery version is the unsaved work of an editor that holds the file, or that did not end well: whoever only
// views the element sees its last save, the version under it.
void CObjetTQ::LitSousLaRecuperation()
{
    if (!m_pclFichier || m_pclFichier->nGetNombreVersions() < 2)
        return;
    const std::optional<stEnteteObjet> stEntete = stLitEnteteFichier(*m_pclFichier);
    if (stEntete && stEntete->eGetEtat() == eEtatVersion::Recuperation)
        m_pclFichier->bOuvreVersion(m_pclFichier->nGetNombreVersions() - 1);
    m_pclFichier->clGetErreur().Reinit();
}

bool CObjetTQ::bChargeEtFerme()
{
    if (!bChargeTout())
        return false;

    FinFichierCompagnon();
    if (m_pclFichier)
        m_pclFichier->Ferme();
    return true;
}

// Changing access

stPassageEnEcriture CObjetTQ::stPasseEnEcriture(bool bRechargementAutorise)
{
    if (m_bLectureEcriture || m_nVersion != 0)
        return {};
    if (m_eMode == eModeOuverture::SansSauvegarde || !m_pclFichier || !m_pclFichier->bEstSurDisque())
        return {.bSansErreur = false};
    if (m_eMode == eModeOuverture::Normal && stLitEmplacement().value_or(stInfoEmplacement()).bValide)
        return {};

    // The counters are compared under the lock, when nobody can save any more.
    std::unique_ptr<CEltProjetFile> pclFichier = pclCreeFichier(0);
    if (!pclFichier->bOuvreEnEcriture(pszGetNomPhysique()))
        return {.bFichierChange = !bFichierInchange()};
    const bool bChange = pclFichier->dwGetCompteurSauvegardes() != dwGetCompteurSauvegardes();
    if (bChange && !bRechargementAutorise)
        return {.bFichierChange = true, .bFichierLibre = true};

    AdopteFichier(std::move(pclFichier));
    m_pclCache->Vide();
    return {.bSansErreur = !bChange || bRelitEntete(), .bFichierChange = bChange, .bFichierLibre = true};
}

bool CObjetTQ::LibereEcriture()
{
    if (!m_bLectureEcriture)
        return true;
    if (!bChargeEtFerme())
        return false;
    m_bLectureEcriture = false;
    return true;
}

bool CObjetTQ::bFermeFichier()
{
    if (m_bNouveau || !m_pclFichier)
        return m_bNouveau;

    // A lent stream locks nothing, and could not be had back.
    return m_pclFichier->bEstSurDisque() ? bChargeEtFerme() : bChargeTout();
}

bool CObjetTQ::bReouvreFichier()
{
    if (!m_pclFichier)
        return false;
    if (!m_pclFichier->bEstSurDisque())
        return bFichierOuvert();

    m_pclErreur->Reinit();
    if (!bChargeEtFerme() || !bOuvreAuMieux(nullptr, pszGetNomPhysique(), true))
        return false;
    m_pclCache->Vide();
    return true;
}

bool CObjetTQ::bFichierInchange() const
{
    CEltProjetFile clActuel(nGetTypeFichier());
    const bool bLu = m_pclFichier && clActuel.bOuvreEnLecture(pszGetNomPhysique());
    return (bLu ? clActuel.dwGetCompteurSauvegardes() : 0) == dwGetCompteurSauvegardes();
}

// The file moves with its next save, which writes the new content under the new name before it frees the old one.
// A file that the element only reads is moved now, as its content does not change.
bool CObjetTQ::bDeplaceFichier(TextView sNouveauChemin)
{
    const CTString sAncienChemin = pszGetNomPhysique();
    if (m_bNouveau || bMemeChemin(sNouveauChemin, sAncienChemin))
        return true;

    m_pclErreur->Reinit();
    const bool bRetour = m_pclFichier && bMemeChemin(sNouveauChemin, m_pclFichier->sGetCheminSurDisque());
    if (!bRetour && bCheminExiste(sNouveauChemin))
    {
        m_pclErreur->SetErreurSysteme(EEXIST);
        m_pclErreur->SetInfo(eInfoErreur::FichierDestination, sNouveauChemin);
        m_pclErreur->Leve(eTexte::EchecRenommageFichier, sNouveauChemin, sAncienChemin);
        return false;
    }
    if (m_bLectureEcriture && bFichierOuvert() && m_pclFichier->bEstSurDisque())
    {
        m_pclFichier->DeplaceAuProchainEcrit(sNouveauChemin);
        return true;
    }

    if (!bChargeEtFerme())
        return false;
    const bool bRenomme = bRenommeFichier(sNouveauChemin, sAncienChemin, m_pclErreur.get());
    const bool bRouvert =
        bOuvreAuMieux(nullptr, bRenomme ? sNouveauChemin : TextView(sAncienChemin), m_bLectureEcriture);
    return bRenomme && bRouvert;
}

// Shared projects

bool CObjetTQ::bBasculeFichier(bool bExtraction, IPartageProjet& iPartage)
{
    if (m_bNouveau)
        return true;

    m_pclErreur->Reinit();
    const CTString sAncienChemin = pszGetNomPhysique();
    if (!bChargeEtFerme())
        return false;

    const stResultatPartage stResultat =
        bExtraction ? iPartage.extrait(pszGetNomLogique()) : iPartage.reintegre(pszGetNomLogique());
    if (!stResultat.bReussi)
    {
        NoteRefus(*m_pclErreur, stResultat);
        bOuvreAuMieux(nullptr, sAncienChemin, m_bLectureEcriture);
        return false;
    }

    std::unique_ptr<CEltProjetFile> pclFichier = pclCreeFichier(m_nVersion);
    if (!pclFichier->bOuvreEnEcriture(stResultat.sChemin))
    {
        m_bLectureEcriture = false;
        bEchecFichier(*pclFichier);
        m_pclErreur->AjouteTrace(u"##(CObjetTQ)-Nouv fichier <%s>, fichier origine <%s>, version <%u>##",
                                 stResultat.sChemin, sAncienChemin, m_nVersion);
        m_pclErreur->Leve(bExtraction ? eTexte::ExtractionSansFichier : eTexte::ReintegrationSansFichier, sAncienChemin,
                          stResultat.sChemin);
        m_pclErreur->SetInfo(eInfoErreur::Fichier, stResultat.sChemin);
        return false;
    }

    m_eMode = bExtraction ? eModeOuverture::Redirige : eModeOuverture::Normal;
    m_sCheminRedirection = bExtraction ? sAncienChemin : CTString();
    m_sCheminEnAttente.clear();
    AdopteFichier(std::move(pclFichier));
    m_pclCache->Vide();
    return true;
}

bool CObjetTQ::bRendFichier(IPartageProjet& iPartage)
{
    if (m_bNouveau)
        return true;

    m_pclErreur->Reinit();
    if (!bChargeEtFerme())
        return false;
    m_bLectureEcriture = false;

    const stResultatPartage stResultat = iPartage.reintegre(pszGetNomLogique());
    if (!stResultat.bReussi)
        NoteRefus(*m_pclErreur, stResultat);
    RetourModeNormal();
    return stResultat.bReussi;
}

void CObjetTQ::RetourModeNormal()
{
    m_eMode = eModeOuverture::Normal;
    m_sCheminRedirection.clear();
}

std::optional<stInfoEmplacement> CObjetTQ::stLitEmplacement()
{
    if (bFichierOuvert())
        return stLitEmplacementFichier(*m_pclFichier, m_piProjet);
    return stLitEmplacementFichier(pszGetNomPhysique(), m_piProjet);
}

// The companion file. It is only a notice, so a failure to write it is none of the element's.

void CObjetTQ::LanceFichierCompagnon()
{
    if (!m_bAnnonceSaPresence || !m_bLectureEcriture || !bAFichierPropre() || !m_pclFichier->bEstSurDisque())
        return;

    stInfoTenue stTenue;
    if (const IApplicationHote* pclHote = pclGetApplicationHote())
        stTenue.sUtilisateur = pclHote->nomUtilisateur();
    if (piGetProjetCourant())
        stTenue.sPoste = piGetServiceProjet()->nomPoste();

    m_sCheminAnnonce = pszGetNomPhysique();
    NettoieDossierUneFois(os::directoryOf(m_sCheminAnnonce));
    bEcritFichierCompagnon(m_sCheminAnnonce, stTenue);
}

void CObjetTQ::FinFichierCompagnon()
{
    if (!m_sCheminAnnonce.empty())
        SupprimeFichierCompagnon(std::exchange(m_sCheminAnnonce, {}));
}
