#pragma once

#include "platform/gui/image.h"
#include "platform/gui/replacement.h"
#include "platform/gui/window_handle.h"

#include <map>

namespace gui
{

// What the clipboard holds or a drag carries: one thing, in as many forms as its source can give.
struct DataPackage
{
    std::optional<Text> text = {};
    std::map<Text, Bytes> blocks = {};  // by the name of their format
    Image image = {};
    std::optional<VectorPicture> picture = {};

    // Null when the package has no block of that format.
    const Bytes* block(TextView format) const;
};

void setClipboard(const DataPackage& data);
// The text and the blocks only: nothing here pastes pictures.
DataPackage clipboard();

enum class DropEffect
{
    None = 0,
    Copy = 1,
    Move = 2,
    Link = 4
};

// Returns when the user has dropped the data or given up.
DropEffect dragAndDrop(WindowHandle source, const DataPackage& data);

// Plays the user's part in a drag: where the data lands, and what the target made of it.
using DragHandler = std::function<DropEffect(WindowHandle source, const DataPackage& data)>;
DragHandler& dragHandler();
using DragReplacement = Replacement<DragHandler, dragHandler>;

}  // namespace gui
