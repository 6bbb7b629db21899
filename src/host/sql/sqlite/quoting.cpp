/*
 * Wraps a text in a quote character, doubling that character inside: l'an becomes 'l''an'.
 */
#include "host/sql/sqlite/quoting.h"

namespace host
{

Text quoteName(TextView name)
{
    return quoteText(name, u'`');
}

Text quoteText(TextView text, char16_t quote)
{
    Text quoted(1, quote);
    for (const char16_t unit : text)
        quoted.append(unit == quote ? 2 : 1, unit);
    return quoted += quote;
}

}  // namespace host
