// The life and the identity of an element.

#include "framework/element/objet_tq.h"

#include "contract/projet/evenements.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "framework/element/cache_parties.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/horodatage.h"
#include "framework/element/manip_objet_tq.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"

#include <algorithm>

namespace
{

// Counted in characters over the whole path, whereas the limit below counts the UTF-8 bytes of the
// file name alone.
constexpr std::size_t LONGUEUR_MAX_CHEMIN = 240;

// Leaves room, within the 255 bytes of a file name, for the marks of the companion and temporary files.
constexpr std::size_t OCTETS_MAX_NOM_FICHIER = 230;

// The same file under the name of an element; the path as it is when nothing of that name can be used.
CTString sCheminRenomme(TextView sChemin, TextView sNomLogique)
{
    // A name such as "***" leaves nothing to build a file name from, so the file keeps its path.
    if (std::ranges::none_of(sNomLogique, os::isLetterOrDigit))
        return sChemin;

    const Text sDossier = os::directoryOf(sChemin);
    const Text sExtension = os::extensionOf(sChemin);
    // Drops one character from the end of the name until both limits hold. If folder and separator
    // take 201 characters and the extension 4, at most 35 remain for the name. When even one
    // character is too many, the old path is returned.
    for (Text sNom = sNettoieNom(sNomLogique, eNettoyage::NomFichier); !sNom.empty(); sNom.pop_back())
    {
        Text sNouveau = os::joinPath(sDossier, sNom + sExtension);
        if (sNouveau.size() <= LONGUEUR_MAX_CHEMIN && os::toUtf8(sNom + sExtension).size() <= OCTETS_MAX_NOM_FICHIER)
            return sNouveau;
    }
    return sChemin;
}

bool bFichierPorteLeNom(TextView sChemin, TextView sNomLogique)
{
    const Text sNomFichier = os::stemOf(sChemin);
    // The file may bear the name as it is, or the cleaned form that a file name allows; either
    // counts as a match.
    return bMemeNom(sNomFichier, sNomLogique) ||
           bMemeNom(sNomFichier, sNettoieNom(sNomLogique, eNettoyage::NomFichier));
}

}  // namespace

// The registry passed in is not stored here: its presence only decides whether a companion file is
// written. Both counts start at 0, so the creator must take a reference before anything can
// release one.
CObjetTQ::CObjetTQ(CManipObjetTQ* pclManip, IProjet* piProjet)
    : m_piProjet(piProjet), m_pclErreur(std::make_unique<CXError>()), m_pclCache(std::make_unique<CCacheParties>()),
      m_bAnnonceSaPresence(pclManip != nullptr), m_dwDateOuverture(dwMaintenant())
{
}

// Defined here because the unique_ptr members need the complete cache and file types, which the
// header only declares.
CObjetTQ::~CObjetTQ() = default;

bool CObjetTQ::Init(TextView sNomLogique, eModeOuverture eMode)
{
    QuitteFichier();
    m_stEntete = {};
    m_stEntete.sNomLogique = sNomLogique;
    DevientNouveau(eMode);
    SetModeleCharge();
    // Cleared last, so that nothing SetModeleCharge does leaves a new element marked as modified.
    m_bModifie = false;
    return true;
}

void CObjetTQ::DevientNouveau(eModeOuverture eMode)
{
    m_eMode = eMode;
    m_nVersion = 0;
    m_bNouveau = true;
    m_bLectureEcriture = true;
    m_bRepertoireAgrandi = false;
    m_sCheminEnAttente.clear();
    m_sCheminRedirection.clear();
    m_stEntete.tabReserve = {};
    m_stEntete.SetEtat(eEtatVersion::Ordinaire);
}

// Counting

int CObjetTQ::AddRef()
{
    const std::lock_guard clVerrou(CManipObjetTQ::clGetVerrou());
    return ++m_nReferences;
}

int CObjetTQ::Release()
{
    const std::lock_guard clVerrou(CManipObjetTQ::clGetVerrou());
    // Kept in a local because Detruit may delete the element, after which the member can no longer
    // be read.
    const int nRestantes = --m_nReferences;
    if (nRestantes == 0 && m_nMaintiens == 0)
        Detruit();
    return nRestantes;
}

