#pragma once

#include "platform/docview/command.h"

#include <memory>

namespace gui
{
class Window;
}

namespace docview
{

class View;

enum class ShowState
{
    Normal = 1,
    Minimized = 2,
    Maximized = 3,
};

// Where a frame stands. A workspace made of tabs keeps it without using it.
struct Placement
{
    ShowState show = ShowState::Maximized;
    int minimizedX = -1, minimizedY = -1;
    int maximizedX = -1, maximizedY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const Placement&) const = default;
};

// The place of one view in the main window: a tab. Its document owns it.
class Frame : public CommandTarget
{
public:
    Frame();
    ~Frame() override;

    // Valid from OnCreate on.
    Document& document() const { return *m_document; }
    View& view() const { return *m_view; }

    // The view's window; null for a view that has none.
    gui::Window* window() const;

    const Text& title() const { return m_title; }
    const Text& toolTip() const { return m_toolTip; }

    // 0 for the only frame of its document, else its rank from 1.
    int windowNumber() const { return m_windowNumber; }

    // True once the frame has been given to the workspace.
    bool isShown() const { return m_shown; }

    const Placement& placement() const { return m_placement; }
    void setPlacement(const Placement& placement) { m_placement = placement; }

    // Sets the title and, when visible, shows and activates the frame.
    virtual void InitialUpdateFrame(bool makeVisible);

    // Gives the frame to the workspace, without activating it. The first time, the view gets OnInitialUpdate.
    void show();

    // Shows the frame and makes it the active one.
    virtual void ActivateFrame();

    // The user closes the tab. False when the document refuses.
    bool requestClose();

    virtual void OnUpdateFrameTitle();

    // The workspace calls it when the frame's window has changed size.
    virtual void RecalcLayout() {}

    // The tip of a toolbar button while this frame is active; empty when there is none.
    virtual Text commandTip(CommandId id);

    bool OnCmdMsg(const Command& command) override;
    std::optional<CommandState> commandState(CommandId id) override;

protected:
    virtual void OnCreate() {}
    virtual void OnDestroy() {}

    // Tells the view. `other` is the frame that loses or gains the activation, or null.
    virtual void OnMDIActivate(bool activate, Frame* other);

    void setTitle(TextView title, TextView toolTip);

private:
    friend class Application;
    friend class Document;
    friend class DocumentTemplate;

    Document* m_document = nullptr;
    std::unique_ptr<View> m_view;
    Text m_title;
    Text m_toolTip;
    int m_windowNumber = 0;
    bool m_shown = false;
    bool m_closed = false;
    Placement m_placement;
};

}  // namespace docview
