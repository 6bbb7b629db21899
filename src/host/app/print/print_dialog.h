#pragma once

#include "host/project/documentation.h"

namespace host
{

// Lets the user choose what to print, then writes a PDF file or prints.
class DialogPrinter final : public Printer
{
public:
    void print(const Job& job) override;
};

}  // namespace host
