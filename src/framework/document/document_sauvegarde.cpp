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
