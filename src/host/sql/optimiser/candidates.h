#pragma once

#include "contract/analyse.h"
#include "contract/optimiseur.h"

namespace host::sql
{

// Adds the keys that might serve a statement's equalities, joins, ranges, sorts and groups, but none that exists.
// Whether they do is for the planner to say. A text that cannot be understood adds none.
void addCandidateKeys(TextView text, IAnalyse& analysis, std::vector<stCleProposee>& candidates);

// Whether one of the file's keys starts with these items, and so does all that such a key would.
bool hasKeyStartingWith(const IFichierGenerique& file, std::span<const Text> items);

}  // namespace host::sql
