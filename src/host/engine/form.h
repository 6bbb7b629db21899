#pragma once

#include "host/engine/controls/control.h"
#include "host/engine/frame.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace host::engine
{

class Engine;

using EventHandler = std::function<void(const QString& event)>;

// A window of the library once loaded: its elements by name, and the way from their triggers to the module.
// It stands in a frame of its own, or as a panel inside a control of another form.
class Form : public QObject
{
public:
    Form(Engine& engine, QString name, EventHandler handler);
    ~Form() override;

    void loadInFrame(const QString& description, QWidget* parent);
    // Replaces the panel that the control showed.
    Form& loadPanel(Control& holder, const QString& description, EventHandler handler);

    Engine& engine() const { return m_engine; }
    const QString& name() const { return m_name; }
    HContexteElement id() const { return m_id; }
    QWidget* root() const { return m_root; }
    Frame* frame() const { return m_frame; }  // null for a panel
    Form* findPanel(const std::function<bool(const Form&)>& matches);

    Element& add(std::unique_ptr<Element> element);
    // A second name, which gives way to any element that has it as its own.
    void addAlias(const QString& alias, Element& element);
    // Null when neither this form nor its panels know the name.
    Element* find(const QString& name) const;
    template <class Kind = Element>
    Kind& get(const QString& name) const
    {
        auto* element = dynamic_cast<Kind*>(find(name));
        return element ? *element : refuseName<Kind>(name);
    }

    // Sends "Creation"; triggers fire from then on.
    void start();
    void show();
    // No event comes from it any more. Its widgets last until the form is deleted.
    void close();
    bool isOpen() const { return m_isOpen; }
    // True while one of its events is running, which may be further up the call stack.
    bool isBusy() const { return m_running > 0; }
    std::function<void()> onClosed;

    // What a trigger does: nothing while the module is the one acting. A failure becomes the pending error.
    void run(const QString& statements, Element* source, const Gesture& gesture = {});
    void execute(const QString& statements, const Gesture& gesture = {});

    // False when the control that had the focus objects, by taking it back.
    bool takeFocus(QWidget& widget);
    void chooseDefaultButton();
    void setTimerRunning(bool running);

private:
    template <class Kind>
    [[noreturn]] Kind& refuseName(const QString& name) const
    {
        throw Failure{eCodeRV::ChampInconnu,
                      QString("La fenêtre %1 n'a pas de champ %2 qui convienne.").arg(m_name, name)};
    }

    void watchFocus();
    Control* controlAround(QWidget* widget) const;
    void assign(const QString& target, const QString& source, const Gesture& gesture);

    Engine& m_engine;
    QString m_name;
    HContexteElement m_id;
    EventHandler m_handler;
    QPointer<Frame> m_frame;
    QPointer<QWidget> m_root;
    std::vector<std::unique_ptr<Element>> m_elements;
    QHash<QString, Element*> m_byName;  // in lower case
    QHash<QString, Element*> m_byAlias;
    QHash<const QWidget*, Control*> m_byWidget;
    std::map<const Control*, std::unique_ptr<Form>> m_panels;
    Element* m_source = nullptr;
    QTimer m_timer;
    int m_running = 0;
    bool m_isOpen = true;
    bool m_isStarted = false;
};

}  // namespace host::engine
