#pragma once

#include "platform/gui/replacement.h"
#include "platform/gui/window_handle.h"
#include "platform/os/text.h"

#include <optional>

namespace gui
{

struct FileRequest
{
    enum class Purpose
    {
        Open,
        Save
    };

    Purpose purpose = Purpose::Open;
    Text title = {};
    Text filter = {};            // "Requêtes (*.tqr);;Tous les fichiers (*)"
    Text initialPath = {};       // a folder or a file
    Text defaultExtension = {};  // without its dot; added to a name typed without one
    WindowHandle parent = {};
    bool confirmOverwrite = true;  // when saving
};

// The path chosen; nothing when the user cancels, or when there is no display and no replacement.
std::optional<Text> chooseFile(const FileRequest& request);

using FileChooserHandler = std::function<std::optional<Text>(const FileRequest&)>;
FileChooserHandler& fileChooserHandler();
using FileChooserReplacement = Replacement<FileChooserHandler, fileChooserHandler>;

}  // namespace gui
