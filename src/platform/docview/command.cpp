/*
 * Stores handlers in the order they are registered and searches them from the last one back, so
 * that later registrations hide earlier ones. Running a command and asking for its state are
 * separate: OnCmdMsg() does not check whether the command is enabled.
 */
#include "platform/docview/command.h"

#include <algorithm>

namespace docview
{

bool CommandTarget::OnCmdMsg(const Command& command)
{
    // Only the latest matching handler runs. If it returns false, earlier ones for the same id are
    // not tried.
    const Handler* handler = findHandler(command.id);
    return handler && handler->run(command);
}

std::optional<CommandState> CommandTarget::commandState(CommandId id)
{
    const auto update = std::find_if(m_updateHandlers.rbegin(), m_updateHandlers.rend(),
                                     [id](const UpdateHandler& handler) { return handler.id == id; });
    const bool hasUpdate = update != m_updateHandlers.rend();
    if (!hasUpdate && !findHandler(id))
        return std::nullopt;

    CommandState state;
    if (hasUpdate)
        update->run(state);
    return state;
}

void CommandTarget::onCommand(CommandId id, std::function<void()> handler)
{
    onCommands(id, id,
               [run = std::move(handler)](const Command&)
               {
                   run();
                   return true;
               });
}

void CommandTarget::onCommand(CommandId id, std::function<void()> handler, std::function<bool()> isEnabled)
{
    // Registering a handler alone leaves an earlier update handler for the id in force; this form
    // replaces both.
    onCommand(id, std::move(handler));
    onUpdate(id, [test = std::move(isEnabled)](CommandState& state) { state.enabled = test(); });
}

void CommandTarget::onCommands(CommandId first, CommandId last, std::function<bool(const Command&)> handler)
{
    m_handlers.push_back({first, last, std::move(handler)});
}

void CommandTarget::onUpdate(CommandId id, std::function<void(CommandState&)> handler)
{
    m_updateHandlers.push_back({id, std::move(handler)});
}

bool CommandTarget::hasUpdateHandler(CommandId id) const
{
    return std::ranges::find(m_updateHandlers, id, &UpdateHandler::id) != m_updateHandlers.end();
}

const CommandTarget::Handler* CommandTarget::findHandler(CommandId id) const
{
    // Both ends are included. With 10 to 20 registered first and 15 afterwards, 15 finds the
    // second handler and 16 the first.
    const auto found = std::find_if(m_handlers.rbegin(), m_handlers.rend(),
                                    [id](const Handler& handler) { return handler.first <= id && id <= handler.last; });
    return found == m_handlers.rend() ? nullptr : &*found;
}

}  // namespace docview
