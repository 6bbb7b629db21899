#pragma once

#include "platform/docview/command.h"

namespace gui
{
class Window;
}

namespace docview
{

class Frame;

// Shows a document inside a frame, which owns it. Commands it does not handle go on to the document.
class View : public CommandTarget
{
public:
    // Both are null during construction, and for a view that no template made.
    Frame* frame() const { return m_frame; }
    Document* document() const;

    // The window that the main window puts in the frame's tab. The view owns it, or is it.
    virtual gui::Window* window() { return nullptr; }

    // The document is loaded and the view has just been given to the workspace.
    virtual void OnInitialUpdate() {}

    // Sent to both views when the active one changes; either pointer may be null.
    virtual void OnActivateView(bool /*activate*/, View* /*activated*/, View* /*deactivated*/) {}

    // The frame is closing. The view is deleted later: stop timers and let go of the document's objects here.
    virtual void OnDestroy() {}

    bool OnCmdMsg(const Command& command) override;
    std::optional<CommandState> commandState(CommandId id) override;

private:
    friend class DocumentTemplate;

    Frame* m_frame = nullptr;
};

}  // namespace docview
