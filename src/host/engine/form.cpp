/*
 * Loads a described window into a frame of its own or into a control of another form, keeps its
 * elements findable by name and by widget, and turns their triggers into actions. A trigger enters
 * through run, which drops it unless the form is started and open and the engine is not silent.
 * execute then makes of each statement an assignment, a procedure call or an event for the
 * handler. Panels are forms too, owned through the control that holds them and closed with this
 * form. The form must be loaded and started before show, or onOpen is lost.
 */
#include "host/engine/form.h"

#include "host/engine/engine.h"
#include "host/engine/form_builder.h"
#include "host/engine/frame.h"
#include "host/engine/procedures.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScopedValueRollback>
#include <QShortcut>

namespace host::engine
{

Form::Form(Engine& engine, QString name, EventHandler handler)
    : m_engine(engine), m_name(std::move(name)), m_handler(std::move(handler))
{
    static HContexteElement lastId = 0;
    m_id = ++lastId;
    // The name is looked up at each tick, since no element exists yet at this point. The builder
    // registers the form's name as an alias of its window control.
    connect(&m_timer, &QTimer::timeout, this, [this] { get<Control>(m_name).fire("onTimer"); });
    watchFocus();
}

// The widgets go first: they may still signal to the elements as they do.
Form::~Form()
{
    close();
    m_panels.clear();
    // Both pointers are QPointers. A framed body is a child of the frame and goes with it, which
    // leaves m_root null; a panel has no frame, so its body goes by the second delete.
    delete m_frame;
    delete m_root;
}

void Form::loadInFrame(const QString& description, QWidget* parent)
{
    const LoadedWidgets body = m_engine.library().load(description);
    m_root = body.root;
    m_frame = new Frame(*body.root, parent);
    m_frame->onEscape = [this] { run("ESC", nullptr); };
    // A window takes its children with it.
    connect(m_root, &QObject::destroyed, this, &Form::close);
    // Help on the control that has the focus, else on the window.
    connect(new QShortcut(QKeySequence::HelpContents, m_frame), &QShortcut::activated, this,
            [this]
            {
                Control* focused = controlAround(QApplication::focusWidget());
                run(focused ? "HLPChamp" : "HLP", focused);
            });
    // What the window itself offers to explain what is in front of the user.
    connect(new QShortcut(QKeySequence::WhatsThis, m_frame), &QShortcut::activated, this,
            [this] { run("CtxHelp", controlAround(QApplication::focusWidget())); });
    // Needs m_frame to be set, because the builder asks it for its headings and buttons.
    buildElements(*this, body);
}

Form& Form::loadPanel(Control& holder, const QString& description, EventHandler handler)
{
    auto panel = std::make_unique<Form>(m_engine, description, std::move(handler));
    const LoadedWidgets body = m_engine.library().load(description);
    panel->m_root = body.root;
    embed(*body.root, holder.widget());
    buildElements(*panel, body);
    // The former panel of this holder is destroyed here, after the new one is built. The new one
    // is not started: its triggers do nothing until the caller calls start.
    return *(m_panels[&holder] = std::move(panel));
}

Form* Form::findPanel(const std::function<bool(const Form&)>& matches)
{
    for (const auto& [holder, panel] : m_panels)
        if (matches(*panel))
            return panel.get();
    return nullptr;
}

Element& Form::add(std::unique_ptr<Element> element)
{
    // An unnamed element is owned but cannot be found by name. When two share a name, the later
    // one takes the entry and both stay owned.
    if (!element->name().isEmpty())
        m_byName.insert(element->name().toLower(), element.get());
    if (auto* control = dynamic_cast<Control*>(element.get()))
        m_byWidget.insert(&control->widget(), control);
    return *m_elements.emplace_back(std::move(element));
}

void Form::addAlias(const QString& alias, Element& element)
{
    if (!m_byAlias.contains(alias.toLower()))
        m_byAlias.insert(alias.toLower(), &element);
}

Element* Form::find(const QString& name) const
{
    const QString key = name.toLower();
    if (key == u"moimeme")
        return m_source;
    // Own names win over aliases, and both win over the names inside panels.
    if (Element* element = m_byName.value(key, m_byAlias.value(key)))
        return element;
    for (const auto& [holder, panel] : m_panels)
        if (Element* element = panel->find(name))
            return element;
    return nullptr;
}

void Form::start()
{
    m_isStarted = true;
    run("Creation", nullptr);
}

void Form::show()
{
    if (!m_isOpen || !m_frame || m_frame->isVisible())
        return;
    {
        // The first sizes and the first focus are not the user's doing.
        const Engine::Silence silence(m_engine);
        m_frame->showAtBestSize();
    }
    const Engine::Silence none(m_engine, false);
    get<Control>(m_name).fire("onOpen");
}

void Form::close()
{
    // The destructor, the destroyed signal and callers can all end up here; the exchange lets
    // onClosed run once. As the flag falls first, run drops what hiding the widgets sets off.
    if (!std::exchange(m_isOpen, false))
        return;
    m_timer.stop();
    for (const auto& [holder, panel] : m_panels)
        panel->close();
    if (m_frame)
        m_frame->hide();
    if (onClosed)
        onClosed();
}

void Form::run(const QString& statements, Element* source, const Gesture& gesture)
{
    if (statements.isEmpty() || !m_isStarted || !m_isOpen || m_engine.isSilent())
        return;

    const Engine::Scope current(m_engine, *this);
    // A count and not a flag, because events nest: an event inside another makes it 2, and isBusy
    // stays true when it falls back to 1.
    const QScopedValueRollback running(m_running, m_running + 1);
    const QScopedValueRollback fromSource(m_source, source);
    m_engine.attempt([&] { execute(statements, gesture); });
}

void Form::execute(const QString& statements, const Gesture& gesture)
{
    for (const QString& untrimmed : statements.split(';'))
    {
        const QString statement = untrimmed.trimmed();
        // A statement may close the form, and those after it are then skipped.
        if (statement.isEmpty() || !m_isOpen)
            continue;
        // The first equals sign splits target from source, so "X=a=b" writes "a=b" to X.
        if (statement.contains('='))
            assign(statement.section('=', 0, 0).trimmed(), statement.section('=', 1).trimmed(), gesture);
        else if (const Procedure procedure = findProcedure(m_name, statement))
            runProcedure(procedure, *this, Arguments());
        else if (m_handler)
            m_handler(statement);
    }
}

void Form::assign(const QString& target, const QString& source, const Gesture& gesture)
{
    const Value value = source == "$row"         ? Value(gesture.row)
                        : source == "$column"    ? Value(gesture.column)
                        : source == "$text"      ? textValue(gesture.text)
                        : source.startsWith('$') ? get(source.mid(1)).read(Property::Valeur, {})
                                                 : textValue(source);
    // The write may set off the target's own triggers; silence makes run drop them, so an
    // assignment does not start further events.
    const Engine::Silence silence(m_engine);
    get(target).write(Property::Valeur, {}, value);
}

Control* Form::controlAround(QWidget* widget) const
{
    // The focus may be on an inner part of a control, hence the climb. From inside a panel, this
    // form arrives at the holder, while the panel's own form finds the inner control. Null in
    // gives null out.
    while (widget && !m_byWidget.contains(widget))
        widget = widget->parentWidget();
    return m_byWidget.value(widget);
}

// Only moves inside the window count: switching to another one leaves the control "in" focus.
void Form::watchFocus()
{
    const auto onFocusChanged = [this](QWidget* former, QWidget* next)
    {
        if (!m_isOpen || !former || !next || former->window() != next->window())
            return;
        Control* left = controlAround(former);
        Control* entered = controlAround(next);
        if (left && left != entered)
            left->leave();
        if (entered && left != entered)
            entered->fire("onEnter");
    };
    connect(qApp, &QApplication::focusChanged, this, onFocusChanged);
}

bool Form::takeFocus(QWidget& widget)
{
    // In an active window the focus change is signalled during this call, so the control being
    // left has already reacted, and may have taken the focus back or closed the form, when the
    // next line checks.
    widget.setFocus();
    return m_isOpen && widget.window()->focusWidget() == &widget;
}

void Form::chooseDefaultButton()
{
    if (m_frame)
        m_frame->chooseDefaultButton();
}

void Form::setTimerRunning(bool running)
{
    constexpr int defaultPeriod = 500;
    // Read at each start, so a new period counts from the next start. A missing, zero or negative
    // one gives the default of 500 ms.
    const int period = m_root->property("timerPeriod").toInt();
    if (running)
        m_timer.start(period > 0 ? period : defaultPeriod);
    else
        m_timer.stop();
}

}  // namespace host::engine
