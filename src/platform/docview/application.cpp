/*
 * Keeps the shown frames, the active one and the closed documents and frames that await deletion,
 * and passes commands and file openings to whichever object accepts them. Closing takes two steps:
 * retire() takes ownership and, for a frame, detaches it at once, while the memory goes later
 * through deleteClosed(). A DeletionGuard on the stack holds back that second step, so code that
 * runs handlers or asks questions can go on using its pointers. The workspace is optional and is
 * notified only when there is one.
 */
#include "platform/docview/application.h"

#include "platform/docview/document.h"
#include "platform/docview/document_template.h"
#include "platform/docview/frame.h"
#include "platform/docview/view.h"

#include <algorithm>
#include <utility>

namespace docview
{

namespace
{

constexpr std::size_t maxRecentFiles = 10;

}  // namespace

Application::Application() = default;
Application::~Application() = default;

Application& Application::instance()
{
    static Application application;
    return application;
}

std::vector<Document*> Application::documents() const
{
    std::vector<Document*> all;
    for (const DocumentTemplate* documentTemplate : m_templates)
        std::ranges::copy(documentTemplate->documents(), std::back_inserter(all));
    return all;
}

Document* Application::openDocumentFile(TextView path)
{
    DocumentTemplate* best = nullptr;
    Confidence bestConfidence = Confidence::noAttempt;
    for (DocumentTemplate* candidate : m_templates)
    {
        const Confidence confidence = candidate->MatchDocType(path);
        // Strictly greater: on a tie the template listed first wins, and one that answers
        // noAttempt is never chosen.
        if (confidence > bestConfidence)
        {
            best = candidate;
            bestConfidence = confidence;
        }
    }

    const DeletionGuard guard;
    return best ? best->OpenDocumentFile(path, true) : nullptr;
}

bool Application::saveAndCloseAll()
{
    const DeletionGuard guard;
    Frame* const active = m_activeFrame;
    // A document already closed counts as agreeing. The first refusal ends the round, so those
    // after it are not asked.
    const auto answers = [](Document* document) { return document->isClosed() || document->askBeforeClosing(); };
    if (!std::ranges::all_of(documents(), answers))
    {
        // A question brings its document in front; the user goes back to where he was.
        if (active && std::ranges::find(m_frames, active) != m_frames.end())
            active->ActivateFrame();
        return false;
    }
    // Listed afresh, since the questions may have changed which documents exist. This copy stays
    // fixed while documents close, and the guard keeps the retired ones readable for the last
    // check.
    const std::vector<Document*> asked = documents();
    for (Document* document : asked)
    {
        if (!document->isClosed())
            document->closeAsAnswered();
    }
    return std::ranges::all_of(asked, &Document::isClosed);
}

View* Application::activeView() const
{
    return m_activeFrame ? &m_activeFrame->view() : nullptr;
}

Document* Application::activeDocument() const
{
    return m_activeFrame ? &m_activeFrame->document() : nullptr;
}

void Application::addCommandTarget(CommandTarget& target)
{
    m_targets.push_back(&target);
}

void Application::removeCommandTarget(CommandTarget& target)
{
    std::erase(m_targets, &target);
}

bool Application::sendCommand(const Command& command)
{
    const DeletionGuard guard;
    if (m_activeFrame && m_activeFrame->OnCmdMsg(command))
        return true;

    // By index: a handler may add or remove targets.
    for (std::size_t index = 0; index < m_targets.size(); ++index)
    {
        if (m_targets[index]->OnCmdMsg(command))
            return true;
    }
    return false;
}

bool Application::runCommand(CommandId id)
{
    return commandState(id).enabled && sendCommand({.id = id});
}

CommandState Application::commandState(CommandId id)
{
    std::optional<CommandState> state = m_activeFrame ? m_activeFrame->commandState(id) : std::nullopt;
    // The first target that knows the id decides, even when it answers that the command is
    // disabled.
    for (auto target = m_targets.begin(); !state && target != m_targets.end(); ++target)
        state = (*target)->commandState(id);
    if (state)
        return *state;

    CommandState unknown;
    unknown.enabled = false;
    return unknown;
}

void Application::addRecentFile(TextView path)
{
    Text added(path);
    // Taken out first, so that a path used again moves to the front instead of appearing twice. A
    // call adds at most one entry, so dropping one is enough to return from eleven to ten.
    std::erase(m_recentFiles, added);
    m_recentFiles.insert(m_recentFiles.begin(), std::move(added));
    if (m_recentFiles.size() > maxRecentFiles)
        m_recentFiles.pop_back();
}

void Application::deleteClosed()
{
    if (m_guards == 0)
        deleteClosedNow();
}

void Application::deleteClosedNow()
{
    // A destructor may close more. Frames go first: their views may still look at the document.
    while (!m_closedFrames.empty() || !m_closedDocuments.empty())
    {
        // The members are emptied before anything is destroyed: what a destructor retires lands in
        // fresh vectors, which the next turn of the loop takes up. Locals die in reverse order of
        // declaration, so frames must stay declared after documents.
        const auto documents = std::exchange(m_closedDocuments, {});
        const auto frames = std::exchange(m_closedFrames, {});
    }
}

void Application::show(Frame& frame)
{
    if (frame.m_shown || frame.m_closed)
        return;
    // Set before the calls below, so that a nested show() of the same frame returns at once.
    frame.m_shown = true;
    m_frames.push_back(&frame);
    frame.OnUpdateFrameTitle();
    if (m_workspace)
        m_workspace->frameShown(frame);
    frame.view().OnInitialUpdate();
}

void Application::activate(Frame* frame)
{
    if (frame == m_activeFrame)
        return;
    Frame* previous = std::exchange(m_activeFrame, frame);
    if (frame)
    {
        std::erase(m_frames, frame);
        m_frames.insert(m_frames.begin(), frame);
    }

    if (previous)
        previous->OnMDIActivate(false, frame);
    if (m_workspace)
        m_workspace->frameActivated(m_activeFrame);
    // A callback above may have activated another frame. If A gives way to B and A's handler
    // activates C, the nested call has already told B that it is inactive, so B must not be told
    // now that it is active.
    if (frame && frame == m_activeFrame)
        frame->OnMDIActivate(true, previous);
}

void Application::retire(std::unique_ptr<Frame> closed)
{
    Frame& frame = *m_closedFrames.emplace_back(std::move(closed));
    frame.m_closed = true;
    // Out of the list before a successor is sought, or the frame could be chosen to follow itself.
    std::erase(m_frames, &frame);
    if (m_activeFrame == &frame)
    {
        // Another frame of a document that is closing must not come to the front on its way out.
        const auto next = std::ranges::find_if(m_frames, [](Frame* other) { return !other->document().isClosed(); });
        activate(next == m_frames.end() ? nullptr : *next);
    }

    frame.OnDestroy();
    frame.view().OnDestroy();
    if (!m_workspace)
        return;
    // A frame that was never shown was not announced to the workspace, so its closing is not
    // either.
    if (frame.m_shown)
        m_workspace->frameClosed(frame);
    m_workspace->deletionPending();
}

void Application::retire(std::unique_ptr<Document> document)
{
    m_closedDocuments.push_back(std::move(document));
    if (m_workspace)
        m_workspace->deletionPending();
}

Application::DeletionGuard::DeletionGuard()
{
    ++instance().m_guards;
}

Application::DeletionGuard::~DeletionGuard()
{
    // A request that came while the guard lived has been turned down: ask again.
    Application& application = instance();
    // Guards nest: with two alive, the inner one lowers the count to 1 and stays silent, and the
    // outer one asks.
    const bool pending = !application.m_closedFrames.empty() || !application.m_closedDocuments.empty();
    if (--application.m_guards == 0 && pending && application.m_workspace)
        application.m_workspace->deletionPending();
}

}  // namespace docview
