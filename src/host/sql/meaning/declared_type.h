#pragma once

#include "contract/type_rubrique.h"
#include "platform/os/text.h"

namespace host
{

struct DeclaredType
{
    eQBTYPES code = eQBTYPES::Inconnu;
    int size = 0;
    int digits = 0;
    int decimals = 0;
};

// "VARCHAR(40)", "NUMERIC(10,2)"... It follows SQLite's rules of affinity, so that a constant is quoted exactly
// when the column holds texts. A column with no type, or a name that says nothing, may hold anything: Inconnu.
DeclaredType readDeclaredType(TextView declaration);

bool isTextType(eQBTYPES type);
bool isIntegerType(eQBTYPES type);

}  // namespace host
