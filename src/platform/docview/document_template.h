#pragma once

#include "platform/os/text.h"

#include <functional>
#include <memory>
#include <vector>

namespace gui
{
struct Menu;
}

namespace docview
{

class Document;
class Frame;
class View;

// How a kind of document is named and filed.
struct DocumentKind
{
    int resourceId = 0;  // of its menu bar; 0 for none
    Text documentName;   // the base of default titles
    Text newFileName;    // its name in the "new" list
    Text filterName;     // its line in a file dialog
    Text extension;      // with its dot
};

struct Factories
{
    std::function<std::unique_ptr<Document>()> document;
    std::function<std::unique_ptr<Frame>()> frame;
    std::function<std::unique_ptr<View>()> view;

    template <class D, class F, class V>
    static Factories of()
    {
        return {[] { return std::make_unique<D>(); }, [] { return std::make_unique<F>(); },
                [] { return std::make_unique<V>(); }};
    }
};

// How sure a template is that a file is one of its own, in rising order.
enum class Confidence
{
    noAttempt,
    maybeAttemptNative,
    yesAttemptNative,
    yesAlreadyOpen,
};

// Makes and owns the documents of one kind. It is known to the application for as long as it lives.
class DocumentTemplate
{
public:
    DocumentTemplate(DocumentKind kind, Factories factories);
    DocumentTemplate(const DocumentTemplate&) = delete;
    DocumentTemplate& operator=(const DocumentTemplate&) = delete;

    // Closes what is still open without saving it, and deletes it at once: the code may be unloaded next.
    virtual ~DocumentTemplate();

    const DocumentKind& kind() const { return m_kind; }

    // The open documents, oldest first. A copy: documents may be closed while it is walked.
    std::vector<Document*> documents() const;
    Document* findDocument(TextView path) const;

    // An empty document, already listed. To give it up, call its OnCloseDocument.
    Document& CreateNewDocument();

    // A frame with its view, not shown yet.
    Frame& CreateNewFrame(Document& document);

    virtual void InitialUpdateFrame(Frame& frame, bool makeVisible);
    virtual Confidence MatchDocType(TextView path) const;

    // An empty path makes a new document. Null on failure, which the document has reported.
    virtual Document* OpenDocumentFile(TextView path, bool makeVisible) = 0;

    virtual void SetDefaultTitle(Document& document);

    // Closes every document, with no question.
    virtual void CloseAllDocuments();

    // The menu bar of its documents; null when there is none.
    virtual const gui::Menu* sharedMenu() { return nullptr; }

protected:
    int untitledCount() const { return m_untitledCount; }
    void setUntitledCount(int count) { m_untitledCount = count; }

private:
    friend class Document;

    void removeDocument(Document& document);

    DocumentKind m_kind;
    Factories m_factories;
    std::vector<std::unique_ptr<Document>> m_documents;
    int m_untitledCount = 0;
};

}  // namespace docview
