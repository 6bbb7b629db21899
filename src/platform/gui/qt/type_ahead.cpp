#include "platform/gui/qt/type_ahead.h"

#include <QApplication>
#include <QKeyEvent>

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
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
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

    // Unsigned, so that it stays right when the window system's clock wraps.
    const bool continuesTyping = m_lastPress != 0 && quint32(stamp - m_lastPress) < typingPauseMilliseconds;
    if (event->type() == QEvent::KeyPress)
    {
        m_lastPress = stamp;
        m_isTyping = continuesTyping;
    }
    // A release belongs to its press. An accepted override keeps the key from being a shortcut: it then comes here
    // as a press.
    if (event->type() == QEvent::KeyRelease)
        return m_isTyping;
    if (continuesTyping)
        event->accept();
    return continuesTyping;
}

}  // namespace gui
