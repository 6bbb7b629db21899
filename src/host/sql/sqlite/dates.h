#pragma once

// The database holds dates and times as ISO text (2021-01-11 08:30:00); the editor writes digits (20210111).

#include "contract/type_rubrique.h"
#include "platform/os/text.h"

namespace host
{

// A value of that type in the editor's form, to any precision: 2021, 202101, 20210111, 202101110830...
bool isDateDigits(TextView text, eQBTYPES type);
// Such digits that name a day at least, or for a time its minutes: what the editor writes. Fewer digits, such as a
// year alone, are a text that SQLite compares as it compares any other.
bool isWholeDateDigits(TextView text, eQBTYPES type);
// The text itself when it is not such digits, or lacks the day or the minutes.
Text digitsToIso(TextView text, eQBTYPES type);
// The text itself when it is not an ISO date or time.
Text isoToDigits(TextView text);

}  // namespace host
