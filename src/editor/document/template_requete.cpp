/*
 * Opens query documents by name, path or element, finds those that are already open, and closes
 * them. Most opening methods choose the access and visibility, then hand over to pclOuvre, which
 * creates the document, loads it, names it and shows it. An empty path goes to the creation wizard
 * instead, and pclGetDocumentNom relies on the base class. The constructor registers the template
 * in g_pclTemplate, so it must exist before clGetTemplateRequete is called, and it stays
 * registered while its destructor closes the documents.
 */
#include "editor/document/template_requete.h"

#include "analysis/global_analyse.h"
#include "contract/projet/projet.h"
#include "editor/diagram/frame_requete.h"
#include "editor/diagram/vue_requete.h"
#include "editor/document/options_ouverture.h"
#include "editor/document/projet_rapports.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/chargement.h"
#include "platform/gui/application.h"
#include "textes/document_requete.h"
#include "textes/module.h"

namespace
{

constexpr int nMENU_DOCUMENT = 214;

// Not owned: the constructor stores its own address here and the destructor puts null back. A
// second template would take the place of the first.
CDocTQTemplateRequete* g_pclTemplate = nullptr;

docview::DocumentKind stGenreRequete()
{
    const CTString sNom = sChargeChaine(eTexte::NomDocumentRequete);
    return {nMENU_DOCUMENT, sNom, sNom, sChargeChaine(eTexte::FiltreFichiersRequete), u".tqr"};
}

// The cast is unchecked. It holds because the factories given to the constructor make CDocRequete
// documents; null stays null.
CDocRequete* pclEnRequete(CDocumentObjetTQ* pclDocument)
{
    return static_cast<CDocRequete*>(pclDocument);
}

// In the end-user reports product, a query that cannot be written is one of its samples.
CDocRequete* pclSignaleExemple(CDocRequete* pclDocument, bool bEcriture)
{
    // A document without views brings no message, and the document is answered unchanged, null
    // included, so that callers can wrap an opening in this call.
    if (bEstProduitRapports() && pclDocument && !bEcriture && pclDocument->bAVues())
        gui::messageBox({.text = sChargeChaine(eTexte::RequeteExemple)});
    return pclDocument;
}

}  // namespace

CDocTQTemplateRequete::CDocTQTemplateRequete()
    : CDocTQTemplate(stGenreRequete(), docview::Factories::of<CDocRequete, CFrameRequete, CViewRequete>(),
                     static_cast<std::uint32_t>(eTypeElement::Requete))
{
    EnregistrePrefixeNom(eTexte::PrefixeNomRequete);
    g_pclTemplate = this;
}

// Closing a document may still call on the template.
CDocTQTemplateRequete::~CDocTQTemplateRequete()
{
    // Called here while this class is still whole: from the base destructor, the call would reach
    // the base version, which does not empty the analysis cache. The pointer is cleared
    // afterwards, or clGetTemplateRequete would throw for a document that is closing.
    CloseAllDocuments();
    g_pclTemplate = nullptr;
}

CDocTQTemplateRequete& clGetTemplateRequete()
{
    if (!g_pclTemplate)
        throw std::logic_error("the query template is used while the editor is not bound");
    return *g_pclTemplate;
}

CDocRequete* CDocTQTemplateRequete::pclChercheRequete(TextView sNom) const
{
    // Only version 0 counts. If the document found under this name holds version 3, say, the
    // answer is null, as if the query were not open. bARequete is tested before clGetRequete is
    // used.
    CDocRequete* pclDocument = pclEnRequete(pclChercheDocument(sNom));
    return pclDocument && pclDocument->bARequete() && pclDocument->clGetRequete().nGetVersion() == 0 ? pclDocument
                                                                                                     : nullptr;
}

std::vector<CDocRequete*> CDocTQTemplateRequete::tabGetRequetes() const
{
    std::vector<CDocRequete*> tabRequetes;
    for (CDocumentObjetTQ* pclDocument : tabGetDocuments())
    {
        // A document that has no object yet is left out, so callers can use the query of those
        // they receive.
        if (pclDocument->pclGetObjetTQ())
            tabRequetes.push_back(pclEnRequete(pclDocument));
    }
    return tabRequetes;
}

void CDocTQTemplateRequete::InitialUpdateFrame(docview::Frame& clCadre, bool bVisible)
{
    CDocTQTemplate::InitialUpdateFrame(clCadre, bVisible);
    if (bVisible)
        static_cast<CDocRequete&>(clCadre.document()).ApresAffichage();
}

void CDocTQTemplateRequete::SetDefaultTitle(docview::Document& clDocument)
{
    // The project comes from the options in force, which pclNouvelleRequeteIntegree replaces for
    // the length of its call.
    clDocument.SetTitle(GenereNomProjet(COptionsOuverture::stEnCours().piProjet, &clGetManipRequete()));
}

void CDocTQTemplateRequete::CloseAllDocuments()
{
    // The documents go first, since an open one still gives out its analysis through piGetAnalyse.
    CDocTQTemplate::CloseAllDocuments();
    clGetCacheAnalyses().LibereTout();
}

CDocRequete& CDocTQTemplateRequete::clCreeDocumentRequete(bool bAvecCadre)
{
    return static_cast<CDocRequete&>(clCreeDocument(bAvecCadre));
}

