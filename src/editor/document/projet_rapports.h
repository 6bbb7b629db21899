#pragma once

// The end-user reports product opens a query with its own project, and writes only the queries that it made.

#include "platform/os/text.h"

// Offers to open the project of that query file first. False when the query must not open.
bool bVerifieProjetRapports(TextView sChemin);

// Has the user choose a project and opens it. False when none was chosen, or it did not open.
bool bOuvreProjetChoisi();

bool bEcriturePermiseRapports(TextView sChemin, bool bDemandee);