void CObjetTQ::AddRefEditeur()
{
    const std::lock_guard clVerrou(CManipObjetTQ::clGetVerrou());
    ++m_nMaintiens;
}

void CObjetTQ::ReleaseEditeur()
{
    const std::lock_guard clVerrou(CManipObjetTQ::clGetVerrou());
    // The decrement must stay on the left of the test: on the right, it would be skipped whenever
    // references remain.
    if (--m_nMaintiens == 0 && m_nReferences == 0)
        Detruit();
}

void CObjetTQ::Detruit()
{
    // Whoever takes a passing reference from here on must not destroy the element a second time.
    m_nMaintiens = 1;

    if (m_pclManip)
        m_pclManip->RetireObjet(*this);
    QuitteFichier();
    if (m_piProjet && !m_sNomAbandonne.empty())
        m_piProjet->modificationsAbandonnees(m_sNomAbandonne);
    // The element must therefore come from new. The callers' lock survives this, as the mutex is
    // static and not a member.
    delete this;
}

// Identity

void CObjetTQ::SetNomLogique(TextView sNom, bool bGardeIdentifiant)
{
    const bool bChange = !os::equal(sNom, m_stEntete.sNomLogique, os::Ignore::Case);
    if (m_pclFichier)
    {
        // Successive renames build on the pending path. With A.x on disk, renaming A to B stores
        // B.x; renaming B to C then finds that B.x bears the old name and stores C.x.
        if (m_sCheminEnAttente.empty())
            m_sCheminEnAttente = m_pclFichier->sGetChemin();
        // Needs the old name, so it runs before the header is updated. A file that bore another
        // name keeps it.
        if (bChange && bFichierPorteLeNom(m_sCheminEnAttente, m_stEntete.sNomLogique))
            m_sCheminEnAttente = sCheminRenomme(m_sCheminEnAttente, sNom);
    }
    // A change of case alone keeps the identifier and the path, but the new spelling is still
    // stored and marks the element modified.
    if (bChange && !bGardeIdentifiant)
        NouvelIdentifiant();
    m_stEntete.sNomLogique = CTString(sNom);
    m_bModifie = true;
}

void CObjetTQ::SetLibelle(TextView sLibelle)
{
    m_stEntete.sLibelle = CTString(sLibelle);
    m_bModifie = true;
}

IProjet* CObjetTQ::piGetProjetElement() const
{
    IProjet* piProjet = m_piProjet ? m_piProjet : piGetProjetCourant();
    IServiceProjet* piSousProjets = piProjet ? piProjet->serviceSousProjets() : nullptr;
    if (!piSousProjets)
        return piProjet;

    // The name is tried before the path, and the main project answers when neither finds a
    // sub-project.
    if (IProjet* piParNom = piSousProjets->projetDuNom(pszGetNomLogique()))
        return piParNom;
    IProjet* piParFichier = piSousProjets->projetDuFichier(pszGetNomPhysique());
    return piParFichier ? piParFichier : piProjet;
}

std::uint32_t CObjetTQ::dwGetCompteurSauvegardes() const
{
    return m_pclFichier ? m_pclFichier->dwGetCompteurSauvegardes() : 0;
}

CTString CObjetTQ::pszGetNomPhysique() const
{
    return m_pclFichier ? m_pclFichier->sGetChemin() : CTString();
}

CTString CObjetTQ::pszGetCheminSauvegarde() const
{
    if (m_bNouveau || bEstIntegre())
        return {};
    return m_eMode == eModeOuverture::Redirige ? m_sCheminRedirection : pszGetNomPhysique();
}

stIdentElement CObjetTQ::stGetIdentElement() const
{
    return {pszGetNomLogique(), static_cast<eTypeElement>(nGetTypeFichier()), m_piProjet, pszGetNomPhysique()};
}

void CObjetTQ::NotifieHote() const
{
    if (IServiceEvenements* piEvenements = piGetServiceEvenements())
        piEvenements->notifie({eEvenement::ElementDecrit, stGetIdentElement()});
}
