/*
 * Reads a column's declared type by looking for known fragments in its upper-cased text, and sorts
 * type codes into texts and integers. The rules are tried from top to bottom and the first
 * fragment found settles the code; the numbers in parentheses are then read only for decimals and
 * texts.
 */
#include "host/sql/meaning/declared_type.h"

#include "host/sql/syntax/names.h"

namespace host
{
namespace
{

// Order matters, since a fragment is found anywhere in the text. DATETIME and TIMESTAMP stand
// before DATE and TIME, which they contain, and "POINT" reads as an integer because of its INT.
struct Rule
{
    TextView fragment;
    eQBTYPES code;
    int size;
};

// The first fragment that the declaration holds decides.
constexpr Rule rules[] = {
    {u"INT", eQBTYPES::Entier8, 8},        {u"CHAR", eQBTYPES::ChaineUnicode, 0},
    {u"CLOB", eQBTYPES::ChaineUnicode, 0}, {u"TEXT", eQBTYPES::ChaineUnicode, 0},
    {u"BLOB", eQBTYPES::MemoBinaire, 0},   {u"REAL", eQBTYPES::Reel8, 8},
    {u"FLOA", eQBTYPES::Reel8, 8},         {u"DOUB", eQBTYPES::Reel8, 8},
    {u"DATETIME", eQBTYPES::DateHeure, 8}, {u"TIMESTAMP", eQBTYPES::DateHeure, 8},
    {u"DATE", eQBTYPES::Date8, 8},         {u"TIME", eQBTYPES::Heure, 4},
    {u"BOOL", eQBTYPES::Booleen, 1},       {u"MONEY", eQBTYPES::Monetaire, 10},
    {u"DEC", eQBTYPES::Decimal, 16},       {u"NUM", eQBTYPES::Decimal, 16},
};

// Gives 0 when the mark is absent or the number is negative. For "NUMERIC(10,2)", '(' gives 10 and
// ',' gives 2.
int numberAfter(TextView text, char16_t mark)
{
    const std::size_t found = text.find(mark);
    return found == TextView::npos ? 0 : std::max(os::leadingInteger(text.substr(found + 1)), 0);
}

}  // namespace

DeclaredType readDeclaredType(TextView declaration)
{
    const Text upper = upperAscii(declaration);
    for (const Rule& rule : rules)
    {
        if (upper.find(rule.fragment) == Text::npos)
            continue;
        if (rule.code == eQBTYPES::Decimal)
            return {rule.code, rule.size, numberAfter(upper, u'('), numberAfter(upper, u',')};
        // "VARCHAR(40)" has size 40 and plain "TEXT" has 0; the other types keep the size of their
        // rule.
        return {rule.code, isTextType(rule.code) ? numberAfter(upper, u'(') : rule.size};
    }
    return {};
}

bool isTextType(eQBTYPES type)
{
    return type == eQBTYPES::ChaineUnicode || type == eQBTYPES::Chaine || type == eQBTYPES::MemoTexte ||
           type == eQBTYPES::MemoTexteUnicode;
}

bool isIntegerType(eQBTYPES type)
{
    return type == eQBTYPES::Entier8 || type == eQBTYPES::IdAuto8 || type == eQBTYPES::Booleen;
}

}  // namespace host
