#pragma once

#include "contract/composants_sql.h"

namespace host::sql
{

// See ISqlSauve::texteAvecValeurs. All but the parameters, and what goes with them, stays as written. Throws Error.
Text substitute(TextView text, IAnalyse& analysis, std::span<const stValeurParametre> values);

}  // namespace host::sql
