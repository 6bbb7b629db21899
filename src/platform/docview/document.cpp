/*
 * Keeps a document's path, title, modified flag and the list of frames that show it. A successful
 * save runs from DoFileSave through DoSave and OnSaveDocument to SetPathName, whose call of
 * SetTitle refreshes the frames. A close goes from OnFileClose through SaveModified to
 * OnCloseDocument, which hands first the frames and then the document to Application::retire.
 */
#include "platform/docview/document.h"

#include "platform/docview/application.h"
#include "platform/docview/document_template.h"
#include "platform/docview/frame.h"
#include "platform/docview/ownership.h"
#include "platform/docview/view.h"

namespace docview
{

// Watch holds a weak_ptr to this token, so dropping it at close turns watches null while the
// object still exists.
Document::Document() : m_whileOpen(std::make_shared<char>())
{
    onCommand(commands::FileClose, [this] { OnFileClose(); });
    onCommand(commands::FileSave, [this] { DoFileSave(); });
    onCommand(commands::FileSaveAs, [this] { OnFileSaveAs(); });
}

Document::~Document() = default;

std::vector<Frame*> Document::frames() const
{
    return borrowAll(m_frames);
}

std::vector<View*> Document::views() const
{
    std::vector<View*> views;
    for (const auto& frame : m_frames)
        views.push_back(&frame->view());
    return views;
}

View* Document::firstView() const
{
    return m_frames.empty() ? nullptr : &m_frames.front()->view();
}

View* Document::activeView() const
{
    const Application& application = Application::instance();
    return application.activeDocument() == this ? application.activeView() : nullptr;
}

void Document::SetTitle(TextView title)
{
    m_title = title;
    UpdateFrameCounts();
}

void Document::SetPathName(TextView path, bool addToRecentFiles)
{
    storePathName(path);
    if (addToRecentFiles)
        Application::instance().addRecentFile(m_pathName);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the title;
    // "/a/b.txt" gives "b.txt".
    SetTitle(m_pathName.substr(m_pathName.rfind(u'/') + 1));
}

void Document::UpdateFrameCounts()
{
    int rank = 0;
    for (const auto& frame : m_frames)
    {
        // A single frame gets 0, two get 1 and 2; the number is set first because the title is
        // built from it.
        frame->m_windowNumber = m_frames.size() > 1 ? ++rank : 0;
        frame->OnUpdateFrameTitle();
    }
}

bool Document::OnNewDocument()
{
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

// A kind of document that has files overrides these two.
bool Document::OnOpenDocument(TextView)
{
    return false;
}

bool Document::OnSaveDocument(TextView)
{
    return false;
}

bool Document::DoSave(TextView path, bool replace)
{
    if (path.empty() || !OnSaveDocument(path))
        return false;
    if (replace)
    {
        SetPathName(path, hasViews());
        SetModifiedFlag(false);
    }
    return true;
}

bool Document::DoFileSave()
{
    // A copy, because DoSave takes a view and m_pathName is written before it returns.
    return DoSave(Text(m_pathName), true);
}

bool Document::SaveModified()
{
    return !IsModified() || DoFileSave();
}

void Document::OnCloseDocument()
{
    if (m_closed)
        return;
    // Set before the frames go, so that a nested call returns at the top.
    m_closed = true;
    m_whileOpen.reset();

    while (!m_frames.empty())
        removeFrame(*m_frames.back());
    if (m_template)
        m_template->removeDocument(*this);
}

bool Document::CanCloseFrame(Frame&)
{
    return m_frames.size() > 1 || SaveModified();
}

void Document::OnFileClose()
{
    // An override of SaveModified may itself close the document, so m_closed is read after it.
    if (SaveModified() && !m_closed)
        OnCloseDocument();
}

void Document::OnFileSaveAs()
{
    DoSave({}, true);
}

const gui::Menu* Document::GetDefaultMenu()
{
    return m_template ? m_template->sharedMenu() : nullptr;
}

void Document::removeFrame(Frame& frame)
{
    Application::instance().retire(takeOut(m_frames, frame));
}

}  // namespace docview
