/*
 * Keeps the open windows of one module, its stack of arguments and the form in which names are
 * looked up. A request runs inside attempt(), which turns a thrown Failure into a code and a
 * pending error. open() loads a form, makes it current while it starts, and for a modal one runs a
 * nested event loop until it closes. Closed forms are deleted later, newest first, once nothing is
 * still running in them.
 */
#include "host/engine/engine.h"

#include "host/engine/frame.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/type_ahead.h"

#include <QApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace host::engine
{
namespace
{

Q_LOGGING_CATEGORY(engineLog, "tqreq.engine")

}  // namespace

Engine::~Engine()
{
    // A window may be the child of an older one.
    while (!m_forms.empty())
        m_forms.pop_back();
}

eCodeRV Engine::attempt(const std::function<void()>& request)
{
    try
    {
        request();
        return eCodeRV::Succes;
    }
    catch (const Failure& failure)
    {
        qCWarning(engineLog).noquote() << failure.message;
        // The first failure stays pending until the context is reset; later ones are only logged
        // and returned.
        if (m_context.eErreur == eCodeRV::Succes)
        {
            m_context.eErreur = failure.code;
            m_context.sErreur = gui::fromQt(failure.message);
        }
        return failure.code;
    }
}

Arguments Engine::pop(int count)
{
    // Checked before the iterator arithmetic, so a wrong count leaves the stack as it was. With
    // 10, 20, 30 on the stack, pop(2) returns 20, 30 and leaves 10.
    if (count < 0 || count > std::ssize(m_stack))
        throw Failure{eCodeRV::AppelIncorrect, QString("La pile ne contient pas %1 valeurs.").arg(count)};
    const auto first = m_stack.end() - count;
    Arguments arguments({std::make_move_iterator(first), std::make_move_iterator(m_stack.end())});
    m_stack.erase(first, m_stack.end());
    return arguments;
}

void Engine::open(const QString& text, bool isModal)
{
    // Taken and reset in one step, so that a window opened later, even from the triggers of this
    // one, doesn't inherit these settings.
    const NextWindow wanted = std::exchange(nextWindow, {});
    // "MAIN=LIB.SHEET" loads SHEET under the name MAIN; "LIB.SHEET" uses SHEET for both.
    const QString description = text.section('=', -1).section('.', -1);
    auto owned =
        std::make_unique<Form>(*this, text.contains('=') ? text.section('=', 0, 0) : description, wanted.handler);
    Form& form = *owned;
    form.loadInFrame(description, gui::dialogParent(wanted.parent));
    if (!wanted.title.isEmpty())
        form.frame()->setWindowTitle(wanted.title);
    if (isModal)
        form.frame()->setWindowModality(Qt::ApplicationModal);
    // Queued, because the form may still be running its own code when it closes. runModal()
    // replaces this handler for a modal window.
    form.onClosed = [this] { QMetaObject::invokeMethod(this, &Engine::deleteClosedForms, Qt::QueuedConnection); };
    // Registered before it starts, so that its first triggers can find it by name and windows they
    // open come after it.
    m_forms.push_back(std::move(owned));

    {
        std::optional<gui::TypeAheadGuard> typing;
        if (isModal && form.root() && form.root()->property("question").toBool())
            typing.emplace();
        const Scope scope(*this, form);
        // The request that opens the window may be running in silence; the triggers of the new
        // form must fire all the same.
        const Silence none(*this, false);
        // Saves the list before the form is added and restores it at the end of the block. While
        // the form is listed, a nested deleteClosedForms() leaves it alone.
        const QScopedValueRollback opening(m_opening);
        m_opening.push_back(&form);
        form.start();
        form.show();
        if (isModal && form.isOpen())
            runModal(form);
    }
    // Outside the block on purpose: within it the form would still count as opening and would be
    // kept.
    deleteClosedForms();
}

void Engine::runModal(Form& form)
{
    QEventLoop loop;
    form.onClosed = [&loop] { loop.quit(); };
    // With a driver, or without a display, no user will close the window, so a timer plays that
    // part.
    if (const gui::ModalDriver driver = gui::modalDriver(); driver || !gui::hasDisplay())
    {
        const auto playUser = [&form, driver]
        {
            if (driver && form.isOpen())
                driver(*form.frame());
            form.run("ESC", nullptr);
            form.close();
        };
        // Fires once the loop runs; with the loop as its context, it can't outlive it.
        QTimer::singleShot(0, &loop, playUser);
    }

    // A window opened in the middle of a long task must not show the wait cursor.
    const bool hidesWaitCursor = QGuiApplication::overrideCursor() != nullptr;
    if (hidesWaitCursor)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    loop.exec(QEventLoop::DialogExec);
    if (hidesWaitCursor)
        QGuiApplication::restoreOverrideCursor();

    // The loop also ends when the program quits.
    form.run("ESC", nullptr);
    // The handler refers to the local loop, so it goes before the form can outlive this call.
    form.onClosed = nullptr;
    form.close();
}

void Engine::deleteClosedForms()
{
    const auto isInUse = [this](const std::unique_ptr<Form>& form)
    { return form->isOpen() || form->isBusy() || std::count(m_opening.begin(), m_opening.end(), form.get()); };
    // Only the newest ones: a window that is still in use may be the child of an older one.
    while (!m_forms.empty() && !isInUse(m_forms.back()))
    {
        // Moved out so that the form is destroyed at the end of the iteration, after m_forms has
        // let go of it.
        const std::unique_ptr<Form> closed = std::move(m_forms.back());
        m_forms.pop_back();
    }
}

Form* Engine::findForm(const std::function<bool(const Form&)>& matches)
{
    // Newest first, a window before its own panels; a closed window is passed over together with
    // its panels.
    for (auto form = m_forms.rbegin(); form != m_forms.rend(); ++form)
        if (Form* found = !(*form)->isOpen() ? nullptr : matches(**form) ? form->get() : (*form)->findPanel(matches))
            return found;
    return nullptr;
}

Form* Engine::findForm(const QString& name)
{
    const auto hasName = [&name](const Form& form) { return form.name().compare(name, Qt::CaseInsensitive) == 0; };
    Form* current = findCurrent();
    // The current form wins over a newer window of the same name.
    return current && hasName(*current) ? current : findForm(hasName);
}

Form* Engine::findCurrent()
{
    if (m_currentId == 0)
        return findForm([](const Form&) { return true; });

    // A window that has just closed stays current to the end of its event, so long as it has its widgets.
    const auto isCurrent = [this](const Form& form) { return form.id() == m_currentId && form.root(); };
    for (const std::unique_ptr<Form>& form : m_forms)
        if (Form* found = isCurrent(*form) ? form.get() : form->findPanel(isCurrent))
            return found;
    return nullptr;
}

Form& Engine::current()
{
    if (Form* form = findCurrent())
        return *form;
    throw Failure{eCodeRV::FenetreInconnue, "Aucune fenêtre n'est ouverte."};
}

std::optional<Target> Engine::find(const QString& name)
{
    // "TABLE.COLUMN[3]" splits into "TABLE.COLUMN" and the index 3; a name without brackets gets
    // no index.
    static const QRegularExpression indexed(R"(^(.+)\[(-?[0-9]+)\]$)");
    const QRegularExpressionMatch match = name.endsWith(']') ? indexed.match(name) : QRegularExpressionMatch();
    const QString bare = match.hasMatch() ? match.captured(1) : name;

    const Form* form = findCurrent();
    Element* element = form ? form->find(bare) : nullptr;
    // The current form is asked for the whole name first. Failing that, "SHEET.NAME" looks for
    // NAME in the form SHEET, and a plain "SHEET" for an element of that name in the form SHEET.
    if (const Form* named = element ? nullptr : findForm(bare.section('.', 0, 0)))
        element = named->find(bare.contains('.') ? bare.section('.', 1) : bare);
    if (!element)
        return std::nullopt;
    return Target{*element, match.hasMatch() ? Index(match.captured(2).toInt()) : Index()};
}

Target Engine::resolve(const QString& name)
{
    if (const std::optional<Target> target = find(name))
        return *target;
    // With no window open, current() throws first, and the caller gets FenetreInconnue instead of
    // ChampInconnu.
    throw Failure{eCodeRV::ChampInconnu, QString("La fenêtre %1 n'a pas de champ %2.").arg(current().name(), name)};
}

}  // namespace host::engine
