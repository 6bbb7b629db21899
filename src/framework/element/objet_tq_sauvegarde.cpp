// Saving an element, and its versions.

#include "contract/projet/gestion_sources.h"
#include "contract/projet/service_projet.h"
#include "framework/element/cache_parties.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/horodatage.h"
#include "framework/element/lecture_fichier.h"
#include "framework/element/objet_tq.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "textes/element.h"

#include <algorithm>

namespace
{

// Without a project service or source management the answer is false, and the save then keeps the
// location part.
bool bGereParLesSources(TextView sChemin)
{
    IServiceProjet* piService = piGetServiceProjet();
    const IGestionSources* piSources = piService ? piService->gestionSources() : nullptr;
    return piSources && piSources->gere(sChemin);
}

stPartie stPartieEntete(const stEnteteObjet& stEntete)
{
    CTQBuffer clBuffer;
    EcritEnteteObjet(clBuffer, stEntete);
    // The bytes are copied because the buffer dies with this function.
    return {.tabOctets = Bytes(clBuffer.tabGetDonnees().begin(), clBuffer.tabGetDonnees().end())};
}

}  // namespace

// Everything is loaded before a target is chosen, since each branch may write all the parts. The
// order of the tests matters: recovery file, new file named after the element, other path, then
// the element's own file.
bool CObjetTQ::bSauve(TextView sChemin)
{
    m_pclErreur->Reinit();
    if (!bAvantSauvegarde() || !bChargeTout())
        return false;

    // While the element is new, the recovery file wins over any path given.
    if (m_pclSecours && m_bNouveau)
        return bEcritSecours(*m_pclSecours, sChemin);
    if (m_bNouveau && sChemin.empty() && bAFichierPropre())
        return bCreeFichier(sNettoieNom(pszGetNomLogique(), eNettoyage::NomFichier), nullptr);
    // A different path either leaves the element on its own file, through bEcritCopie, or moves it
    // to the new one, through bCreeFichier.
    if (!sChemin.empty() && !bMemeChemin(sChemin, pszGetNomPhysique()))
        return m_bSauveEnCopie && !m_bNouveau ? bEcritCopie(sChemin) : bCreeFichier(sChemin, nullptr);
    if (!bVerifieEcriture())
        return false;

    // The parts that a later editor has added are not ours to drop.
    const auto tabInconnues = m_pclFichier->tabCopieParties(nGetNombreParties() + 1);
    if (!tabInconnues)
        return bEchecFichier(*m_pclFichier);
    // The header is passed by value, so m_stEntete keeps its former date and state if the write
    // fails.
    return bEcritObjet(*m_pclFichier, m_stEntete, !bGereParLesSources(pszGetNomPhysique()), *tabInconnues);
}

bool CObjetTQ::bSauveDansFichier(IXStream* piFlux, TextView sChemin)
{
    m_pclErreur->Reinit();
    // An element still tied to a file on disk is refused; one held in a stream, or with no file,
    // may go on.
    if (bFichierOuvert() && m_pclFichier->bEstSurDisque())
    {
        m_pclErreur->Leve(eTexte::FichierElementEncoreOuvert, pszGetNomPhysique());
        return false;
    }
    return bChargeTout() && bCreeFichier(sChemin, piFlux);
}

std::optional<TRef<IXStream>> CObjetTQ::piDetacheEtSauve(IXStream* piFlux, TextView sChemin)
{
    // The former stream must be taken, with a reference, before the save: a successful save adopts
    // another file. An empty optional means failure, while a null reference inside it means that
    // there was no external stream.
    const TRef<IXStream> piAncien = TRef(m_pclFichier ? m_pclFichier->piGetFluxExterne() : nullptr);
    if (!bSauveDansFichier(piFlux, sChemin))
        return std::nullopt;
    return piAncien;
}

bool CObjetTQ::bVerifieEcriture()
{
    if (m_bLectureEcriture && bFichierOuvert())
        return true;
    m_pclErreur->Leve(eTexte::ElementNonOuvertEnEcriture, pszGetNomLogique());
    return false;
}