CDocRequete* CDocTQTemplateRequete::pclOuvreFichierObjet(TextView sChemin, int nVersion, bool bVisible,
                                                         bool bLectureEcriture)
{
    if (sChemin.empty())
        return pclNouvelleRequete(eGenreCreation::Independante, {}, bVisible);
    if (!bEstProduitRapports())
        return pclOuvre({}, sChemin, {bLectureEcriture, nVersion}, bVisible, bVisible);

    if (bVisible && !bVerifieProjetRapports(sChemin))
        return nullptr;
    // The access granted may be less than the access asked for. The same value opens the document
    // and decides on the message, so a refused write request opens the query for reading and says
    // why.
    const bool bEcriture = bEcriturePermiseRapports(sChemin, bLectureEcriture);
    return pclSignaleExemple(pclOuvre({}, sChemin, {bEcriture, nVersion}, bVisible, bVisible), bEcriture);
}

// Callers give a name or a path and leave the other empty. The document answered may differ from
// the one created here.
CDocRequete* CDocTQTemplateRequete::pclOuvre(TextView sNom, TextView sChemin, const stAccesElement& stAcces,
                                             bool bAvecCadre, bool bVisible)
{
    CDocRequete& clDocument = clCreeDocumentRequete(bAvecCadre);
    // The lambda limits the wait cursor to the load: it is gone before the document is closed or
    // shown.
    const bool bCharge = [&]
    {
        const gui::WaitCursor clAttente;
        return clDocument.bChargeObjet(sNom, sChemin, stAcces.nVersion, stAcces.bLectureEcriture);
    }();
    if (!bCharge)
    {
        clDocument.OnCloseDocument();
        return nullptr;
    }

    // Another version, or an element that was never written, is not given a path.
    if (stAcces.nVersion == 0 && !clDocument.clGetRequete().bEstNouveau())
    {
        // Naming the document clears its flag, which a recovery or a conversion may just have set.
        const bool bModifie = clDocument.IsModified();
        clDocument.SetPathName(sChemin.empty() ? clDocument.clGetRequete().pszGetNomPhysique() : CTString(sChemin),
                               bVisible);
        clDocument.SetModifiedFlag(bModifie);
    }

    CDocRequete* pclOuvert = pclEnRequete(pclTermineOuverture(clDocument, bVisible));
    // Another document, or null, is passed on as it is, and clDocument is not touched again.
    if (pclOuvert != &clDocument)
        return pclOuvert;
    // An element that was never written, such as one read from a group, exists nowhere until it is saved: closing
    // must ask. An embedded one goes back to the element that holds it.
    const CRequete& clRequete = clDocument.clGetRequete();
    if (clRequete.bEstNouveau() && !clRequete.bEstIntegre())
        clDocument.SetModifiedFlag();
    AfficheDocument(clDocument, bVisible);
    return pclOuvert;
}

CDocRequete* CDocTQTemplateRequete::pclOuvreDocumentNom(TextView sNom, bool bVisible, bool bLectureEcriture)
{
    // bVisible serves twice, so a hidden document has no frame here, whereas
    // pclOuvreDocumentElement asks for one in both cases.
    CDocRequete* pclDocument = pclOuvre(sNom, {}, {bLectureEcriture}, bVisible, bVisible);
    if (pclDocument)
        pclDocument->MarqueOuvertureInterface();
    return pclDocument;
}

CDocRequete* CDocTQTemplateRequete::pclGetDocumentNom(TextView sNom, bool bActive, bool bLectureEcriture)
{
    return pclEnRequete(OuvreParNomLogique(sNom, bActive, bLectureEcriture));
}

CDocRequete* CDocTQTemplateRequete::pclOuvreDocumentElement(TextView sChemin, int nVersion, bool bVisible,
                                                            bool bLectureEcriture)
{
    CDocRequete* pclDocument = pclOuvre({}, sChemin, {bLectureEcriture, nVersion}, true, bVisible);
    if (pclDocument)
        pclDocument->MarqueOuvertureInterface();
    return pclDocument;
}

CDocRequete* CDocTQTemplateRequete::pclOuvreDepuisArbre(const CRequete& clRequete, bool bActive)
{
    // An open document is brought forward with the access it already has; bActive and the
    // element's own access matter only for a new one.
    if (CDocumentObjetTQ* pclOuvert = pclActiveDocument(clRequete.GetNom()))
        return pclEnRequete(pclOuvert);
    const bool bEcriture = clRequete.bEstEnEcriture();
    return pclSignaleExemple(pclOuvreDocumentNom(clRequete.GetNom(), bActive, bEcriture), bEcriture);
}

bool CDocTQTemplateRequete::bEnregistreEtFerme(TextView sChemin)
{
    // Read before the opening below, after which the document would be found in both cases.
    const bool bEtaitOuvert = pclChercheDocumentChemin(sChemin) != nullptr;
    CDocRequete* pclDocument = sChemin.empty() ? nullptr : pclEnRequete(OpenDocumentFile(sChemin, false));
    if (!pclDocument)
        return false;

    const bool bSauve = pclDocument->DoSave(sChemin, true);
    // A document opened only for this save is closed even when the save fails; one that was open
    // before closes only on success.
    if (bSauve || !bEtaitOuvert)
        pclDocument->FermeSansSauver();
    return bSauve;
}

bool CDocTQTemplateRequete::bFermeDernierDocument()
{
    // The watch is emptied before the closing, so a second call answers false, and so does
    // bRouvreDerniereCreation until another creation finishes.
    CDocRequete* pclDocument = std::exchange(m_clDernierDocument, {}).get();
    if (pclDocument)
        pclDocument->FermeSansSauver();
    return pclDocument != nullptr;
}
