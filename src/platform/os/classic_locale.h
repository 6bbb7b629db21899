#pragma once

#include <clocale>

namespace os
{

// While it lives, this thread's calls to the C library use the "C" locale, whatever the toolkit chose for the process.
class ClassicLocale
{
public:
    ClassicLocale() : m_previous(uselocale(classic())) {}
    ClassicLocale(const ClassicLocale&) = delete;
    ClassicLocale& operator=(const ClassicLocale&) = delete;
    ~ClassicLocale() { uselocale(m_previous); }

private:
    static locale_t classic()
    {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

    locale_t m_previous;
};

}  // namespace os
