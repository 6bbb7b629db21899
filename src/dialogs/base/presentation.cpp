/*
 * Supplies image names for table cells and sets the input masks of date and time controls. Masks
 * depend on the resource language, while the memorised formats passed for dates and times do not.
 */
#include "dialogs/base/presentation.h"

#include "lib/ressources.h"

namespace
{

// The views refer to string literals, so they stay valid after the structure that carried them is
// gone.
struct stMasquesLangue
{
    TextView sDate;
    TextView sDateCourte;
    TextView sDateHeure;
};

stMasquesLangue stGetMasques()
{
    constexpr int nCHINOIS = 4;
    constexpr int nFRANCAIS = 12;
    switch (nGetLangueRessource())
    {
    case nCHINOIS:
        return {u"AAAA/M/J", u"AA/M/J", u"AAAA/M/J H:mm:SS"};
    case nFRANCAIS:
        return {u"JJ/MM/AAAA", u"JJ/MM/AA", u"JJ/MM/AAAA HH:mm:SS"};
    // Any other language gets the order month, day, year.
    default:
        return {u"MM/JJ/AAAA", u"MM/JJ/AA", u"MM/JJ/AAAA HH:mm:SS"};
    }
}

}  // namespace

TextView pszGetImageCoche(bool bCochee)
{
    return bCochee ? u"coche.bmp" : u"";
}

TextView pszGetImageOeil(bool bVisible)
{
    return bVisible ? u"Oeil.bmp" : u"";
}

TextView pszGetImageTri(eSensTri eSens)
{
    return eSens == eSensTri::Croissant ? u"TriA.gif" : eSens == eSensTri::Decroissant ? u"TriD.gif" : u"";
}

TextView pszGetImageCle(eImageCle eCle)
{
    return eCle == eImageCle::Composee ? u"CleCompose16.bmp" : u"CleAvecDoublon16.bmp";
}

CTString FormateCelluleTri(eSensTri eSens, int nRang)
{
    // An ascending sort of rank 2 gives "TriA.gif 2".
    return os::format(u"%s %d", pszGetImageTri(eSens), nRang);
}

TextView pszGetMasqueDate(bool bAnneeCourte)
{
    return bAnneeCourte ? stGetMasques().sDateCourte : stGetMasques().sDate;
}

TextView pszGetMasqueDateHeure()
{
    return stGetMasques().sDateHeure;
}

void AppliqueMasqueSaisie(TextView sChamp, eTypeSaisie eType, TextView sMasque, TextView sFormatMemorise)
{
    // The value is read before the type, mask and format change and written back last, so that it
    // is shown under the new mask.
    const CTString sValeur = pszLitChampTexte(sChamp);
    EcritTypeSaisie(sChamp, eType);
    EcritMasqueSaisie(sChamp, sMasque);
    EcritFormatMemorise(sChamp, sFormatMemorise);
    EcritChampTexte(sChamp, sValeur);
}

void AppliqueMasqueType(eQBTYPES eType, TextView sChamp, TextView sSecondChamp)
{
    // This type passes no memorised format, so AppliqueMasqueSaisie writes an empty one.
    if (eType == eQBTYPES::Date6)
        AppliqueMasqueSaisie(sChamp, eTypeSaisie::Date, pszGetMasqueDate(true));
    else if (eType == eQBTYPES::Date8)
        AppliqueMasqueSaisie(sChamp, eTypeSaisie::Date, pszGetMasqueDate(false), u"AAAAMMJJ");
    else if (eType == eQBTYPES::DateHeure)
        AppliqueMasqueSaisie(sChamp, eTypeSaisie::Date, pszGetMasqueDateHeure(), u"AAAAMMJJHHmmSS");
    else if (eType == eQBTYPES::Heure)
        AppliqueMasqueSaisie(sChamp, eTypeSaisie::Heure, u"HH:MM", u"HHMM");
    else
        AppliqueMasqueSaisie(sChamp, eTypeSaisie::Texte, {});

    // The nested call passes no second control, so it goes no deeper.
    if (!sSecondChamp.empty())
        AppliqueMasqueType(eType, sSecondChamp);
}
