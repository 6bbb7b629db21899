#pragma once

// What a query returns on the test's database: the way to judge a window by its effect.

#include "support/host/test_host.h"

class CRequete;

namespace test
{

// Each row is its cells joined by '|', a NULL being empty. Parameters take their test values, and the queries that it
// uses must be saved. Throws when the query cannot run.
std::vector<std::string> rowsOf(Host& host, CRequete& query);

// Runs a modification query on the database, under the same rules.
void execute(Host& host, CRequete& query);

}  // namespace test
