#pragma once

#include <QObject>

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
    bool m_isTyping = true;
};

// Follows the keys that the program receives, so that a guard knows when the latest was pressed.
void watchTyping();

}  // namespace gui
