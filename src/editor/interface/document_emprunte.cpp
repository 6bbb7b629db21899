/*
 * Lends the document of a query to one operation. The constructor looks for an open document by
 * name, then by path, and otherwise opens one unseen. The destructor closes only what was opened
 * here, unless LaisseOuvert was called.
 */
#include "editor/interface/document_emprunte.h"

#include "contract/projet/projet.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/template_requete.h"
#include "lib/hote.h"
#include "model/chargement.h"

namespace
{

CDocRequete* pclOuvreSansMontrer(TextView sNom, IProjet* piProjet, TextView sChemin)
{
    // Starts from the options in force and replaces just the project. The COptionsOuverture object
    // must stay in scope until the document is opened.
    stOptionsOuverture stOptions = COptionsOuverture::stEnCours();
    stOptions.piProjet = piProjet ? piProjet : piGetProjetCourant();
    const COptionsOuverture clOptions(stOptions);

    // An embedded query has no path, and is only known to the registry.
    const CObjetTQ* pclObjet = sNom.empty() ? nullptr : clGetManipRequete().pclChercheObjet(sNom);
    if (pclObjet && pclObjet->bEstIntegre())
        return clGetTemplateRequete().pclOuvreDocumentNom(sNom, false, true);

    // A known query's own save path wins over sChemin; the project is asked only if the path is
    // still empty.
    Text sFichier = pclObjet ? pclObjet->pszGetCheminSauvegarde() : CTString(sChemin);
    if (sFichier.empty() && stOptions.piProjet)
        sFichier = stOptions.piProjet->cheminDe(sNom);
    return sFichier.empty() ? nullptr : clGetTemplateRequete().pclOuvreFichierObjet(sFichier, 0, false, true);
}

CDocRequete* pclChercheDocumentOuvert(TextView sNom, TextView sChemin)
{
    CDocRequete* pclDocument = clGetTemplateRequete().pclChercheRequete(sNom);
    return pclDocument ? pclDocument
                       : static_cast<CDocRequete*>(clGetTemplateRequete().pclChercheDocumentChemin(sChemin));
}

}  // namespace

// The flags are computed from m_clDocument, so the members must stay declared in this order.
CDocumentEmprunte::CDocumentEmprunte(TextView sNom, IProjet* piProjet, TextView sChemin)
    : m_clDocument(pclChercheDocumentOuvert(sNom, sChemin)), m_bEtaitOuvert(m_clDocument), m_bAFermer(!m_bEtaitOuvert)
{
    if (!m_bEtaitOuvert)
        m_clDocument = pclOuvreSansMontrer(sNom, piProjet, sChemin);
}

CDocumentEmprunte::~CDocumentEmprunte()
{
    // The watch is tested because the document may already have closed.
    if (m_bAFermer && m_clDocument)
        m_clDocument->FermeSansSauver();
}

bool CDocumentEmprunte::bValideModification()
{
    if (!m_clDocument)
        return false;
    m_clDocument->SetModifiedFlag();
    // A document opened here has no user to save it later, so it is saved now; one that was open
    // is just refreshed and stays marked as modified.
    if (!m_bEtaitOuvert)
        return m_clDocument->DoFileSave();
    m_clDocument->MiseAJour({.bNettoie = true});
    return true;
}
