#include "framework/element/manip_objet_tq.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "framework/element/horodatage.h"
#include "lib/flux/disk_file.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "textes/element.h"

#include <algorithm>

namespace
{

// Shorter periods are not worth a line of the editing-time log.
constexpr std::uint32_t DUREE_MIN_INTERMEDIAIRE = 10;
constexpr std::uint32_t DUREE_MIN_FINALE = 60;
constexpr TextView NOM_JOURNAL_DUREES = u"HstDuree.log";

bool bEstAuChemin(const CObjetTQ& clObjet, TextView sChemin)
{
    return !sChemin.empty() && (bMemeChemin(clObjet.pszGetNomPhysique(), sChemin) ||
                                bMemeChemin(clObjet.pszGetCheminSauvegarde(), sChemin));
}

template <class Critere>
CObjetTQ* pclCherche(const std::vector<CObjetTQ*>& tabObjets, int nVersion, Critere fnCritere)
{
    const std::lock_guard clVerrou(CManipObjetTQ::clGetVerrou());
    const auto itObjet = std::ranges::find_if(tabObjets, [&](const CObjetTQ* pclObjet)
                                              { return pclObjet->nGetVersion() == nVersion && fnCritere(*pclObjet); });
    return itObjet == tabObjets.end() ? nullptr : *itObjet;
}

void Refuse(CXError& clErreur, IdTexte eMessage, TextView sChemin = {})
{
    clErreur.InsereMessageRessource(eMessage);
    if (!clErreur.bEstLevee())
        clErreur.SetNiveau(eNiveauErreur::Avertissement);
    if (!sChemin.empty())
        clErreur.SetInfo(eInfoErreur::Fichier, sChemin);
}

void AjouteAuJournal(TextView sChemin, TextView sLigne)
{
    CDiskFile clJournal;
    if (!os::isLink(sChemin) &&
        clJournal.bOuvre(sChemin, os::Access::Write, os::Access::Read, os::Creation::OpenAlways) &&
        clJournal.nSeekFin() >= 0)
        clJournal.EcritFormatW(u"%s\r\n", sLigne);
}

}  // namespace

CManipObjetTQ::~CManipObjetTQ()
{
    const std::lock_guard clVerrou(clGetVerrou());
    for (CObjetTQ* pclObjet : m_tabObjets)
        pclObjet->m_pclManip = nullptr;
}

std::recursive_mutex& CManipObjetTQ::clGetVerrou()
{
    static std::recursive_mutex clVerrou;
    return clVerrou;
}

// Finding

CObjetTQ* CManipObjetTQ::pclChercheObjet(TextView sNomLogique, int nVersion) const
{
    return pclCherche(m_tabObjets, nVersion,
                      [&](const CObjetTQ& clObjet) { return bMemeNom(clObjet.pszGetNomLogique(), sNomLogique); });
}

CObjetTQ* CManipObjetTQ::pclChercheObjetPhysique(TextView sChemin, int nVersion) const
{
    return pclCherche(m_tabObjets, nVersion,
                      [&](const CObjetTQ& clObjet)
                      { return !sChemin.empty() && bMemeChemin(clObjet.pszGetNomPhysique(), sChemin); });
}

CObjetTQ* CManipObjetTQ::pclChercheObjetOuvert(TextView sNomLogique, TextView sChemin, bool bLectureEcriture,
                                               int nVersion)
{
    const std::lock_guard clVerrou(clGetVerrou());
    CObjetTQ* pclObjet =
        sNomLogique.empty()
            ? pclCherche(m_tabObjets, nVersion, [&](const CObjetTQ& clObjet) { return bEstAuChemin(clObjet, sChemin); })
            : pclChercheObjet(sNomLogique, nVersion);
    if (!pclObjet)
        return nullptr;

    if (!pclObjet->bEstNouveau() && !sChemin.empty() && !bEstAuChemin(*pclObjet, sChemin))
    {
        m_clErreur.Reinit();
        m_clErreur.AjouteTrace(u"##(CManipObjetTQ)-Nom physique demande=<%s>, Nom physique lu=<%s>##", sChemin,
                               pclObjet->pszGetNomPhysique());
        Refuse(m_clErreur, eTexte::NomPhysiqueDifferent);
        return nullptr;
    }
    if (bLectureEcriture && pclObjet->bAFichierPropre())
        pclObjet->stPasseEnEcriture(false);
    return pclObjet;
}

std::vector<TRef<CObjetTQ>> CManipObjetTQ::tabGetObjets() const
{
    const std::lock_guard clVerrou(clGetVerrou());
    return {m_tabObjets.begin(), m_tabObjets.end()};
}

