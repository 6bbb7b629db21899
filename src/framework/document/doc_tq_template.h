#pragma once

#include "framework/document/document_objet_tq.h"
#include "platform/docview/document_template.h"

// The name, cleaned, with its final number raised until it is free: "Client", "Client1", "Client2"...
CTString sPremierNomLibre(TextView sSouhaite, const std::function<bool(TextView)>& fnEstPris);

// Opens the elements of one type into documents, one document for each element, and names new ones.
// Its document factory must make a CDocumentObjetTQ.
class CDocTQTemplate : public docview::DocumentTemplate
{
public:
    CDocTQTemplate(docview::DocumentKind stGenre, docview::Factories stFabriques, std::uint32_t dwTypeElement);
    ~CDocTQTemplate() override;

    std::uint32_t nGetTypeElement() const { return m_dwTypeElement; }

    // Opening. Each answers null on failure, and otherwise a document that the template owns.

    docview::Confidence MatchDocType(TextView sChemin) const override;
    CDocumentObjetTQ* OpenDocumentFile(TextView sChemin, bool bVisible) override;

    // An empty path makes a new element. Version 0 is the working one.
    virtual CDocumentObjetTQ* pclOuvreFichierObjet(TextView sChemin, int nVersion, bool bVisible,
                                                   bool bLectureEcriture);

    // Reuses the document that is open.
    CDocumentObjetTQ* OuvreParNomLogique(TextView sNom, bool bActive, bool bLectureEcriture);

    // Open documents. Those that show an older version are not found by name or by path.

    std::vector<CDocumentObjetTQ*> tabGetDocuments() const;
    CDocumentObjetTQ* pclChercheDocument(TextView sNom) const;
    CDocumentObjetTQ* pclChercheDocumentChemin(TextView sChemin) const;
    CDocumentObjetTQ* pclActiveDocument(TextView sNom);

    // False when it is not open, or the save fails. bDemande makes it a Save As.
    bool bSauveDocument(TextView sNom, bool bDemande);

    // A document read again from its file says nothing of a holder that the one it replaces has shown already.
    void RetientVerrouSignale(TextView sChemin, const stEtatVerrou& stVerrou);
    void OublieVerrouSignale() { m_stVerrouSignale.reset(); }
    bool bVerrouDejaSignale(TextView sChemin, const stEtatVerrou& stVerrou) const;

    // Names

    // The base of default names, in place of the name of the kind of document.
    void EnregistrePrefixeNom(IdTexte ePrefixe);

    // The name, or the default one, with its final number raised until no element and no document has it.
    CTString GenereNomNouveauDocument(TextView sSouhaite = {}) const;

    // The first default name that is free in the project (null: the current one) and, if given, in the registry.
    CTString GenereNomProjet(const IProjet* piProjet, const CManipObjetTQ* pclManip = nullptr) const;

    void SetDefaultTitle(docview::Document& clDocument) override;

    // Loaded on first use.
    const gui::Menu* sharedMenu() override;

protected:
    // An empty document, with a frame that is not shown yet when one is asked for.
    CDocumentObjetTQ& clCreeDocument(bool bAvecCadre);

    // The last step of an open that went well so far. Answers the document; or, when it was replaced meanwhile, the one
    // that replaced it; or null, having closed it.
    CDocumentObjetTQ* pclTermineOuverture(CDocumentObjetTQ& clDocument, bool bVisible);

    // The initial update of the document's frame, if it has one.
    void AfficheDocument(CDocumentObjetTQ& clDocument, bool bVisible);

private:
    CTString sPremierNomParDefaut() const;
    bool bNomPris(TextView sNom, const IProjet* piProjet) const;

    std::uint32_t m_dwTypeElement;
    std::unique_ptr<gui::Menu> m_pclMenuPartage;
    std::optional<std::pair<CTString, stEtatVerrou>> m_stVerrouSignale;  // the file, and who held it
};
