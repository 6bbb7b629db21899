#pragma once

#include "editor/document/doc_requete.h"
#include "platform/docview/application.h"

// The document of a query, for the time of one operation: the one that is open, or else one that is opened unseen and
// that closes, without saving, when this object goes.
class CDocumentEmprunte
{
public:
    // By name; the path serves for a query that is neither open nor in the project.
    explicit CDocumentEmprunte(TextView sNom, IProjet* piProjet = nullptr, TextView sChemin = {});
    CDocumentEmprunte(const CDocumentEmprunte&) = delete;
    CDocumentEmprunte& operator=(const CDocumentEmprunte&) = delete;
    ~CDocumentEmprunte();

    // False when it could not be opened, or has closed since.
    explicit operator bool() const { return static_cast<bool>(m_clDocument); }
    CDocRequete& operator*() const { return *m_clDocument.get(); }
    CDocRequete* operator->() const { return m_clDocument.get(); }

    bool bEtaitOuvert() const { return m_bEtaitOuvert; }
    void LaisseOuvert() { m_bAFermer = false; }

    // The query has changed: a document of the user's shows it, any other is saved. False when that fails.
    bool bValideModification();

private:
    docview::Application::DeletionGuard m_clGarde;
    docview::Watch<CDocRequete> m_clDocument;
    bool m_bEtaitOuvert;
    bool m_bAFermer;
};
