#pragma once

#include "contract/contexte_base.h"
#include "contract/ref.h"

namespace host
{

class Catalog;

// A read-only connection of its own to the catalog's database. Null when it cannot be opened.
TRef<IDescriptionAnalyse> openDataAccess(Catalog& catalog);

}  // namespace host
