#pragma once

#include "platform/os/text.h"

#include <vector>

namespace host
{

// What one line of a script came to.
struct Answer
{
    bool ok = true;
    Text text = {};       // the result, or the reason of the failure
    bool isJson = false;  // the result is to be written as it is, not as a string

    static Answer failure(Text reason) { return {false, std::move(reason)}; }
};

struct Report
{
    int line = 0;
    Answer answer = {};
    std::vector<Text> messages = {};  // of the boxes that were answered
};

// One line of JSON on the standard output.
void printJson(const Report& report);
// The result on the standard output; messages and the failure on the error stream, after "SCRIPT:LINE:".
void printPlain(const Report& report, TextView scriptName);

}  // namespace host
