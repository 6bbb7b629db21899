// Opening, reading and saving one query for another module.

#include "editor/interface/editeur_interface.h"

#include "editor/diagram/postit_requete.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/template_requete.h"
#include "editor/interface/document_emprunte.h"
#include "editor/interface/face_requete.h"
#include "framework/element/lecture_fichier.h"
#include "lib/buffer/buffer.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "model/chargement.h"
#include "platform/docview/frame.h"
#include "platform/docview/view.h"

namespace
{

constexpr int nVERSION_INTERFACE = 3;

// An embedded query goes back to its owner's stream afterwards.
bool bEcritCopieIntegree(CRequete& clRequete, TextView sChemin)
{
    // An empty optional means the detach or save failed, while a null stream inside it means there
    // is nothing to write back and the copy is complete. The file is closed before the query goes
    // to the stream, so a failed close stops the sequence there.
    const std::optional<TRef<IXStream>> piFlux = clRequete.piDetacheEtSauve(nullptr, sChemin);
    return piFlux && clRequete.bFermeFichier() && (!*piFlux || clRequete.bSauveDansFichier(*piFlux, {}));
}

}  // namespace

int CEditeurRequeteInterface::nGetVersionInterface() const
{
    return nVERSION_INTERFACE;
}

bool CEditeurRequeteInterface::bOuvreRequete(TextView sNom)
{
    return bOuvreRequeteEx(sNom, true);
}

bool CEditeurRequeteInterface::bOuvreRequeteEx(TextView sNom, bool bLectureEcriture)
{
    return m_clTemplate.pclGetDocumentNom(sNom, true, bLectureEcriture) != nullptr;
}

// An empty path is refused before the template is asked to open anything.
bool CEditeurRequeteInterface::bOuvreRequeteChemin(TextView sChemin)
{
    return !sChemin.empty() && m_clTemplate.OpenDocumentFile(sChemin, true);
}

// The element is found by its logical name and opened for reading and writing, since bOuvreRequete
// passes true.
bool CEditeurRequeteInterface::bOuvreRequeteElement(const IEdObjet& iElement)
{
    return bOuvreRequete(iElement.pszGetNomLogique());
}

bool CEditeurRequeteInterface::OuvreRequeteProjet(IProjet* piProjet, TextView sChemin, bool bVisible,
                                                  bool bLectureEcriture)
{
    // When the template already has a document for this path, bLectureEcriture plays no part and
    // only bVisible is passed on.
    if (m_clTemplate.pclChercheDocumentChemin(sChemin))
        return m_clTemplate.OpenDocumentFile(sChemin, bVisible) != nullptr;

    const COptionsOuverture clOptions({.piProjet = piProjet});
    m_clTemplate.pclOuvreFichierObjet(sChemin, 0, bVisible, bLectureEcriture);
    return false;
}

docview::Document* CEditeurRequeteInterface::pclOuvreDocumentIRequete(IRequete& iRequete,
                                                                      docview::Document* pclProprietaire)
{
    // This must be read before the next call opens the document, because afterwards the search
    // could no longer tell a new document from one that was there before.
    const bool bEtaitOuvert = m_clTemplate.pclChercheRequete(iRequete.pszGetNom()) != nullptr;
    CDocRequete* pclDocument = m_clTemplate.pclOuvreDepuisArbre(iRequete.clGetRequete(), true);
    // Only a newly opened document is attached to the caller's owner; one that was already open
    // keeps the owner it had.
    if (pclDocument && !bEtaitOuvert)
        pclDocument->SetElementProjet(pclProprietaire);
    return pclDocument;
}

void CEditeurRequeteInterface::FermeFenetre(docview::View& clVue)
{
    // The view may have no frame, in which case nothing happens. Otherwise the frame is asked to
    // close.
    if (docview::Frame* pclCadre = clVue.frame())
        pclCadre->requestClose();
}

eEtatDocumentRequete CEditeurRequeteInterface::eEtatDocument(IRequete& iRequete)
{
    // The lookup is by name, so a query that is loaded but has no document under that name is
    // reported as closed.
    const CDocRequete* pclDocument = m_clTemplate.pclChercheRequete(iRequete.pszGetNom());
    if (!pclDocument)
        return eEtatDocumentRequete::Ferme;
    return pclDocument->IsModified() ? eEtatDocumentRequete::Modifie : eEtatDocumentRequete::Ouvert;
}

bool CEditeurRequeteInterface::bExecuteCommandeElement(TextView sNom, TextView sChemin)
{
    const CDocumentEmprunte clDocument(sNom, nullptr, sChemin);
    return clDocument && clDocument->OnCmdMsg({.id = eCommandeDocument::Redeclarer});
}

