#pragma once

#include "platform/os/text.h"

namespace host
{

// Between back quotes: a misspelt name between double quotes would be taken for a text.
Text quoteName(TextView name);
Text quoteText(TextView text, char16_t quote = u'\'');

}  // namespace host
