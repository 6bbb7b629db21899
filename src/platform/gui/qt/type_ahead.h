#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

class QWidget;

namespace gui
{

// A question that opens while the user is typing elsewhere must not take the keys that follow as its answer: the user
// has not read it yet. While a guard lives, no key press reaches a window until the typing has paused. Keys that the
// window system did not stamp with a time (those of a program) go through.
class TypeAheadGuard final : public QObject
{
public:
    TypeAheadGuard();
    ~TypeAheadGuard() override;
    TypeAheadGuard(const TypeAheadGuard&) = delete;
    TypeAheadGuard& operator=(const TypeAheadGuard&) = delete;

    // Longer than the gap between two keys of someone typing, shorter than the time it takes to read a question.
    static constexpr quint32 typingPauseMilliseconds = 500;

private:
    bool eventFilter(QObject* target, QEvent* event) override;

    quint32 m_lastPress;
    QElapsedTimer m_opened;
    bool m_isTyping = true;
};

// The keys that a guard held back while it lived, for the widget where the user was typing them. While one lives, the
// guards give it what they hold back; the newest one gets them.
class HeldKeys final
{
public:
    HeldKeys();
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

    // Presses them on that widget, in the order that they were typed, and forgets them.
    void typeInto(QWidget& target);

private:
    friend class TypeAheadGuard;

    struct Key
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool isRepeated;
    };

    static HeldKeys* s_newest;
    HeldKeys* m_older;
    std::vector<Key> m_keys;
};

// Follows the keys that the program receives, so that a guard knows when the latest was pressed.
void watchTyping();

}  // namespace gui
