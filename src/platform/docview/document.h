#pragma once

#include "platform/docview/command.h"

#include <memory>

namespace gui
{
struct Menu;
}

namespace docview
{

class DocumentTemplate;
class Frame;
class View;

// Something the user opens, changes and saves. Its template owns it. A document without any view is normal.
//
// Closing never deletes: a closed document leaves its template at once and stays valid until
// Application::deleteClosed(), so it may close itself from inside its own handlers.
class Document : public CommandTarget
{
public:
    Document();
    ~Document() override;

    // Null for a document that no template made.
    DocumentTemplate* documentTemplate() const { return m_template; }

    const Text& title() const { return m_title; }
    const Text& pathName() const { return m_pathName; }
    bool isClosed() const { return m_closed; }

    std::vector<Frame*> frames() const;
    std::vector<View*> views() const;
    bool hasViews() const { return !m_frames.empty(); }
    View* firstView() const;

    // The application's active view when it shows this document, else null.
    View* activeView() const;

    virtual void SetTitle(TextView title);
    virtual void SetPathName(TextView path, bool addToRecentFiles);
    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified) { m_modified = modified; }

    // Numbers the frames when there are several, and refreshes their titles.
    void UpdateFrameCounts();

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(TextView path);
    virtual bool OnSaveDocument(TextView path);

    // An empty path is "save as". Without `replace` a copy is saved.
    virtual bool DoSave(TextView path, bool replace);
    virtual bool DoFileSave();

    // Settles unsaved changes before a close; false keeps the document open.
    virtual bool SaveModified();

    // Closing all documents goes in two steps, so that a Cancel at any question leaves every one open. The first
    // settles what is to become of the changes, and may save them, but closes nothing and drops nothing: false
    // cancels. The second closes as was answered, with no question.
    virtual bool askBeforeClosing() { return SaveModified(); }
    virtual void closeAsAnswered() { OnFileClose(); }

    // Closes the frames and the document, with no question. An override ends by calling this one.
    virtual void OnCloseDocument();

    // Closing the last frame closes the document, so it asks SaveModified.
    virtual bool CanCloseFrame(Frame& frame);
    virtual void PreCloseFrame(Frame&) {}

    virtual void OnFileClose();
    virtual void OnFileSaveAs();

    // The menu bar to show while the document is active; by default its template's. May be null.
    virtual const gui::Menu* GetDefaultMenu();

    // The tip of a toolbar button when it depends on the document, as "undo" does.
    virtual std::optional<Text> commandTip(CommandId) { return std::nullopt; }

protected:
    // The bare value: no title, no recent file.
    void storePathName(TextView path) { m_pathName = path; }

private:
    friend class DocumentTemplate;
    friend class Frame;
    template <class>
    friend class Watch;

    void removeFrame(Frame& frame);

    DocumentTemplate* m_template = nullptr;
    Text m_title;
    Text m_pathName;
    bool m_modified = false;
    bool m_closed = false;
    std::vector<std::unique_ptr<Frame>> m_frames;
    std::shared_ptr<const void> m_whileOpen;
};

// A pointer to a document that becomes null when the document closes.
template <class T = Document>
class Watch
{
public:
    Watch() = default;
    Watch(T* document) : m_document(document)
    {
        if (document)
            m_whileOpen = static_cast<const Document*>(document)->m_whileOpen;
    }

    T* get() const { return m_whileOpen.expired() ? nullptr : m_document; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_document = nullptr;
    std::weak_ptr<const void> m_whileOpen;
};

}  // namespace docview
