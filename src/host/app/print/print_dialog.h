#pragma once

#include "host/project/documentation.h"

namespace host
{

// Lets the user choose what to print, then writes a PDF file or prints.
class DialogPrinter final : public Printer
{
public:
    // Told the path of each file written.
    explicit DialogPrinter(std::function<void(const Text&)> written) : m_written(std::move(written)) {}

    void print(const Job& job) override;

private:
    void writePdf(const Job& job, const Text& title, const std::function<void(ISortieDossier&)>& write) const;

    std::function<void(const Text&)> m_written;
};

}  // namespace host
