#include "platform/gui/qt/type_ahead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace gui
{
namespace
{

class TypingWatch final : public QObject
{
public:
    using QObject::QObject;

    // As the window system stamped it; 0 before the first one.
    quint32 lastPress = 0;

private:
    // A key that is a shortcut, as F9 is, never comes as a press: only its override does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        {
            if (const auto stamp = static_cast<quint32>(static_cast<QKeyEvent*>(event)->timestamp()))
                lastPress = stamp;
        }
        return false;
    }
};

TypingWatch* typingWatch = nullptr;

bool isKeyEvent(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

}  // namespace

void watchTyping()
{
    if (typingWatch || !qApp)
        return;
    typingWatch = new TypingWatch(qApp);
    qApp->installEventFilter(typingWatch);
}

TypeAheadGuard::TypeAheadGuard() : m_lastPress(typingWatch ? typingWatch->lastPress : 0)
{
    m_opened.start();
    // Filters run newest first: this one sees the keys before the watch does.
    qApp->installEventFilter(this);
}

TypeAheadGuard::~TypeAheadGuard()
{
    qApp->removeEventFilter(this);
}

bool TypeAheadGuard::eventFilter(QObject*, QEvent* event)
{
    if (!m_isTyping || !isKeyEvent(event->type()))
        return false;
    const auto stamp = static_cast<quint32>(static_cast<QKeyEvent*>(event)->timestamp());
    if (stamp == 0)
        return false;

    // Unsigned, so that it stays right when the window system's clock wraps. With no key seen before, as in a program
    // that has just started, the question's own age tells whether the user could have read it.
    const bool continuesTyping = m_lastPress != 0 ? quint32(stamp - m_lastPress) < typingPauseMilliseconds
                                                  : !m_opened.hasExpired(typingPauseMilliseconds);
    if (event->type() == QEvent::KeyPress)
    {
        m_lastPress = stamp;
        m_isTyping = continuesTyping;
        if (const auto* key = static_cast<QKeyEvent*>(event); continuesTyping && HeldKeys::s_newest)
            HeldKeys::s_newest->m_keys.push_back({key->key(), key->modifiers(), key->text(), key->isAutoRepeat()});
    }
    // A release belongs to its press. An accepted override keeps the key from being a shortcut: it then comes here
    // as a press.
    if (event->type() == QEvent::KeyRelease)
        return m_isTyping;
    if (continuesTyping)
        event->accept();
    return continuesTyping;
}

HeldKeys* HeldKeys::s_newest = nullptr;

HeldKeys::HeldKeys() : m_older(std::exchange(s_newest, this)) {}

HeldKeys::~HeldKeys()
{
    s_newest = m_older;
}

// As the window system would: a list that a key opened, such as that of the completions, takes the next keys. They go
// unstamped, being no newer than the key that answered the question. The target may close while it takes them.
void HeldKeys::typeInto(QWidget& target)
{
    const QPointer<QWidget> watched(&target);
    for (const Key& held : std::exchange(m_keys, {}))
    {
        QWidget* const popup = QApplication::activePopupWidget();
        const QPointer<QWidget> receiver(popup ? popup : watched.get());
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        {
            if (!watched || !receiver)
                return;
            QKeyEvent event(type, held.key, held.modifiers, held.text, held.isRepeated);
            QApplication::sendEvent(receiver, &event);
        }
    }
}

}  // namespace gui
