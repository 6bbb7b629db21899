#pragma once

#include "platform/gui/replacement.h"
#include "platform/gui/window_handle.h"
#include "platform/os/text.h"

#include <optional>

namespace gui
{

enum class Buttons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
    RetryCancel
};

enum class Answer
{
    Ok = 1,
    Cancel = 2,
    Retry = 4,
    Yes = 6,
    No = 7
};

enum class Severity
{
    Information,
    Question,
    Warning,
    Error
};

struct Message
{
    Text text;  // plain
    Buttons buttons = Buttons::Ok;
    Severity severity = Severity::Information;
    std::optional<Answer> preselected = {};  // the first button when not given
    Text title = {};                         // empty: the program's name
    WindowHandle parent = {};                // null: the active window
    Text code = {};                          // shown below the text as written, in a fixed-width font

    Answer defaultAnswer() const;
    // What closing the box means: Cancel, else No, else OK.
    Answer escapeAnswer() const;
};

// With no display and no replacement nobody can answer: the text goes to the error stream, and the box is escaped.
Answer messageBox(const Message& message);

using MessageBoxHandler = std::function<Answer(const Message&)>;
MessageBoxHandler& messageBoxHandler();
using MessageBoxReplacement = Replacement<MessageBoxHandler, messageBoxHandler>;

}  // namespace gui
