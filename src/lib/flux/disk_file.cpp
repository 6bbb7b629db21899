#include "lib/flux/disk_file.h"

#include "platform/os/path.h"
#include "textes/flux.h"

namespace
{

IdTexte eMessageOuverture(os::Creation eCreation)
{
    if (eCreation == os::Creation::OpenExisting)
        return eTexte::EchecOuvertureFichier;
    return eCreation == os::Creation::OpenAlways ? eTexte::EchecOuvertureOuCreation : eTexte::EchecCreationFichier;
}

os::Error clAccesRefuse()
{
    return std::make_error_code(std::errc::permission_denied);
}

}  // namespace

template <class... Inserts>
void CDiskFile::SignaleEchec(os::Error clCause, IdTexte eMessage, const Inserts&... inserts)
{
    const CTString& sNom = m_sNomMessage.empty() ? m_sNomComplet : m_sNomMessage;
    CXError& clErreur = clGetErreur();
    clErreur.Reinit();
    clErreur.SetErreurSysteme(clCause.value());
    clErreur.AjouteTrace(u"##(IXStream)-Handle=<%p>##", m_clFichier.descriptor());
    clErreur.SetInfo(eInfoErreur::Fichier, sNom);
    clErreur.Leve(eMessage, sNom, inserts...);
    // Whoever reads it must learn why, such as a full disk, to know what to do.
    if (!clErreur.sGetTexteSysteme().empty())
        clErreur.AjouteMessage(clErreur.sGetTexteSysteme());
}

// Makes the stream's error tell how an operation ended.
template <class... Inserts>
bool CDiskFile::bConclut(os::Error clResultat, IdTexte eMessage, const Inserts&... inserts)
{
    if (clResultat)
        SignaleEchec(clResultat, eMessage, inserts...);
    else
        clGetErreur().SetNiveau(eNiveauErreur::Aucune);
    return !clResultat;
}

bool CDiskFile::bOuvre(TextView sChemin, os::Access eAcces, os::Access ePartage, os::Creation eCreation, bool* pbCree)
{
    const os::Error clResultat = m_clFichier.open(sChemin, eAcces, ePartage, eCreation);
    m_sNomComplet = os::absolutePath(sChemin);
    m_eAcces = clResultat ? os::Access::None : eAcces;
    m_nPosition = 0;
    if (pbCree)
        *pbCree = m_clFichier.wasCreated();
    return bConclut(clResultat, eMessageOuverture(eCreation));
}

bool CDiskFile::bRouvre(os::Access eAcces, os::Access ePartage, os::Creation eCreation)
{
    return bOuvre(sGetNom(), eAcces, ePartage, eCreation);
}

bool CDiskFile::bOuvreACote(TextView sCible, os::Access ePartage)
{
    // Messages name the target: the user has never heard of the provisional file.
    const os::Error clResultat = m_clFichier.openBeside(sCible, ePartage);
    m_sNomComplet = os::absolutePath(sCible);
    m_eAcces = clResultat ? os::Access::None : os::Access::ReadWrite;
    m_nPosition = 0;
    return bConclut(clResultat, eTexte::EchecCreationFichier);
}

bool CDiskFile::bRemplace(TextView sCible)
{
    if (!bConclut(m_clFichier.replace(sCible), eTexte::EchecEcritureFichier))
        return false;
    m_sNomComplet = m_clFichier.path();
    return true;
}

bool CDiskFile::bPlaceSousNouveauNom(TextView sCible, TextView sAncien)
{
    if (!bConclut(m_clFichier.settle(sCible, sAncien), eTexte::EchecEcritureFichier))
        return false;
    m_sNomComplet = m_clFichier.path();
    return true;
}

void CDiskFile::Ferme()
{
    m_clFichier.close();
    m_sNomComplet.clear();
    m_eAcces = os::Access::None;
    m_nPosition = 0;
}

