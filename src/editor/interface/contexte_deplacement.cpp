/*
 * Keeps a query in step while its file is moved. The context finds the query from its path on
 * first need, lists the queries it depends on, closes its document, then takes the new path and
 * saves if asked. Closing and changing path both give up the held reference, so a later call loads
 * again from the path of the moment.
 */
#include "editor/interface/contexte_deplacement.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "editor/document/template_requete.h"
#include "editor/interface/document_emprunte.h"
#include "lib/hote.h"
#include "model/chargement.h"

namespace
{

// A document that the user has open is the user's to save.
bool bSauveRequeteParDocument(CRequete& clRequete)
{
    // An embedded query is not saved here, and that counts as success.
    if (clRequete.bEstIntegre())
        return true;
    CDocumentEmprunte clDocument(clRequete.GetNom(), piGetProjetRequete(&clRequete));
    // If the document was not already open, it was opened unseen and bValideModification saves it.
    return clDocument && (clDocument.bEtaitOuvert() || clDocument.bValideModification());
}

// False when the user keeps it open, or its save fails.
bool bFermeDocumentRequete(TextView sNom)
{
    if (const docview::Watch<CDocRequete> clDocument = clGetTemplateRequete().pclChercheRequete(sNom))
    {
        // The query may have changed without its document knowing; the flag makes SaveModified
        // take that into account.
        if (clDocument->clGetRequete().bEstModifie())
            clDocument->SetModifiedFlag();
        if (!clDocument->SaveModified())
            return false;
        // Tested again because the document can have gone during SaveModified.
        if (clDocument)
            clDocument->OnCloseDocument();
    }
    if (IServiceCode* piCode = piGetServiceCode())
        piCode->libere(sNom);
    return true;
}

}  // namespace

CRequete* CContextPourDeplacementRequete::pclGetRequete(bool bLectureEcriture)
{
    // Loaded once: while the reference is held, a later call gets the same query whatever access
    // it asks for.
    if (!m_pclRequete && !sGetPremierTexte().empty())
        m_pclRequete = pclChargeRequete(nullptr, {}, sGetPremierTexte(), {.bLectureEcriture = bLectureEcriture});
    return m_pclRequete;
}

bool CContextPourDeplacementRequete::bListeDependances(std::vector<stIdentElement>& tabDependances)
{
    const CRequete* pclRequete = pclGetRequete(false);
    IProjet* piProjet = piGetProjetCourant();
    // A query that is not graphical, or the lack of a project, gives an empty list and success;
    // only a missing query is a failure.
    if (!pclRequete || !pclRequete->bEstGraphique() || !piProjet)
        return pclRequete != nullptr;

    for (const CFicSrc* pclFichier : pclRequete->tabGetFichiersSource())
    {
        const CTString& sNom = pclFichier->sGetNom();
        if (piProjet->typeDe(sNom) == eTypeElement::Requete)
            tabDependances.push_back({sNom, eTypeElement::Requete, piProjet, piProjet->cheminDe(sNom)});
    }
    return true;
}

bool CContextPourDeplacementRequete::bFermeRequete()
{
    // Leaves the context empty, while the local reference keeps the query alive until its document
    // is closed.
    const TRef<CRequete> pclRequete = std::exchange(m_pclRequete, nullptr);
    if (pclRequete)
        return bFermeDocumentRequete(pclRequete->GetNom());
    const IProjet* piProjet = piGetProjetCourant();
    // With no query held, the project turns the path into a name; without a project there is
    // nothing to close.
    return !piProjet || bFermeDocumentRequete(piProjet->nomDe(sGetPremierTexte()));
}

bool CContextPourDeplacementRequete::bAppliqueChemin(TextView sChemin, bool bSauve)
{
    // Set first, since pclGetRequete loads from this path when no query is held.
    SetPremierTexte(sChemin);
    if (!pclGetRequete(true))
        return false;
    const TRef<CRequete> pclRequete = std::exchange(m_pclRequete, nullptr);
    return !bSauve || sChemin.empty() || bSauveRequeteParDocument(*pclRequete);
}
