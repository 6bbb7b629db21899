#pragma once

#include <functional>
#include <utility>

namespace gui
{

// While it lives, its handler answers in place of the user: this is how scripts and tests get past message boxes,
// file choosers and pop-up menus. Replacements nest; the newest answers.
template <class Handler, Handler& (*Current)()>
class Replacement
{
public:
    explicit Replacement(Handler handler) : m_previous(std::exchange(Current(), std::move(handler))) {}
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() { Current() = std::move(m_previous); }

private:
    Handler m_previous;
};

}  // namespace gui