// Opening

TRef<CObjetTQ> CManipObjetTQ::pclOuvreObjet(const stDemandeOuverture& stDemande)
{
    const std::lock_guard clVerrou(clGetVerrou());
    TRef<CObjetTQ> pclObjet(pclChercheObjetOuvert(stDemande.sNomLogique, stDemande.sChemin,
                                                  stDemande.stAcces.bLectureEcriture, stDemande.stAcces.nVersion));
    m_clErreur.Reinit();
    if (!pclObjet)
        pclObjet = pclChargeObjet(stDemande);
    if (pclObjet && stDemande.bMaintien)
        pclObjet->AddRefEditeur();
    return pclObjet;
}

TRef<CObjetTQ> CManipObjetTQ::pclChargeObjet(const stDemandeOuverture& stDemande)
{
    if (!bVerifieSource(stDemande))
        return nullptr;

    TRef<CObjetTQ> pclObjet = pclCreeObjet(stDemande.piProjet);
    const bool bOuvert = stDemande.tabMemoire ? pclObjet->bOuvreDepuisMemoire(*stDemande.tabMemoire, stDemande.sChemin,
                                                                              stDemande.stAcces)
                                              : pclObjet->bOuvreFichier(stDemande.sChemin, stDemande.stAcces);
    if (!bOuvert)
    {
        ReprendErreur(*pclObjet, eTexte::InitialisationObjetImpossible, stDemande.sChemin);
        return nullptr;
    }
    if (!bVerifieNom(*pclObjet, stDemande) || !bEnregistreObjet(*pclObjet))
        return nullptr;

    pclObjet->SetProjet(pclObjet->piGetProjetElement());
    return pclObjet;
}

bool CManipObjetTQ::bVerifieSource(const stDemandeOuverture& stDemande)
{
    if (stDemande.tabMemoire || bFichierExiste(stDemande.sChemin))
        return true;

    if (stDemande.sChemin.empty())
    {
        m_clErreur.AjouteTrace(u"##(CManipObjetTQ)-Nom logique=<%s>, Type=<%d>##", stDemande.sNomLogique,
                               nGetTypeObjet());
        Refuse(m_clErreur, eTexte::ObjetInconnuSansFichier);
    }
    else
        Refuse(m_clErreur, eTexte::FichierElementIntrouvable, stDemande.sChemin);
    return false;
}

bool CManipObjetTQ::bVerifieNom(CObjetTQ& clObjet, const stDemandeOuverture& stDemande)
{
    if (stDemande.sNomLogique.empty() || bMemeNom(stDemande.sNomLogique, clObjet.pszGetNomLogique()))
        return true;
    if (stDemande.bRenommageAutorise)
    {
        clObjet.m_stEntete.sNomLogique = stDemande.sNomLogique;
        return true;
    }

    m_clErreur.AjouteTrace(u"##(CManipObjetTQ)-Nom logique demande=<%s>, Type=<%d>, Nom logique lu=<%s>##",
                           stDemande.sNomLogique, nGetTypeObjet(), clObjet.pszGetNomLogique());
    Refuse(m_clErreur, eTexte::NomLogiqueDifferent, stDemande.sChemin);
    return false;
}

TRef<CObjetTQ> CManipObjetTQ::pclNouvelObjet(TextView sNomLogique, IProjet* piProjet)
{
    const std::lock_guard clVerrou(clGetVerrou());
    m_clErreur.Reinit();
    TRef<CObjetTQ> pclObjet = pclCreeObjet(piProjet ? piProjet : piGetProjetCourant());
    return pclObjet->Init(sNomLogique) && bEnregistreObjet(*pclObjet) ? pclObjet : nullptr;
}

// Registering

bool CManipObjetTQ::bEnregistreObjet(CObjetTQ& clObjet)
{
    const std::lock_guard clVerrou(clGetVerrou());
    if (clObjet.m_pclManip == this)
        return true;

    const int nVersion = clObjet.nGetVersion();
    if (const CObjetTQ* pclHomonyme = pclChercheObjet(clObjet.pszGetNomLogique(), nVersion))
    {
        const CTString sChemin = clObjet.pszGetNomPhysique();
        if (bMemeChemin(pclHomonyme->pszGetNomPhysique(), sChemin) || pclChercheObjetPhysique(sChemin, nVersion))
        {
            m_clErreur.Reinit();
            m_clErreur.AjouteTrace(u"##(CManipObjetTQ)-Nom logique=<%s>, Type=<%d>, Version=<%d>##",
                                   clObjet.pszGetNomLogique(), nGetTypeObjet(), nVersion);
            Refuse(m_clErreur, eTexte::ObjetDejaOuvert);
            return false;
        }
        clObjet.m_stEntete.sNomLogique = sNomLibre(clObjet);
        clObjet.m_bRenommeAutomatiquement = true;
    }

    m_tabObjets.push_back(&clObjet);
    clObjet.m_pclManip = this;
    return true;
}

