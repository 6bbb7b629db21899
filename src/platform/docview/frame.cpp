/*
 * Links a view's tab to the rest: showing and activation go to the application, closing goes to
 * the document, and commands go to the view before the frame's own handlers. The title is built
 * from the document's title and the frame's number, which UpdateFrameCounts sets.
 */
#include "platform/docview/frame.h"

#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/view.h"

namespace docview
{

Frame::Frame() = default;
Frame::~Frame() = default;

gui::Window* Frame::window() const
{
    return m_view->window();
}

void Frame::InitialUpdateFrame(bool makeVisible)
{
    m_document->UpdateFrameCounts();
    if (makeVisible)
        ActivateFrame();
}

void Frame::show()
{
    Application::instance().show(*this);
}

void Frame::ActivateFrame()
{
    show();
    // Showing a frame for the first time runs the view's OnInitialUpdate, which may close the
    // frame.
    if (!m_closed)
        Application::instance().activate(this);
}

bool Frame::requestClose()
{
    // Holds off deletion, so that this frame and its document can still be used after the calls
    // below retire them.
    const Application::DeletionGuard guard;
    if (!m_closed && !m_document->CanCloseFrame(*this))
        return false;
    // CanCloseFrame may have closed the frame meanwhile; that counts as success, and removing it
    // twice would fail in takeOut.
    if (m_closed)
        return true;

    if (m_document->m_frames.size() == 1)
    {
        m_document->OnCloseDocument();
        return true;
    }
    m_document->PreCloseFrame(*this);
    m_document->removeFrame(*this);
    // Runs after the removal: when 2 of 1, 2, 3 closes, 3 becomes 2, and a last remaining frame
    // loses its number.
    m_document->UpdateFrameCounts();
    return true;
}

void Frame::OnUpdateFrameTitle()
{
    Text title = m_document->title();
    if (m_windowNumber > 0)
        title += u":" + os::toText(m_windowNumber);
    setTitle(title, m_document->pathName());
}

Text Frame::commandTip(CommandId id)
{
    return m_document->commandTip(id).value_or(Text());
}

bool Frame::OnCmdMsg(const Command& command)
{
    return m_view->OnCmdMsg(command) || CommandTarget::OnCmdMsg(command);
}

std::optional<CommandState> Frame::commandState(CommandId id)
{
    if (auto state = m_view->commandState(id))
        return state;
    return CommandTarget::commandState(id);
}

void Frame::OnMDIActivate(bool activate, Frame* other)
{
    View* otherView = other ? &other->view() : nullptr;
    if (activate)
        m_view->OnActivateView(true, m_view.get(), otherView);
    else
        m_view->OnActivateView(false, otherView, m_view.get());
}

void Frame::setTitle(TextView title, TextView toolTip)
{
    if (title == m_title && toolTip == m_toolTip)
        return;
    m_title = title;
    m_toolTip = toolTip;

    Workspace* workspace = Application::instance().m_workspace;
    // Before the frame is shown, the new title is just stored.
    if (workspace && m_shown)
        workspace->frameTitleChanged(*this);
}

}  // namespace docview
