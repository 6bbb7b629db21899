// The ways of saving an element document. The steps of one save are in sauvegarde.cpp.

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "framework/document/doc_tq_template.h"
#include "framework/document/noms.h"
#include "framework/document/sauvegarde.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "lib/flux/fichiers.h"
#include "lib/messages.h"
#include "platform/docview/application.h"
#include "platform/os/format.h"
#include "platform/os/path.h"

#include <random>

bool CDocumentObjetTQ::DoFileSave()
{
    if (!pclGetObjetTQ() || !bAutoriseModification())
        return false;
    if (clObjet().bEstIntegre())
        return !bEtatLectureSeule() && DoSave(clObjet().pszGetNomLogique(), true);

    const CTString sFichier = clObjet().pszGetNomPhysique();
    const bool bSurPlace = bFichierExiste(sFichier) && !os::isReadOnly(sFichier) && !bEtatLectureSeule();
    return DoSave(bSurPlace ? sFichier : CTString(), true);
}

bool CDocumentObjetTQ::DoSave(TextView sChemin, bool bRemplace)
{
    if (!pclGetObjetTQ())
        return false;
    if (clObjet().eGetMode() == eModeOuverture::SansSauvegarde)
        return true;

    const docview::Application::DeletionGuard clGarde;
    IServiceProjet* piService = piGetServiceSource();
    if (piService)
        piService->debutSauvegarde();
    const bool bSauve = CSauvegardeDocument(*this, sChemin, bRemplace).bExecute();
    if (piService)
        piService->finSauvegarde();
    if (bSauve)
        m_bEchecRecuperationDit = false;
    if (bSauve && bElementExiste())
        OublieSecours();
    return bSauve;
}

bool CDocumentObjetTQ::bSauveObjet(TextView, bool bRecuperation)
{
    if (!bRecuperation && bModifieIciOuChezHote())
        m_bContenuChange = true;
    return true;
}

bool CDocumentObjetTQ::bSauveRecuperation()
{
    if (pclGetObjetTQ() && clObjet().bEstNouveau() && clObjet().bAFichierPropre() && hasViews())
        return bMetDeCoteNouveau();
    if (!bElementExiste() || !clObjet().bAFichierPropre() || !hasViews() || !bModifieIciOuChezHote() ||
        !bEstModifiable())
        return true;
    // The next save asks the user about it; the timer must not interrupt him every minute.
    if (const CEltProjetFile* pclFichier = clObjet().pclGetFichier(); pclFichier && pclFichier->bModifieAilleurs())
        return false;

    // Without a version of its own, the recovery would write over the user's last save.
    if (!clObjet().bRecuperationEnCours() && !clObjet().bFigeVersion())
    {
        if (clObjet().clGetErreur().bEstLevee() && bPremierEchecRecuperation())
            AfficheErreurHote(clObjet().clGetErreur());
        return false;
    }
    if (!bSauveObjet(clObjet().pszGetNomPhysique(), true))
        return false;
    m_bEchecRecuperationDit = false;
    return true;
}

// A query never saved has no file of its own to keep a recovery version in: its work goes to a file in the project's
// folder, under a name that no other document takes.
bool CDocumentObjetTQ::bMetDeCoteNouveau()
{
    const IProjet* piProjet = piGetProjetObjet();
    if (!bModifieIciOuChezHote())
        return true;
    if (!piProjet)
        return false;
    if (!m_pclSecours)
    {
        const CTString sDossier = os::joinPath(piProjet->repertoire(), DOSSIER_SECOURS);
        if (os::createDirectories(sDossier))
            return false;
        std::random_device clHasard;
        m_sCheminSecours = os::joinPath(sDossier, sNettoieNom(clObjet().pszGetNomLogique(), eNettoyage::NomFichier) +
                                                      os::format(u".%08x.tqr", clHasard()));
        m_pclSecours = std::make_shared<CEltProjetFile>(nGetTypeElement());
    }
    clObjet().SetSecours(m_pclSecours.get());
    const bool bMisDeCote = bSauveObjet(m_sCheminSecours, true);
    clObjet().SetSecours(nullptr);
    return bMisDeCote;
}

void CDocumentObjetTQ::OublieSecours(bool bGarde)
{
    if (m_pclSecours)
    {
        if (!bGarde && m_pclSecours->bEstOuvert())
            os::removeFile(m_pclSecours->sGetChemin());
        m_pclSecours.reset();
    }
    else if (!bGarde && !m_sCheminSecours.empty())
        os::removeFile(m_sCheminSecours);
    m_sCheminSecours.clear();
}

bool CDocumentObjetTQ::bEstSecours(TextView sChemin) const
{
    const IProjet* piProjet = piGetProjetObjet();
    return piProjet && os::samePath(os::directoryOf(os::absolutePath(sChemin)),
                                    os::joinPath(piProjet->repertoire(), DOSSIER_SECOURS));
}

// Names

bool CDocumentObjetTQ::bNomPris(TextView sNom) const
{
    if (bNomPrisDansProjet(piGetProjetObjet(), sNom))
        return true;
    const CDocumentObjetTQ* pclHomonyme = pclGetTemplate() ? pclGetTemplate()->pclChercheDocument(sNom) : nullptr;
    return pclHomonyme && pclHomonyme != this;
}

CTString CDocumentObjetTQ::sNomLibre(TextView sSouhaite) const
{
    return sPremierNomLibre(sSouhaite, [this](TextView sNom) { return bNomPris(sNom); });
}

CDocumentObjetTQ::stNomLibre CDocumentObjetTQ::stNomNouvelObjet(TextView sChemin) const
{
    const CTString& sNom = clObjet().pszGetNomLogique();
    const bool bPris = bNomPris(sNom);
    const Text sNomFichier = os::stemOf(sChemin);

    // A new element is named by the file that the user chooses for it; an existing one keeps its name if it can.
    const bool bGardeSonNom = sChemin.empty() || (clObjet().bEstNouveau() ? bMemeNom(sNomFichier, sNom) : !bPris);
    return {sNomLibre(bGardeSonNom ? TextView(sNom) : TextView(sNomFichier)), bPris};
}
