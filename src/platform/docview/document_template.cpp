/*
 * Builds documents, frames and views from the factories, links them to one another and owns the
 * documents until they close. The application knows a template by a bare pointer, from its
 * constructor to its destructor. A closing document comes back through removeDocument, which
 * passes its ownership to Application::retire.
 */
#include "platform/docview/document_template.h"

#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/frame.h"
#include "platform/docview/ownership.h"
#include "platform/docview/view.h"

namespace docview
{

DocumentTemplate::DocumentTemplate(DocumentKind kind, Factories factories)
    : m_kind(std::move(kind)), m_factories(std::move(factories))
{
    Application::instance().m_templates.push_back(this);
}

DocumentTemplate::~DocumentTemplate()
{
    DocumentTemplate::CloseAllDocuments();

    Application& application = Application::instance();
    // Closing merely retires the documents; this deletes them while the template that they point
    // to still exists.
    application.deleteClosedNow();
    std::erase(application.m_templates, this);
}

std::vector<Document*> DocumentTemplate::documents() const
{
    return borrowAll(m_documents);
}

Document* DocumentTemplate::findDocument(TextView path) const
{
    const auto found = std::ranges::find(m_documents, path, &Document::pathName);
    // A new document has an empty path too, so without this test an empty search could match it.
    return path.empty() || found == m_documents.end() ? nullptr : found->get();
}

Document& DocumentTemplate::CreateNewDocument()
{
    Document& document = *m_documents.emplace_back(m_factories.document());
    document.m_template = this;
    return document;
}

Frame& DocumentTemplate::CreateNewFrame(Document& document)
{
    std::unique_ptr<Frame> created = m_factories.frame();
    created->m_document = &document;
    created->m_view = m_factories.view();
    created->m_view->m_frame = created.get();

    // The frame is linked and listed before OnCreate runs, which may therefore use its document
    // and view.
    Frame& frame = *document.m_frames.emplace_back(std::move(created));
    frame.OnCreate();
    return frame;
}

void DocumentTemplate::InitialUpdateFrame(Frame& frame, bool makeVisible)
{
    frame.InitialUpdateFrame(makeVisible);
}

Confidence DocumentTemplate::MatchDocType(TextView path) const
{
    if (findDocument(path))
        return Confidence::yesAlreadyOpen;

    const std::size_t dot = path.rfind(u'.');
    // The npos test comes first because substr(npos) would throw; "a.b.TXT" is judged by ".TXT".
    const bool sameExtension = dot != TextView::npos && os::equal(path.substr(dot), m_kind.extension, os::Ignore::Case);
    return sameExtension ? Confidence::yesAttemptNative : Confidence::noAttempt;
}

void DocumentTemplate::SetDefaultTitle(Document& document)
{
    // The count is read but not raised: while it is 0, repeated calls all give number 1.
    document.SetTitle(m_kind.documentName + os::toText(m_untitledCount + 1));
}

void DocumentTemplate::CloseAllDocuments()
{
    // Closing one document may close others in the copied list; the guard keeps those pointers
    // valid for isClosed.
    const Application::DeletionGuard guard;
    for (Document* document : documents())
    {
        if (!document->isClosed())
            document->OnCloseDocument();
    }
}

void DocumentTemplate::removeDocument(Document& document)
{
    Application::instance().retire(takeOut(m_documents, document));
}

}  // namespace docview