CTString CManipObjetTQ::sNomLibre(const CObjetTQ& clObjet) const
{
    const CTString sChemin = clObjet.pszGetNomPhysique();
    const CTString sBase =
        sNettoieNom(os::stemOf(sChemin.empty() ? clObjet.pszGetNomLogique() : sChemin), eNettoyage::NomFichier);

    CTString sCandidat = sBase;
    for (int nNumero = 1; pclChercheObjet(sCandidat, clObjet.nGetVersion()); ++nNumero)
        sCandidat = sBase + os::toText(nNumero);
    return sCandidat;
}

void CManipObjetTQ::RetireObjet(CObjetTQ& clObjet)
{
    std::erase(m_tabObjets, &clObjet);
    clObjet.m_pclManip = nullptr;
    EcritDureeEdition(clObjet, clObjet.m_dwDebutEdition != 0 ? clObjet.m_dwDebutEdition : clObjet.m_dwDateOuverture,
                      DUREE_MIN_FINALE);
}

// Saving

bool CManipObjetTQ::bSauveObjet(CObjetTQ& clObjet, TextView sChemin)
{
    const std::lock_guard clVerrou(clGetVerrou());
    m_clErreur.Reinit();
    if (clObjet.bSauve(sChemin))
        return true;
    ReprendErreur(clObjet, eTexte::EcritureElementImpossible, sChemin);
    return false;
}

void CManipObjetTQ::ReprendErreur(CObjetTQ& clObjet, IdTexte eMessage, TextView sChemin)
{
    m_clErreur = clObjet.clGetErreur();
    m_clErreur.AjouteTrace(u"##(CManipObjetTQ)-bLectureEcriture=<%d>, Version=<%d>##", clObjet.bEstEnEcriture(),
                           clObjet.nGetVersion());
    Refuse(m_clErreur, eMessage, sChemin);
}

gui::Answer CManipObjetTQ::nDemandeSauvegarde(const CObjetTQ& clObjet) const
{
    const CTString sQuestion =
        clFormateMessageRes(nGetMessageSauvegarde(), clObjet.pszGetNomLogique(), clObjet.pszGetNomPhysique());
    return gui::messageBox({sQuestion, gui::Buttons::YesNoCancel, gui::Severity::Question});
}

// The editing-time log

void CManipObjetTQ::MarqueEdition(CObjetTQ& clObjet, bool bDebut)
{
    const std::lock_guard clVerrou(clGetVerrou());
    if (clObjet.m_pclManip != this)
        return;

    const std::uint32_t dwDebut = std::exchange(clObjet.m_dwDebutEdition, bDebut ? dwMaintenant() : 0);
    if (!bDebut && dwDebut != 0)
        EcritDureeEdition(clObjet, dwDebut, DUREE_MIN_INTERMEDIAIRE);
}

void CManipObjetTQ::EcritDureeEdition(const CObjetTQ& clObjet, std::uint32_t dwDebut, std::uint32_t dwDureeMin) const
{
    const std::uint32_t dwFin = dwMaintenant();
    if (dwFin < dwDebut || dwFin - dwDebut < dwDureeMin)
        return;
    const IProjet* piProjet = piGetProjetCourant();
    if (!piProjet || !piGetServiceProjet()->journaliseDurees())
        return;

    const std::uint32_t dwDuree = dwFin - dwDebut;
    const os::DateTime stDebut = stDateLocale(dwDebut);
    AjouteAuJournal(os::joinPath(piProjet->repertoire(), NOM_JOURNAL_DUREES),
                    clFormateMessageRes(eTexte::LigneDureeEdition, pclGetApplicationHote()->nomUtilisateur(),
                                        os::frenchDate(stDebut) + u"," + os::frenchTime(stDebut),
                                        os::frenchTime(stDateLocale(dwFin)), dwDuree / 3600, dwDuree / 60 % 60,
                                        dwDuree % 60, clObjet.pszGetNomLogique(), clObjet.pszGetNomPhysique(),
                                        nGetTypeObjet()));
}
