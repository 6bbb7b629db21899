#pragma once

// host/engine is the window engine: a library of its own, which the module loads and drives through the entry points
// of contract/moteur.h. It turns the descriptions of docs/windows.md into forms, whose elements (controls/) answer
// properties and built-in functions, and whose triggers send events back to the module.

#include "host/engine/form.h"
#include "host/engine/library.h"
#include "platform/gui/window_handle.h"

#include <QScopedValueRollback>

namespace host::engine
{

// An element, with the index that its name carried: "TABLE.COLUMN[3]".
struct Target
{
    Element& element;
    Index index;
};

class Engine : public QObject
{
public:
    explicit Engine(stContexteRV& context) : m_context(context) {}
    ~Engine() override;

    // What the module has said of the window that it is about to open.
    struct NextWindow
    {
        EventHandler handler;
        gui::WindowHandle parent;
        QString title;
    };
    NextWindow nextWindow;
    EventHandler nextPanelHandler;
    int language = 5;  // French

    // While it lives, names are looked up in that form.
    class Scope
    {
    public:
        Scope(Engine& engine, const Form& form) : m_previous(engine.m_currentId, form.id()) {}

    private:
        QScopedValueRollback<HContexteElement> m_previous;
    };

    // While it lives, no trigger fires: the module is the one acting.
    class Silence
    {
    public:
        explicit Silence(Engine& engine, bool silent = true) : m_previous(engine.m_isSilent, silent) {}

    private:
        QScopedValueRollback<bool> m_previous;
    };
    bool isSilent() const { return m_isSilent; }

    // Runs a request; its failure becomes the pending error.
    eCodeRV attempt(const std::function<void()>& request);

    Library& library() { return m_library; }

    void push(Value value) { m_stack.push_back(std::move(value)); }
    Arguments pop(int count);

    // The text is "[name=][prefix.]window". A modal window has closed when this returns.
    void open(const QString& text, bool isModal);

    // Outside any event, the newest window. Null when none is open.
    Form* findCurrent();
    Form& current();
    Form* findForm(const QString& name);
    HContexteElement exchangeCurrent(HContexteElement id) { return std::exchange(m_currentId, id); }

    std::optional<Target> find(const QString& name);
    Target resolve(const QString& name);

private:
    Form* findForm(const std::function<bool(const Form&)>& matches);
    void runModal(Form& form);
    void deleteClosedForms();

    stContexteRV& m_context;
    Library m_library;
    std::vector<Value> m_stack;
    std::vector<std::unique_ptr<Form>> m_forms;  // the newest last
    std::vector<const Form*> m_opening;          // those whose call to open has not returned
    HContexteElement m_currentId = 0;
    bool m_isSilent = false;
};

Value callBuiltIn(Engine& engine, eFonctionRV function, const Arguments& arguments);

}  // namespace host::engine