// This and piGetIRequeteChemin share one loader: here the name is given and the path left empty,
// there the reverse.
TRef<IRequete> CEditeurRequeteInterface::piGetIRequete(TextView sNom, bool bLectureEcriture)
{
    return piChargeIRequete(nullptr, sNom, {}, bLectureEcriture);
}

TRef<IRequete> CEditeurRequeteInterface::piGetIRequeteChemin(TextView sChemin, bool bLectureEcriture)
{
    return piChargeIRequete(nullptr, {}, sChemin, bLectureEcriture);
}

// The image is sought in two steps: from the loaded query, in the reports product only, then from
// the file at sChemin. An empty vector means that neither gave one.
std::vector<std::uint8_t> CEditeurRequeteInterface::tabGetImageApercu(TextView sNom, TextView sChemin)
{
    // The samples of the end-user reports product have no file.
    const TRef<CRequete> pclRequete =
        bEstProduitRapports() ? pclChargeRequete(nullptr, sNom, sChemin, {.bSansModele = true, .bSansFichier = true})
                              : nullptr;
    TRef<CTQBuffer> pclImage = pclRequete ? pclRequete->pclGetImageApercu() : nullptr;
    if (!pclImage)
        pclImage = pclLitImageApercuFichier(sChemin);
    if (!pclImage)
        return {};
    // The bytes are copied into the vector, so the caller's result does not depend on the buffer
    // released on return.
    return {pclImage->tabGetDonnees().begin(), pclImage->tabGetDonnees().end()};
}

IElementListe* CEditeurRequeteInterface::pclGetPostIt()
{
    return pclGetPostItEditeur();
}

bool CEditeurRequeteInterface::bAAvertissement(IRequete& iRequete)
{
    return !pszGetAvertissement(iRequete).empty();
}

Text CEditeurRequeteInterface::pszGetAvertissement(IRequete& iRequete)
{
    return iRequete.clGetRequete().sGetAvertissement();
}

Text CEditeurRequeteInterface::GetTexteSQL(IRequete& iRequete)
{
    return iRequete.GetSQL(ePresentationSQL::UneLigne);
}

// The project is taken from the global analysis the face works with, and bSynchroniseIRequete
// relies on it to borrow the right document.
IProjet* CEditeurRequeteInterface::piGetProjetIRequete(IRequete& iRequete)
{
    return iRequete.clGetGlobalAnalyse().piGetProjet();
}

bool CEditeurRequeteInterface::bSauveRequeteChemin(TextView sChemin)
{
    return m_clTemplate.bEnregistreEtFerme(sChemin);
}

bool CEditeurRequeteInterface::bSauveSQLIRequete(IRequete& iRequete)
{
    return iRequete.clGetRequete().bSauveSQLElement();
}

bool CEditeurRequeteInterface::bEcritFormeSQLIRequete(IRequete& iRequete, CTQBuffer& clBuffer)
{
    // Whatever the caller left in the buffer is released before the SQL form is written.
    clBuffer.Libere();
    return iRequete.clGetRequete().bEcritFormeSQL(clBuffer);
}

// A query with its own file is saved through a borrowed document and then copied if another path
// is asked for. An embedded query has no such file, so it is saved through its open document or
// directly.
bool CEditeurRequeteInterface::bSauveIRequete(IRequete& iRequete, TextView sChemin)
{
    CRequete& clRequete = iRequete.clGetRequete();
    if (!clRequete.bEstIntegre())
    {
        const CDocumentEmprunte clDocument(clRequete.GetNom(), piGetProjetRequete(&clRequete));
        if (!clDocument || !clDocument->bEstModifiable())
            return false;
        clDocument->MiseAJour();
        // The copy comes after the save so that it holds the new content. An empty sChemin, or one
        // equal to the query's physical name, needs no copy and the save alone decides the result.
        return clDocument->DoFileSave() && (sChemin.empty() || bMemeChemin(sChemin, clRequete.pszGetNomPhysique()) ||
                                            bCopieFichier(sChemin, clRequete.pszGetNomPhysique()));
    }

    CDocRequete* pclDocument = m_clTemplate.pclChercheRequete(clRequete.GetNom());
    // The embedded query is made ready first, by its document if one is open, else by saving the
    // element itself. A failure here stops both the copy and the final save.
    if (!(pclDocument ? pclDocument->bPrepareSauvegarde() : clRequete.bSauveElement()))
        return false;
    if (!sChemin.empty())
        return bEcritCopieIntegree(clRequete, sChemin);
    return pclDocument ? pclDocument->DoFileSave() : clGetManipRequete().bSauveObjet(clRequete);
}
