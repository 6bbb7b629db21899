#pragma once

#include <functional>

namespace gui
{

// Starts the toolkit unless the program already has, off screen. Whatever needs the toolkit calls it, so only a
// program that wants real windows has anything to do: see prepareApplication in qt/bridge.h.
void ensureApplication();

// Handles the events that are waiting, posted calls included, and returns.
void processEvents();

// Runs the call later, from the event loop of the user-interface thread. Any thread may post.
void post(std::function<void()> call);

class WaitCursor
{
public:
    WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor();
};

}  // namespace gui