// The element keeps its former file until the new one is complete.
bool CObjetTQ::bCreeFichier(TextView sChemin, IXStream* piFlux)
{
    // The new file stays local until bEcritObjet succeeds; on failure it is destroyed here and
    // m_pclFichier has not changed.
    std::unique_ptr<CEltProjetFile> pclFichier = pclCreeFichier(0);
    pclFichier->SetFlux(TRef(piFlux));
    pclFichier->PrepareCreation(sChemin);
    if (m_bCibleLibre)
        pclFichier->ExigeNomLibre();

    // A copy is neither a recovery version nor checked out, as its original may be.
    stEnteteObjet stEntete = m_stEntete;
    stEntete.SetEtat(eEtatVersion::Ordinaire);
    // Only an element that is not new and was opened in normal mode counts as a copy. The location
    // part is then left empty, as it is for a path under source management.
    const bool bCopie = !m_bNouveau && m_eMode == eModeOuverture::Normal;
    if (!bEcritObjet(*pclFichier, stEntete, !bCopie && !bGereParLesSources(sChemin), {}))
        return false;

    // The new file is open on its working version, number 0, whichever version had been read
    // before.
    m_nVersion = 0;
    // bEcritObjet has emptied the cache, so from here on the parts are read from the adopted file.
    AdopteFichier(std::move(pclFichier));
    return true;
}

// A copy holds the current state as one version, without the check-out record; the element keeps its own file,
// its parts and its state.
bool CObjetTQ::bEcritCopie(TextView sChemin)
{
    // This path avoids bEcritObjet on purpose: that method would empty the cache, replace
    // m_stEntete and clear the modified flag.
    std::unique_ptr<CEltProjetFile> pclCopie = pclCreeFichier(0);
    pclCopie->PrepareCreation(sChemin);
    stEnteteObjet stEntete = m_stEntete;
    stEntete.SetEtat(eEtatVersion::Ordinaire);
    stEntete.dwDateSauvegarde = dwMaintenant();
    const std::optional<std::vector<stPartie>> tabParties = tabPrepareParties(stEntete, false);
    return tabParties && (pclCopie->bEcritParties(*tabParties) || bEchecFichier(*pclCopie));
}

bool CObjetTQ::bEcritSecours(CEltProjetFile& clSecours, TextView sChemin)
{
    // The path serves only for the first write; later ones go to the file already open.
    if (!clSecours.bEstOuvert())
        clSecours.PrepareCreation(sChemin);
    stEnteteObjet stEntete = m_stEntete;
    stEntete.SetEtat(eEtatVersion::Ordinaire);
    stEntete.dwDateSauvegarde = dwMaintenant();
    const std::optional<std::vector<stPartie>> tabParties = tabPrepareParties(stEntete, false);
    // As with a copy, the modified flag and the cache stay as they are, so the element still has
    // to be saved properly.
    return tabParties && (clSecours.bEcritParties(*tabParties) || bEchecFichier(clSecours));
}

void CObjetTQ::DevientNouveauSansFichier()
{
    // The parts must be in memory before the file is left, or those not yet read would be lost. If
    // loading fails, the element keeps its file.
    if (!bChargeTout())
        return;
    QuitteFichier();
    DevientNouveau(eModeOuverture::Normal);
}

// A part's index in the result is its number: the header at 0, then parts 1 to
// nGetNombreParties(). With 5 parts the vector has 6 entries, and none may be skipped or the
// following ones would shift.
std::optional<std::vector<stPartie>> CObjetTQ::tabPrepareParties(const stEnteteObjet& stEntete, bool bGardeEmplacement)
{
    // Written, the name would make the file unreadable.
    if (!bNomLisible(stEntete.sNomLogique))
    {
        m_pclErreur->Leve(eTexte::FluxElementNonEcrit, pszGetNomLogique());
        return std::nullopt;
    }
    std::vector<stPartie> tabParties = {stPartieEntete(stEntete)};
    for (int nPartie = 1; nPartie <= nGetNombreParties(); ++nPartie)
    {
        const auto nType = static_cast<std::uint8_t>(eTypeParDefaut(nPartie));
        // The forgotten part keeps its slot and its type, but has no bytes.
        const bool bOubliee = !bGardeEmplacement && nPartie == nGetPartieType5();
        std::optional<stPartie> stPrete = bOubliee ? stPartie{nType} : m_pclCache->stPrepare(nPartie, nType);
        if (!stPrete)
        {
            m_pclErreur->Leve(eTexte::FluxElementNonEcrit, pszGetNomLogique());
            return std::nullopt;
        }
        tabParties.push_back(std::move(*stPrete));
    }
    return tabParties;
}

