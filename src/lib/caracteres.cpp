#include "lib/caracteres.h"

#include <algorithm>
#include <span>

namespace
{

struct stPlage
{
    char16_t cPremier;
    char16_t cDernier;
};

constexpr stPlage gtabDebuts[] = {
    {u'!', u'!'},     {u'#', u'$'},     {u'@', u'Z'},     {u'_', u'_'},     {u'a', u'z'},     {u'°', u'°'},
    {u'À', u'Ö'},     {u'Ø', u'ö'},     {u'ø', 0x1FFF},   {0x20A0, 0x2FFF}, {0x3040, 0xFEFF},  // not the punctuation
    {0xFF01, 0xFF01}, {0xFF03, 0xFF04}, {0xFF20, 0xFF3A}, {0xFF3F, 0xFF3F}, {0xFF41, 0xFF5A}, {0xFF65, 0xFF9D},
};

constexpr stPlage gtabChiffres[] = {{u'0', u'9'}, {0xFF10, 0xFF19}};

bool bEstDans(std::span<const stPlage> tabPlages, char16_t cCaractere)
{
    return std::any_of(tabPlages.begin(), tabPlages.end(),
                       [cCaractere](const stPlage& stCandidate)
                       { return cCaractere >= stCandidate.cPremier && cCaractere <= stCandidate.cDernier; });
}

}  // namespace

bool bCaractereDebutIdentifiant(char16_t cCaractere)
{
    return bEstDans(gtabDebuts, cCaractere);
}

bool bCaractereSuiteIdentifiant(char16_t cCaractere)
{
    return bEstDans(gtabDebuts, cCaractere) || bEstDans(gtabChiffres, cCaractere);
}

bool bEstIdentifiant(TextView sTexte)
{
    return !sTexte.empty() && bCaractereDebutIdentifiant(sTexte.front()) &&
           std::all_of(sTexte.begin() + 1, sTexte.end(), bCaractereSuiteIdentifiant);
}
