#pragma once

#include "platform/os/text.h"

// The module's integer settings, which the host keeps from one run to the next.

// Looks under the module's root, then at the top of the store. The default when there is no host.
int nLitParametreModule(TextView sCle, int nDefaut);
void EcritParametreModule(TextView sCle, int nValeur);
