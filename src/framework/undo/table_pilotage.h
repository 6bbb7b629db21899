#pragma once

#include "platform/os/text.h"

#include <functional>
#include <vector>

class ICommandePilotage;

// A script command that a document or a pilot serves. Names are compared without regard to case.
struct stLignePilotage
{
    TextView sNom;
    std::function<bool(ICommandePilotage&)> fnExecute;
};

using CTablePilotage = std::vector<stLignePilotage>;
