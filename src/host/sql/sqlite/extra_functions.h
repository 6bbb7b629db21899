#pragma once

struct sqlite3;

namespace host
{

// What the editor's SQL has and SQLite lacks. Any NULL argument gives NULL.
//   instr(text, searched, start[, occurrence])
//   patindex(pattern, text)         where a LIKE pattern, less its first "%", starts to match; 0 when nowhere
//   tq_digits(date, count)          the first digits of an ISO date or time
//   tq_words(text, separator)       the words of a text as a full-text query, none of them an operator
void registerExtraFunctions(sqlite3* connection);

}  // namespace host
