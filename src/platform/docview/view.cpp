#include "platform/docview/view.h"

#include "platform/docview/document.h"
#include "platform/docview/frame.h"

namespace docview
{

Document* View::document() const
{
    return m_frame ? &m_frame->document() : nullptr;
}

bool View::OnCmdMsg(const Command& command)
{
    return CommandTarget::OnCmdMsg(command) || (document() && document()->OnCmdMsg(command));
}

std::optional<CommandState> View::commandState(CommandId id)
{
    // A view may handle a command whose state only the document knows, as it does for the list of undo steps.
    if (!hasUpdateHandler(id) && document())
    {
        if (auto state = document()->commandState(id))
            return state;
    }
    return CommandTarget::commandState(id);
}

}  // namespace docview
