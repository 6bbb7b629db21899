#pragma once

// Documents and their commands, with no knowledge of any toolkit or display.
//
// The application lists templates; a template owns documents; a document owns frames; a frame owns a view.
// A command goes to the active view, its document, its frame, then to the application's own targets.
// Everything here runs on the user-interface thread.

#include "platform/docview/command.h"

#include <memory>

namespace docview
{

class DocumentTemplate;
class Frame;
class View;

// The part of the main window that shows frames. A program without a display has none.
class Workspace
{
public:
    virtual ~Workspace() = default;

    virtual void frameShown(Frame& frame) = 0;

    // The frame's window must leave the workspace now; the frame deletes it later.
    virtual void frameClosed(Frame& frame) = 0;

    // Null when no frame is left.
    virtual void frameActivated(Frame* frame) = 0;

    virtual void frameTitleChanged(Frame& frame) = 0;

    // Asks for a call to Application::deleteClosed() once control is back in the outermost event loop.
    virtual void deletionPending() = 0;
};

class Application
{
public:
    static Application& instance();

    // Borrowed; null for none.
    void setWorkspace(Workspace* workspace) { m_workspace = workspace; }

    const std::vector<DocumentTemplate*>& templates() const { return m_templates; }
    std::vector<Document*> documents() const;

    // Opens the file with the template that suits it best. Null when none does or the open fails.
    Document* openDocumentFile(TextView path);

    // All are asked before any closes: false, when one refuses, leaves them all open, and the active frame as it was.
    bool saveAndCloseAll();

    // The frames that are shown, the most recently active first.
    const std::vector<Frame*>& frames() const { return m_frames; }
    Frame* activeFrame() const { return m_activeFrame; }
    View* activeView() const;
    Document* activeDocument() const;

    // Targets are asked after the active frame, in the order they were added. Borrowed.
    void addCommandTarget(CommandTarget& target);
    void removeCommandTarget(CommandTarget& target);

    // False when nobody handled the command. Its state is not looked at.
    bool sendCommand(const Command& command);

    // What a menu does: sends the command only when it is enabled.
    bool runCommand(CommandId id);

    // Disabled when nobody knows the command.
    CommandState commandState(CommandId id);

    // The most recent first.
    const std::vector<Text>& recentFiles() const { return m_recentFiles; }
    void addRecentFile(TextView path);

    // Deletes the documents and frames closed so far. Does nothing while a DeletionGuard lives.
    void deleteClosed();

    // Keeps closed documents and frames alive while code that may run a nested event loop is using them.
    class DeletionGuard
    {
    public:
        DeletionGuard();
        DeletionGuard(const DeletionGuard&) = delete;
        DeletionGuard& operator=(const DeletionGuard&) = delete;
        ~DeletionGuard();
    };

private:
    friend class Document;
    friend class DocumentTemplate;
    friend class Frame;

    Application();
    ~Application();

    void show(Frame& frame);
    void activate(Frame* frame);
    void retire(std::unique_ptr<Frame> frame);
    void retire(std::unique_ptr<Document> document);
    void deleteClosedNow();

    Workspace* m_workspace = nullptr;
    std::vector<DocumentTemplate*> m_templates;
    std::vector<CommandTarget*> m_targets;
    std::vector<Frame*> m_frames;
    Frame* m_activeFrame = nullptr;
    std::vector<Text> m_recentFiles;
    std::vector<std::unique_ptr<Document>> m_closedDocuments;
    std::vector<std::unique_ptr<Frame>> m_closedFrames;
    int m_guards = 0;
};

}  // namespace docview