// Nothing in the element changes until bEcritParties has succeeded, so a failed save can be tried
// again with the cache intact.
bool CObjetTQ::bEcritObjet(CEltProjetFile& clFichier, stEnteteObjet stEntete, bool bGardeEmplacement,
                           const std::vector<stPartie>& tabEnPlus)
{
    stEntete.dwDateSauvegarde = dwMaintenant();
    std::optional<std::vector<stPartie>> tabParties = tabPrepareParties(stEntete, bGardeEmplacement);
    if (!tabParties)
        return false;
    // The extra parts were copied from nGetNombreParties() + 1 onwards, so adding them at the end
    // gives them back their numbers.
    tabParties->insert(tabParties->end(), tabEnPlus.begin(), tabEnPlus.end());
    if (!clFichier.bEcritParties(*tabParties))
        return bEchecFichier(clFichier);

    // A file that has just moved is announced under its new name.
    if (!m_sCheminAnnonce.empty() && !bMemeChemin(m_sCheminAnnonce, pszGetNomPhysique()))
    {
        FinFichierCompagnon();
        LanceFichierCompagnon();
    }
    m_stEntete = std::move(stEntete);
    // The file now holds these parts, and later reads fall through to it.
    m_pclCache->Vide();
    m_sCheminEnAttente.clear();
    m_bRepertoireAgrandi = false;
    // During a recovery the element stays marked as modified even after a successful write.
    if (!bRecuperationEnCours())
        m_bModifie = false;
    return true;
}

// Parts 1 and 2 have fixed types, tested before the location part, whose number comes from
// nGetPartieType5().
eTypePartie CObjetTQ::eTypeParDefaut(int nPartie) const
{
    if (nPartie == 1)
        return eTypePartie::Execution;
    if (nPartie == 2)
        return eTypePartie::Hote;
    return nPartie == nGetPartieType5() ? eTypePartie::Emplacement : eTypePartie::SelonNumero;
}

// Versions

bool CObjetTQ::bFigeVersion()
{
    m_pclErreur->Reinit();
    // A successful save clears m_bRepertoireAgrandi, so an element refused for that reason must be
    // saved before its version can be frozen.
    if (!bVerifieEcriture() || m_bRepertoireAgrandi)
        return false;
    // The current version is marked before another is added after it. The header in memory changes
    // state only when both steps have succeeded.
    if (!bMarqueVersion(*m_pclFichier, eEtatVersion::Figee) || !m_pclFichier->bAjouteVersion())
        return bEchecFichier(*m_pclFichier);
    m_stEntete.SetEtat(eEtatVersion::Recuperation);
    return true;
}

void CObjetTQ::ReprendRecuperation()
{
    // Only the working version of a file open for writing can return to this state.
    if (m_bLectureEcriture && bFichierOuvert() && m_nVersion == 0)
        m_stEntete.SetEtat(eEtatVersion::Recuperation);
}

bool CObjetTQ::bSauveVersion(TextView sCommentaire)
{
    // The comment is lent to the header for this save alone. It is put back after bSauve, which
    // itself replaces m_stEntete with the header written, and it is put back on failure too.
    CTString sCommentairePrecedent = std::exchange(m_stEntete.sCommentaire, CTString(sCommentaire));
    const bool bSauvee = bSauve();
    m_stEntete.sCommentaire = std::move(sCommentairePrecedent);
    return bSauvee && (m_pclFichier->bAjouteVersion() || bEchecFichier(*m_pclFichier));
}

bool CObjetTQ::bGardeVersionLue()
{
    m_pclErreur->Reinit();
    return bVerifieEcriture() && (m_pclFichier->bEcritVersions() || bEchecFichier(*m_pclFichier));
}

bool CObjetTQ::bSupprimeVersionCourante(bool bAvecLaSauvegarde)
{
    if (!bSupprimeVersion(CEltProjetFile::VERSION_DE_TRAVAIL, bAvecLaSauvegarde))
        return false;
    // The element in memory survives the removal of its version, so it is marked as modified and a
    // save can write it again.
    m_stEntete.SetEtat(eEtatVersion::Ordinaire);
    m_bModifie = true;
    return true;
}

bool CObjetTQ::bSupprimeVersion(int nVersion, bool bAvecLaSauvegarde)
{
    m_pclErreur->Reinit();
    return bVerifieEcriture() &&
           (m_pclFichier->bSupprimeVersion(nVersion, bAvecLaSauvegarde) || bEchecFichier(*m_pclFichier));
}

std::vector<std::optional<stEnteteObjet>> CObjetTQ::tabLitEntetesVersions() const
{
    std::vector<std::optional<stEnteteObjet>> tabEntetes;
    // A separate file object walks through the versions, so the one the element is reading from
    // does not move.
    CEltProjetFile clFichier(nGetTypeFichier());
    if (m_bNouveau || !clFichier.bOuvreEnLecture(pszGetNomPhysique()))
        return tabEntetes;
    // Version 0, the working one, is left out: with 3 versions the result holds versions 1 and 2,
    // at indices 0 and 1. An unreadable version leaves an empty entry so that the indices still
    // match.
    for (int nVersion = 1; nVersion < clFichier.nGetNombreVersions(); ++nVersion)
        tabEntetes.push_back(clFichier.bOuvreVersion(nVersion) ? stLitEnteteFichier(clFichier) : std::nullopt);
    return tabEntetes;
}
