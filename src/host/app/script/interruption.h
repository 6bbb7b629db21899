#pragma once

#include "platform/os/text.h"

// SIGINT and SIGTERM stop a script between two of its commands. A query that the test program reads meanwhile is
// interrupted there, and its command fails; a command that writes ends its write first. What the script had not saved
// is then dropped, as at any end. A second signal ends the program at once.
namespace host::interruption
{

// From now on.
void watch();
bool asked();
// What the script is told when it stops.
TextView reason();

}  // namespace host::interruption