bool CDiskFile::bLit(void* pDestination, std::size_t nTaille, std::size_t* pnLus)
{
    std::size_t nLus = 0;
    const os::Error clResultat =
        os::includes(m_eAcces, os::Access::Read)
            ? m_clFichier.readAt(m_nPosition, {static_cast<std::uint8_t*>(pDestination), nTaille}, nLus)
            : clAccesRefuse();
    m_nPosition += static_cast<std::int64_t>(nLus);
    if (pnLus)
        *pnLus = nLus;
    if (!clResultat && (pnLus || nLus == nTaille))
        return bConclut(clResultat, eTexte::EchecLectureFichier);

    SignaleEchec(clResultat, eTexte::EchecLectureFichier);
    clGetErreur().AjouteTrace(u"##(IXStream)-bExact=<%d>##", pnLus == nullptr);
    clGetErreur().AjouteTrace(u"##(IXStream)-A lire=<%u>, lu=<%u>##", nTaille, nLus);
    return false;
}

bool CDiskFile::bEcrit(const void* pSource, std::size_t nTaille, std::size_t* pnEcrits)
{
    const os::Error clResultat = m_clFichier.writeAt(m_nPosition, {static_cast<const std::uint8_t*>(pSource), nTaille});
    const std::size_t nEcrits = clResultat ? 0 : nTaille;
    m_nPosition += static_cast<std::int64_t>(nEcrits);
    if (pnEcrits)
        *pnEcrits = nEcrits;
    if (bConclut(clResultat, eTexte::EchecEcritureFichier))
        return true;

    clGetErreur().AjouteTrace(u"##(IXStream)-Access=<%x>##", m_eAcces);
    return false;
}

bool CDiskFile::bSeek(std::int64_t nDecalage, eOrigine eDepuis)
{
    const std::int64_t nOrigine = eDepuis == eOrigine::Fin       ? nGetTaille()
                                  : eDepuis == eOrigine::Courant ? m_nPosition
                                                                 : 0;
    std::int64_t nCible = 0;
    const bool bValide =
        bEstOuvert() && nOrigine >= 0 && !__builtin_add_overflow(nOrigine, nDecalage, &nCible) && nCible >= 0;
    if (bValide)
        m_nPosition = nCible;
    return bConclut(bValide ? os::Error() : std::make_error_code(std::errc::invalid_argument),
                    eTexte::EchecPositionFichier);
}

std::int64_t CDiskFile::nGetTaille()
{
    std::uint64_t nTaille = 0;
    const os::Error clResultat = m_clFichier.size(nTaille);
    return bConclut(clResultat, eTexte::EchecPositionFichier) ? static_cast<std::int64_t>(nTaille) : -1;
}

bool CDiskFile::bVideCaches()
{
    return bConclut(m_clFichier.flush(), eTexte::EchecVidageCaches);
}

bool CDiskFile::bSetFin(std::int64_t nDecalage, eOrigine eDepuis)
{
    return bSeek(nDecalage, eDepuis) && bConclut(m_clFichier.resize(m_nPosition), eTexte::EchecTailleFichier);
}

bool CDiskFile::bAgrandit(std::int64_t nOctets)
{
    return nOctets == 0 || (nOctets > 0 && bSetFin(nOctets, eOrigine::Fin));
}

bool CDiskFile::bPrealloue(std::int64_t nTaille)
{
    const std::int64_t nActuelle = nGetTaille();
    return nTaille > 0 && nActuelle >= 0 && (nActuelle >= nTaille || bSetFin(nTaille));
}

bool CDiskFile::bVerrouille(std::int64_t nPosition, std::int64_t nLongueur)
{
    return bConclut(m_clFichier.lock(nPosition, nLongueur, true), eTexte::EchecBlocageFichier, nPosition, nLongueur);
}

bool CDiskFile::bDeverrouille(std::int64_t nPosition, std::int64_t nLongueur)
{
    return bConclut(m_clFichier.unlock(nPosition, nLongueur), eTexte::EchecDeblocageFichier, nPosition, nLongueur);
}

bool CDiskFile::bVerrouilleEx(bool bPose, bool bExclusif)
{
    const std::uint64_t nLongueur = bExclusif ? 2 : 1;
    if (bPose)
        return bConclut(m_clFichier.lock(0, nLongueur, bExclusif), eTexte::EchecBlocageFichier, 0, 1);
    m_clFichier.unlock(0, nLongueur);
    return true;
}
