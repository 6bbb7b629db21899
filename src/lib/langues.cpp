/*
 * Describes the languages in one constant table and answers lookups by language number. Both text
 * functions go through pstChercheLangue, so an unknown number is detected in one place and becomes
 * an empty string. The table holds the numbers of the names, not the names themselves, which are
 * loaded at each call.
 */
#include "lib/langues.h"

#include "lib/ressources.h"
#include "textes/langues.h"

namespace
{

// The rows do not follow their numbers: 65 comes after 61, then 19 to 30 and 62 to 64, so a row
// must be found by nNumero and never by index. Numbers 1 to 65 each occur once. The two codes
// agree up to number 18 and differ from 31 on, Arabic having 20 and 19. The custom languages all
// share 19 as first code; only their second code, 201 to 215, tells them apart. sCode is not
// unique either: CA stands for both 6 and 57, ZH for 34 and 35.
constexpr stDescriptionLangue gtabLangues[] = {
    {1, eTexte::LangueFrancais, 5, 5, u"FR", u"fr-FR"},
    {2, eTexte::LangueAnglais, 3, 3, u"GB", u"en-GB"},
    {3, eTexte::LangueAllemand, 1, 1, u"DE", u"de-DE"},
    {4, eTexte::LangueAmericain, 2, 2, u"US", u"en-US"},
    {5, eTexte::LangueAustralien, 4, 4, u"AU", u"en-AU"},
    {6, eTexte::LangueQuebecois, 9, 9, u"CA", u"fr-CA"},
    {7, eTexte::LangueDanois, 6, 6, u"DA", u"da-DK"},
    {8, eTexte::LangueEspagnol, 7, 7, u"ES", u"es-ES"},
    {9, eTexte::LangueFinnois, 8, 8, u"FI", u"fi-FI"},
    {10, eTexte::LangueIslandais, 10, 10, u"IS", u"is-IS"},
    {11, eTexte::LangueItalien, 11, 11, u"IT", u"it-IT"},
    {12, eTexte::LangueNeerlandais, 12, 12, u"NL", u"nl-NL"},
    {13, eTexte::LangueNorvegien, 13, 13, u"NO", u"no-NO"},
    {14, eTexte::LanguePortugais, 14, 14, u"PT", u"pt-PT"},
    {15, eTexte::LangueBresilien, 15, 15, u"BR", u"pt-BR"},
    {16, eTexte::LangueRusse, 16, 16, u"RU", u"ru-RU"},
    {17, eTexte::LangueSuedois, 17, 17, u"SV", u"sv-SE"},
    {18, eTexte::LangueTcheque, 18, 18, u"CS", u"cs-CZ"},
    {31, eTexte::LangueArabe, 20, 19, u"AR", u"ar-SA"},
    {32, eTexte::LangueBosniaque, 21, 20, u"BS", u"bs-BA"},
    {33, eTexte::LangueBulgare, 22, 21, u"BG", u"bg-BG"},
    {34, eTexte::LangueChinoisTraditionnel, 23, 22, u"ZH", u"zh-TW"},
    {35, eTexte::LangueChinoisSimplifie, 24, 23, u"ZH", u"zh-CN"},
    {36, eTexte::LangueCoreen, 25, 24, u"KO", u"ko-KR"},
    {37, eTexte::LangueCroate, 26, 25, u"HR", u"hr-HR"},
    {38, eTexte::LangueEstonien, 27, 26, u"ET", u"et-EE"},
    {39, eTexte::LangueGrec, 28, 27, u"EL", u"el-GR"},
    {40, eTexte::LangueHebreu, 29, 28, u"IW", u"he-IL"},
    {41, eTexte::LangueHongrois, 30, 29, u"HU", u"hu-HU"},
    {42, eTexte::LangueIrlandais, 31, 30, u"IE", u"en-IE"},
    {43, eTexte::LangueJaponais, 32, 31, u"JA", u"ja-JP"},
    {44, eTexte::LangueLetton, 33, 32, u"LV", u"lv-LV"},
    {45, eTexte::LangueLituanien, 34, 33, u"LT", u"lt-LT"},
    {46, eTexte::LanguePolonais, 35, 34, u"PL", u"pl-PL"},
    {47, eTexte::LangueRoumain, 36, 35, u"RO", u"ro-RO"},
    {48, eTexte::LangueSerbe, 37, 36, u"SR", u"sr-CS"},
    {49, eTexte::LangueSlovaque, 38, 37, u"SK", u"sk-SK"},
    {50, eTexte::LangueSlovene, 39, 38, u"SL", u"sl-SI"},
    {51, eTexte::LangueThai, 40, 39, u"TH", u"th-TH"},
    {52, eTexte::LangueTurc, 41, 40, u"TR", u"tr-TR"},
    {53, eTexte::LangueVietnamien, 42, 41, u"VI", u"vi-VN"},
    {54, eTexte::LangueAfrikaans, 43, 42, u"AF", u"af_ZA"},
    {55, eTexte::LangueBengali, 45, 43, u"BN", u"bn_IN"},
    {56, eTexte::LangueBielorusse, 46, 44, u"BE", u"be_BY"},
    {57, eTexte::LangueCatalan, 48, 45, u"CA", u"ca_ES"},
    {58, eTexte::LangueIndonesien, 51, 46, u"ID", u"id_ID"},
    {59, eTexte::LangueMacedonien, 53, 47, u"MK", u"mk_MK"},
    {60, eTexte::LanguePendjabi, 55, 48, u"PA", u"pa_IN"},
    {61, eTexte::LangueArabeSoudanais, 56, 49, u"SD", u"ar_SD"},
    {65, eTexte::LangueHindi, 57, 50, u"IN", u"hi-IN"},
    {19, eTexte::LanguePersonnalisee1, 19, 201, u"1", u""},
    {20, eTexte::LanguePersonnalisee2, 19, 202, u"2", u""},
    {21, eTexte::LanguePersonnalisee3, 19, 203, u"3", u""},
    {22, eTexte::LanguePersonnalisee4, 19, 204, u"4", u""},
    {23, eTexte::LanguePersonnalisee5, 19, 205, u"5", u""},
    {24, eTexte::LanguePersonnalisee6, 19, 206, u"6", u""},
    {25, eTexte::LanguePersonnalisee7, 19, 207, u"7", u""},
    {26, eTexte::LanguePersonnalisee8, 19, 208, u"8", u""},
    {27, eTexte::LanguePersonnalisee9, 19, 209, u"9", u""},
    {28, eTexte::LanguePersonnalisee10, 19, 210, u"10", u""},
    {29, eTexte::LanguePersonnalisee11, 19, 211, u"11", u""},
    {30, eTexte::LanguePersonnalisee12, 19, 212, u"12", u""},
    {62, eTexte::LanguePersonnalisee13, 19, 213, u"13", u""},
    {63, eTexte::LanguePersonnalisee14, 19, 214, u"14", u""},
    {64, eTexte::LanguePersonnalisee15, 19, 215, u"15", u""},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const stDescriptionLangue* pstChercheLangue(int nLangue)
{
    for (const stDescriptionLangue& stLangue : gtabLangues)
    {
        // The numbers being distinct, the first match is the only one: 6 stops at the sixth row,
        // 19 at the fifty-first, after all the languages that have a culture.
        if (stLangue.nNumero == nLangue)
            return &stLangue;
    }
    return nullptr;
}

CTString sCodeLangue(int nLangue)
{
    const stDescriptionLangue* pstLangue = pstChercheLangue(nLangue);
    // For a custom language the code is its rank, not its number: 19 gives "1" and 62 gives "13".
    return pstLangue ? pstLangue->sCode : TextView();
}

CTString sNomLangue(int nLangue)
{
    const stDescriptionLangue* pstLangue = pstChercheLangue(nLangue);
    // The null test must come before the text is loaded, as an unknown number has no row to take
    // eNom from.
    return pstLangue ? sChargeChaine(pstLangue->eNom) : CTString();
}
