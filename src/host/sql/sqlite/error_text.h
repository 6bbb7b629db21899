#pragma once

#include "platform/os/text.h"

namespace host
{

// SQLite's error in plain French. One that has no translation is quoted as it is.
Text errorText(int code, std::string_view message);

}  // namespace host
