#pragma once

// host/app is the program tqreq: its command line, its script pilot (script/), its main window (window/) and the
// code editor (code/).

#include "platform/os/text.h"

#include <span>

namespace host
{

enum class ExitStatus
{
    Success = 0,
    CommandFailed = 1,
    CannotStart = 2
};

struct CommandLine
{
    Text project;  // a project file or a database
    Text query;
    Text script;  // "-" for the standard input
    bool json = false;
    bool help = false;
    bool version = false;
    Text error;  // the rest means nothing when there is one
};

// The arguments come without the program's name.
CommandLine parseCommandLine(std::span<const char* const> arguments);

TextView usage();

// Writes a line on the error stream.
void complain(TextView message);

}  // namespace host
