#pragma once

#include "platform/os/text.h"

#include <functional>
#include <optional>
#include <vector>

namespace docview
{

class Document;

using CommandId = int;

// The commands that every document-based program has.
namespace commands
{
inline constexpr CommandId FileNew = 57600;
inline constexpr CommandId FileOpen = 57601;
inline constexpr CommandId FileClose = 57602;
inline constexpr CommandId FileSave = 57603;
inline constexpr CommandId FileSaveAs = 57604;
inline constexpr CommandId FilePrint = 57607;
inline constexpr CommandId FilePrintDirect = 57608;
inline constexpr CommandId FilePrintPreview = 57609;
inline constexpr CommandId EditCopy = 57634;
inline constexpr CommandId EditCut = 57635;
inline constexpr CommandId EditPaste = 57637;
inline constexpr CommandId EditSelectAll = 57642;
inline constexpr CommandId EditUndo = 57643;
inline constexpr CommandId EditRedo = 57644;
}  // namespace commands

// A command on its way to a handler. Menus send the id alone; documents may add a code and name themselves.
struct Command
{
    CommandId id = 0;
    int code = 0;
    Document* sender = nullptr;
};

// One entry of a menu whose content is only known when it opens.
struct CommandChoice
{
    CommandId id = 0;
    Text text;
    bool selected = false;
    bool startsColumn = false;
};

// How a command shows in menus and toolbars. What an update handler leaves unset stays as it is.
struct CommandState
{
    bool enabled = true;
    std::optional<bool> checked;
    bool radio = false;
    std::optional<Text> text;
    std::optional<std::vector<CommandChoice>> choices;  // replace every entry of the command's menu

    void setRadio(bool on)
    {
        checked = on;
        radio = true;
    }
};

// An object that answers commands by id. Its constructor registers the handlers; the last one
// registered for an id wins, so a derived class overrides its base by registering again.
class CommandTarget
{
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    // False when no handler took the command.
    virtual bool OnCmdMsg(const Command& command);

    // Nothing when the command is unknown here. A command with a handler and no update handler is enabled.
    virtual std::optional<CommandState> commandState(CommandId id);

protected:
    void onCommand(CommandId id, std::function<void()> handler);

    // For the ids first to last. The handler answers whether it handled the command.
    void onCommands(CommandId first, CommandId last, std::function<bool(const Command&)> handler);

    void onUpdate(CommandId id, std::function<void(CommandState&)> handler);

    // The usual case: a command that is available under one condition.
    void onCommand(CommandId id, std::function<void()> handler, std::function<bool()> isEnabled);

    bool hasUpdateHandler(CommandId id) const;

private:
    struct Handler
    {
        CommandId first;
        CommandId last;
        std::function<bool(const Command&)> run;
    };
    struct UpdateHandler
    {
        CommandId id;
        std::function<void(CommandState&)> run;
    };

    const Handler* findHandler(CommandId id) const;

    std::vector<Handler> m_handlers;
    std::vector<UpdateHandler> m_updateHandlers;
};

}  // namespace docview
