/*
 * Checks strings, patterns and the containers keyed by text through small literal cases: a call is
 * made and its whole result compared, often for boundary input such as empty text, a position past
 * the end or names that differ by case and accents. Several tests hold their cases in a table that
 * one loop runs through, so a new case is one more row. The tests build their own objects and
 * share none. The locale test alone changes process-wide state, the locale and LOCPATH, and puts
 * both back at its end.
 */
#include "lib/chaine.h"

#include "lib/caracteres.h"
#include "lib/chaine_rtf.h"
#include "lib/regexp.h"
#include "lib/table_hachage.h"
#include "lib/table_objets.h"
#include "lib/unknown.h"
#include "lib/valeur/monetaire.h"
#include "platform/os/process.h"
#include "support/common/files.h"

#include <gmock/gmock.h>

#include <clocale>

namespace
{

using testing::ElementsAre;

TEST(Chaine, RemplaceEnUnePasse)
{
    // Taking sTexte by value gives each expectation a fresh string, since RemplaceEx changes the
    // string it is called on.
    const auto sApres = [](CTString sTexte, TextView sAncien, TextView sNouveau, bool bSansCasse, int nDebut)
    {
        sTexte.RemplaceEx(sAncien, sNouveau, bSansCasse, nDebut);
        return Text(sTexte);
    };
    // Inserted text is not searched again: each "a" becomes "aa" once, where a second look at the
    // result would never end.
    EXPECT_EQ(sApres(u"aXa", u"a", u"aa", false, 0), u"aaXaa");
    // Text before nDebut is kept in the result: "aX" stays and just the "a" at index 2 is doubled.
    EXPECT_EQ(sApres(u"aXa", u"a", u"aa", false, 2), u"aXaa");
    // Ignoring case does not ignore accents, so "étÉ" is replaced and "ete" stays.
    EXPECT_EQ(sApres(u"Été étÉ ete", u"été", u"-", true, 0), u"- - ete");
    // An empty search text matches nowhere and leaves the string as it was.
    EXPECT_EQ(sApres(u"abc", u"", u"x", false, 0), u"abc");
}

TEST(Chaine, BorneLesPositionsEtAccepteSonPropreTexte)
{
    CTString sTexte = u" abc ";
    sTexte.SupprimeEspaces();
    // The trimmed text has 3 characters; a start past its end or a negative length gives empty
    // text instead of failing.
    EXPECT_EQ(sTexte.Mid(5, 2), u"");
    EXPECT_EQ(sTexte.Left(-1), u"");
    // The replacement is the very string being rewritten, so its old value must be used
    // throughout: "a" + "abc" + "c" gives "aabcc".
    sTexte.Remplace(u"b", sTexte);
    EXPECT_EQ(sTexte, u"aabcc");
    // Here too the argument is the destination: its text must be read before the result overwrites
    // it. The precision keeps two characters of "aabcc".
    sTexte.Format(u"<%.2s>", sTexte);
    EXPECT_EQ(sTexte, u"<aa>");
    EXPECT_EQ(CTString("\xC3\xA9t\xC3\xA9", os::codePageUtf8), u"été");
}

TEST(Chaine, SeDecoupeEnMots)
{
    // A separator at the end leaves an empty last part, yet an empty text has no part at all
    // rather than one empty part.
    EXPECT_THAT(tabDecoupe(u"a,b,", u","), ElementsAre(u"a", u"b", u""));
    EXPECT_TRUE(tabDecoupe(u"", u",").empty());
    EXPECT_EQ(tabDecoupe(u",a", u",").sJoint(u"; "), u"; a");

    CTString sMot;
    // Words count from 0: "a", "b", then the empty word after the last separator. Index 3 is past
    // them, so the call fails and sMot keeps the "b" of the call before.
    EXPECT_TRUE(CTString(u"a--b--").bGetMot(1, u"--", sMot));
    EXPECT_FALSE(CTString(u"a--b--").bGetMot(3, u"--", sMot));
    EXPECT_EQ(sMot, u"b");
}

TEST(Chaine, SeRaccourcitAvecDesPoints)
{
    // The limit of 10 includes the three dots, which leaves 7 characters of the text.
    EXPECT_EQ(CoupeAvecPoints(u"abcdefghijkl", 10, eCoupure::Fin), u"abcdefg...");
    // The 7 characters kept are split 3 and 4, the odd one going to the end of the text.
    EXPECT_EQ(CoupeAvecPoints(u"abcdefghijkl", 10, eCoupure::Milieu), u"abc...ijkl");
    EXPECT_EQ(CoupeAvecPoints(u"abcdefghijkl", 10, eCoupure::Debut), u"...fghijkl");
    // A text of exactly the maximum length is returned whole, without dots.
    EXPECT_EQ(CoupeAvecPoints(u"abcdefghij", 10, eCoupure::Fin), u"abcdefghij");
}

TEST(Noms, SontNettoyes)
{
    // The two uses differ: "a_%b" stays as it is for a file name, while an identifier turns a run
    // of unsuitable characters into one underscore, giving "a_b". A name with nothing left becomes
    // "_" for either use, so the result is not empty.
    const struct
    {
        // The Unicode rows expect a letter and its combining accent to be joined into one
        // character, invisible characters to vanish, no-break spaces to act as spaces, and half a
        // surrogate pair not to survive while a whole pair does.
        TextView sNom, sIdentificateur, sNomFichier;
    } tabCas[] = {
        {u"1abc", u"_abc", u"1abc"},
        {u"a  b ", u"a_b", u"a  b"},
        {u"a_%b", u"a_b", u"a_%b"},
        {u"%%", u"_", u"%%"},
        {u":ab", u"ab", u"_ab"},
        {u"%1a", u"1a", u"%1a"},
        {u"../../x?", u"x", u"_x"},
        {u"Société…Œ", u"Société_Œ", u"Société_Œ"},
        {u"", u"_", u"_"},
        {u"x\xDC80y", u"x_y", u"x_y"},
        {u"a\xD83D", u"a", u"a"},
        {u"a\xD83D\xDE00", u"a\xD83D\xDE00", u"a\xD83D\xDE00"},
        {u"a\x7F\x85"
         u"b\x9F",
         u"a_b", u"a_b"},
        {u"E\u0301te\u0301", u"\u00C9t\u00E9", u"\u00C9t\u00E9"},
        {u"\u00ADa\uFEFFb\u200D\uFE0F", u"ab", u"ab"},
        {u"a\u00A0b\u202F", u"a_b", u"a b"},
        {u"E\u034F\u0301", u"\u00C9", u"\u00C9"},
    };
    for (const auto& [sNom, sIdentificateur, sNomFichier] : tabCas)
    {
        // Both sides are compared as UTF-8, so a mismatch is reported as text rather than as a
        // list of 16-bit units.
        EXPECT_EQ(os::toUtf8(sNettoieNom(sNom, eNettoyage::Identificateur)), os::toUtf8(sIdentificateur));
        EXPECT_EQ(os::toUtf8(sNettoieNom(sNom, eNettoyage::NomFichier)), os::toUtf8(sNomFichier));
    }
    // A file name is cut to 256 UTF-16 units.
    EXPECT_EQ(sNettoieNom(Text(300, u'a'), eNettoyage::NomFichier).size(), 256u);
    // The pair takes units 256 and 257. A plain cut at 256 would keep its first half, so the whole
    // character is dropped and 255 units remain.
    EXPECT_EQ(sNettoieNom(Text(255, u'a') + u"\xD83D\xDE00", eNettoyage::NomFichier), Text(255, u'a'));
}

TEST(Noms, Identifiants)
{
    // Letters of other scripts count, and so do the degree sign and "@"; a leading digit, a space,
    // a multiplication sign or an ellipsis does not.
    for (const TextView sNom : {u"N°1", u"@é_2", u"名前"})
        EXPECT_TRUE(bEstIdentifiant(sNom)) << os::toUtf8(sNom);
    for (const TextView sNom : {u"", u"1a", u"a b", u"a×b", u"a…"})
        EXPECT_FALSE(bEstIdentifiant(sNom)) << os::toUtf8(sNom);

    int nValeur = 0;
    // The result is the index where the final digits start, 3 in "Req007", and their value ignores
    // the leading zeros. Digits that do not end the name give -1.
    EXPECT_EQ(nNombreFinal(u"Req007", nValeur), 3);
    EXPECT_EQ(nNombreFinal(u"7Req", nValeur), -1);
    EXPECT_EQ(nValeur, 7);
}

TEST(RegExp, CorrespondAuDebutSeulement)
{
    CRegExp clMotif;
    EXPECT_EQ(clMotif.nCorrespond("a"), CRegExp::nNonCompilee);
    // The last parenthesis closes no group, so it stands for itself and the text must contain it.
    ASSERT_TRUE(clMotif.bCompile(u"([a-z€-ÿ]{2,}|x))"));
    EXPECT_TRUE(clMotif.bCorrespondTout(u"été)"));
    // bCorrespondTout refuses the trailing space, since the match must reach the end of the text.
    EXPECT_FALSE(clMotif.bCorrespondTout(u"été) "));
    EXPECT_EQ(clMotif.nCorrespond(" x)"), CRegExp::nSansCorrespondance);
    // The result is the length matched from the given start, 2 for "x)", not the position where
    // the match ends, which would be 3.
    EXPECT_EQ(clMotif.nCorrespond(" x)", 1), 2);
    EXPECT_FALSE(clMotif.bCompile("[a"));
}

TEST(RegExp, RefuseUnMotifHorsDeLaPageDeCode)
{
    CRegExp clMotif;
    EXPECT_FALSE(clMotif.bCompile(u"aЖ")) << "would be 'a?', which matches the empty text";
    // After a refused pattern the object holds none, so even the empty text gets nNonCompilee.
    EXPECT_EQ(clMotif.nCorrespond(""), CRegExp::nNonCompilee);
    // The euro sign lies beyond Latin-1 but has a place in the code page, so this pattern is
    // accepted.
    ASSERT_TRUE(clMotif.bCompile(u"a€"));
    EXPECT_TRUE(clMotif.bCorrespondTout(u"a€"));
}

// The library recurses once per group and copies a part once per repetition: such patterns once crashed the program
// or kept it busy for hours. A reference back to a group makes the time grow as a power of the text's length.
TEST(RegExp, RefuseLesMotifsQuiEpuiseraientLaMachine)
{
    const std::string sProfond = std::string(20000, '(') + "a" + std::string(20000, ')');
    const std::string sLimite = std::string(100, '(') + "a" + std::string(100, ')');
    // Nested repetitions count as their product: (a{1000}){1000} asks for a million copies and
    // three nested {1,20} for 8000, both refused, while a{1999} passes. The limit on nesting lies
    // somewhere from 100 groups, accepted, to below 20000.
    const struct
    {
        // Inside brackets a leading "]", a backslash and "(" are plain members, so "[]\1(]{1,10}x"
        // has neither a group nor a reference back and must not be refused for them.
        std::string sMotif;
        bool bCompile;
    } tabCas[] = {
        {sProfond, false},
        {std::string(20000, '(') + std::string(20000, ')'), false},
        {"(a{1000}){1000}", false},
        {"((a{1,20}){1,20}){1,20}", false},
        {"(.*)(.*)(.*)(.*)(.*)(.*)\\6\\5\\4\\3\\2\\1x", false},
        {sLimite, true},
        {"a{1999}", true},
        {"[]\\1(]{1,10}x", true},
        {"[[:alpha:]]]{2,}", true},
    };
    for (const auto& stCas : tabCas)
    {
        CRegExp clMotif;
        // The refused patterns run to 40001 characters, hence the cut in the failure message.
        EXPECT_EQ(clMotif.bCompile(stCas.sMotif), stCas.bCompile) << stCas.sMotif.substr(0, 60);
        if (!stCas.bCompile)
        {
            EXPECT_EQ(clMotif.nCorrespond("a"), CRegExp::nNonCompilee);
        }
    }

    CRegExp clMotif;
    ASSERT_TRUE(clMotif.bCompile(sLimite));
    EXPECT_TRUE(clMotif.bCorrespondTout("a"));
    ASSERT_TRUE(clMotif.bCompile("[]\\1(]{1,10}x"));
    // The four characters before the "x" are all members of the bracket, the backslash and the
    // digit included.
    EXPECT_TRUE(clMotif.bCorrespondTout("]\\1(x"));
    ASSERT_TRUE(clMotif.bCompile("(a|b)*c"));
    // A repeated group must cope with a long text: 1048576 times "a" and the "c" make a length of
    // 1048577.
    EXPECT_EQ(clMotif.nCorrespond(std::string(1 << 20, 'a') + "c"), (1 << 20) + 1);
}

// The toolkit sets the process locale from the user's, where the decimal separator is a comma and text is UTF-8.
TEST(Locale, NeChangeAucunResultat)
{
    // One line gathers every result a locale could change: decimal separator, capitals, sort
    // order, character classes and amounts. It is made once before the locale changes and once
    // after.
    const auto sResultats = []
    {
        // The narrow "été" is matched byte by byte: its UTF-8 form has 5 bytes, each from "a" to
        // "z" or from 0x80, the euro sign, to 0xFF, which explains the 5 expected below. The
        // capital "B" is in neither range and gives -1.
        CRegExp clMotif;
        clMotif.bCompile(u"[a-z€-ÿ]+");
        return os::toUtf8(os::format(
            u"%g %.2f %g %s %d %d %d %s %s", 1.5, 1234.5, os::leadingDouble(u"2.5"), os::toUpper(u"éi"),
            os::compare(u"é", u"f", os::Ignore::Nothing), clMotif.nCorrespond("été"), clMotif.nCorrespond("B"),
            sNettoieNom(u"é à", eNettoyage::Identificateur), sMonetaireVersTexte(*stMonetaireDepuisReel(0.25))));
    };
    const std::string sAttendu = "1.5 1234.50 2.5 ÉI -1 5 -1 é_à 0.25";
    EXPECT_EQ(sResultats(), sAttendu);

    const test::TempDir clDossier;
    // localedef compiles the French locale into the temporary folder, so the test does not need it
    // installed.
    os::Process clGeneration;
    ASSERT_FALSE(clGeneration.start(u"/usr/bin/localedef",
                                    {u"-i", u"fr_FR", u"-f", u"UTF-8", os::fromUtf8(clDossier.file("fr_FR.UTF-8"))}));
    clGeneration.wait(-1);
    // glibc looks for locales in LOCPATH, so it must be set before setlocale is called.
    setenv("LOCPATH", clDossier.path().c_str(), 1);
    ASSERT_TRUE(std::setlocale(LC_ALL, "fr_FR.UTF-8"));
    // Shows that the comma is in force; without it the comparison below would prove nothing.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(sResultats(), sAttendu);
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

TEST(Tableau, DeplaceSansDerangerLesAutres)
{
    CTTableau<char> tabLettres{'A', 'B', 'C', 'D', 'E'};
    // The element at index 0 ends at index 3, and those between move one place towards the start.
    tabLettres.Deplace(0, 3);
    EXPECT_THAT(tabLettres, ElementsAre('B', 'C', 'D', 'A', 'E'));
    tabLettres.Deplace(4, 1);
    // Moving an element to its own place changes nothing.
    tabLettres.Deplace(2, 2);
    EXPECT_THAT(tabLettres, ElementsAre('B', 'E', 'C', 'D', 'A'));
}

TEST(Unknown, UneCopieNeRecoitPasLeCompteur)
{
    const TRef<CTQUnknown> pclOriginal = clCree<CTQUnknown>();
    // Each entry holds a reference of its own, even to the same object: two here and pclOriginal
    // make 3.
    const CTTableauPtr_dwRelease<CTQUnknown> tabDetenteurs{pclOriginal, pclOriginal};
    const TRef<CTQUnknown> pclCopie = clCree<CTQUnknown>(*pclOriginal);
    *pclOriginal = *pclCopie;
    // The count belongs to the object and not to its value. A copy starting at 3 would not be
    // released with its single holder, and an original set back to 1 would go while others still
    // hold it.
    EXPECT_EQ(pclCopie->nGetNbReferences(), 1);
    EXPECT_EQ(pclOriginal->nGetNbReferences(), 3);
}

TEST(TableHachage, GardeSonOrdreEtTrouveLaDerniereCle)
{
    CHashTableBounceTexte<int> clTable;
    clTable.Ajoute(u"Zèbre", 1);
    clTable.Ajoute(u"b", 2);
    clTable.Ajoute(u"a", 3);
    // Keys compare without case or accents, so "B" removes "b" and frees the second place.
    EXPECT_TRUE(clTable.bSupprime(u"B"));
    // Adding an equal key keeps the earlier entry. The new one takes the freed place, hence the
    // order 1, 4, 3 below.
    clTable.Ajoute(u"ZEBRE", 4);

    std::vector<int> tabValeurs;
    for (const auto& stEntree : clTable.tabGetEntrees())
        tabValeurs.push_back(stEntree.valeur);
    EXPECT_THAT(tabValeurs, ElementsAre(1, 4, 3));
    EXPECT_EQ(*clTable.pGetValeur(u"zebre"), 4);
    // Lookup and removal both act on the last entry added for a key; once 4 is gone, the entry
    // stored as "Zèbre" is found again.
    clTable.bSupprime(u"zebre");
    EXPECT_EQ(clTable.pstCherche(u"zebre")->cle, u"Zèbre");
}

// Names as a query's items have them, many enough for the table to grow several times.
TEST(TableObjets, TrouveChaqueNomSansCasseNiAccentEtLePremierLeGarde)
{
    // Sized once and not changed later, so the addresses given to the table stay valid.
    std::vector<int> tabObjets(3000);
    TTableObjets<int> clTable;
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(clTable.bAjoute(u"Fichier.Rubrique" + CTString(std::to_string(i)), &tabObjets[i]));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(clTable.pclCherche(u"FICHIER.rubrique" + CTString(std::to_string(i))), &tabObjets[i]) << i;
    EXPECT_EQ(clTable.pclCherche(u"Fichier.Rubrique1000"), nullptr);

    EXPECT_TRUE(clTable.bAjoute(u"Été", &tabObjets[1000]));
    EXPECT_FALSE(clTable.bAjoute(u"ETE", &tabObjets[1001]));
    EXPECT_EQ(clTable.pclCherche(u"été"), &tabObjets[1000]);

    // Only an absent name is made, and what makes it may enter other names meanwhile.
    const auto [pclPresent, bCree] = clTable.stEnregistre(u"ete", [&] { return &tabObjets[1002]; });
    // The object already registered comes back, and the flag tells that none was made.
    EXPECT_EQ(pclPresent, &tabObjets[1000]);
    EXPECT_FALSE(bCree);
    // Enters 100 names while "Nouveau" is being registered. The table may grow meanwhile, so a
    // place found before the call may no longer be right after it.
    const auto Cree = [&]
    {
        for (int i = 0; i < 100; ++i)
            clTable.bAjoute(u"Autre" + CTString(std::to_string(i)), &tabObjets[2000 + i]);
        return &tabObjets[1003];
    };
    const auto [pclNouveau, bNouveau] = clTable.stEnregistre(u"Nouveau", Cree);
    EXPECT_EQ(pclNouveau, &tabObjets[1003]);
    EXPECT_TRUE(bNouveau);
    EXPECT_EQ(clTable.pclCherche(u"nouveau"), &tabObjets[1003]);
    EXPECT_EQ(clTable.pclCherche(u"autre99"), &tabObjets[2099]);
}

// A small table is read through and a larger one indexed: either way, and across the size where the index is made,
// names are found whatever their case, the first object keeps its name, and a copy or a lookup kept to the first
// entries sees those only.
TEST(TableObjets, PetiteOuIndexeeTrouveLesMemesNoms)
{
    for (const int nNombre : {1, 8, 9, 20})
    {
        // The first half holds the objects entered, the second those offered under a name already
        // taken, so a wrong answer shows by its address.
        std::vector<int> tabObjets(2 * nNombre);
        const auto sNom = [](int i, bool bCapitales)
        { return (bCapitales ? u"ÉTÉ." : u"été.") + CTString(std::to_string(i)); };
        TTableObjets<int> clTable;
        for (int i = 0; i < nNombre; ++i)
        {
            ASSERT_TRUE(clTable.bAjoute(sNom(i, false), &tabObjets[i])) << nNombre << ' ' << i;
            ASSERT_FALSE(clTable.bAjoute(sNom(i, true), &tabObjets[nNombre + i])) << nNombre << ' ' << i;
        }
        // With one name the half is 0, which also covers an empty copy and a lookup among no
        // entries.
        const std::size_t nMoitie = static_cast<std::size_t>(nNombre / 2);
        const TTableObjets<int> clDebut(clTable, nMoitie);
        for (int i = 0; i < nNombre; ++i)
        {
            const bool bAuDebut = static_cast<std::size_t>(i) < nMoitie;
            EXPECT_EQ(clTable.pclCherche(sNom(i, true)), &tabObjets[i]) << nNombre << ' ' << i;
            EXPECT_EQ(clTable.pclCherche(sNom(i, true), nMoitie), bAuDebut ? &tabObjets[i] : nullptr) << i;
            EXPECT_EQ(clDebut.pclCherche(sNom(i, false)), bAuDebut ? &tabObjets[i] : nullptr) << nNombre << ' ' << i;
        }
        EXPECT_EQ(clTable.pclCherche(sNom(nNombre, false)), nullptr);
        // The refused names do not count: nNombre entries after twice as many attempts.
        EXPECT_EQ(clTable.nGetNombre(), static_cast<std::size_t>(nNombre));
    }
}

// The walk order after a shrink is that of the places the entries moved to.
TEST(TableHachage, SeReduitEnTassantSesEntrees)
{
    CHashTableBounce<int, char> clTable;
    const auto sOrdre = [&]
    {
        std::string sValeurs;
        for (const auto& stEntree : clTable.tabGetEntrees())
            sValeurs += stEntree.valeur;
        return sValeurs;
    };

    for (int nCle = 0; nCle < 27; ++nCle)
    {
        // nCle is also the number of entries before the addition: the ninth entry takes the
        // capacity from 8 to 26, and the twenty-seventh takes it to 48, checked after the loop.
        EXPECT_EQ(clTable.nGetCapacite(), nCle < 9 ? 8u : nCle < 27 ? 26u : 48u) << nCle;
        clTable.Ajoute(nCle, static_cast<char>('a' + nCle));
    }
    EXPECT_EQ(clTable.nGetCapacite(), 48u);
    for (int nCle = 26; nCle > 12; --nCle)
        clTable.bSupprime(nCle);
    EXPECT_EQ(clTable.nGetCapacite(), 48u) << "13 entries are not below a quarter of 53";
    // The quarter is a whole number, 53 / 4 = 13, so 13 entries stay and the twelve left here make
    // the table shrink.
    clTable.bSupprime(12);
    EXPECT_EQ(clTable.nGetCapacite(), 26u);

    for (const int nCle : {1, 2, 3, 4, 5, 6, 7, 10, 11})
        clTable.bSupprime(nCle);
    EXPECT_EQ(clTable.nGetCapacite(), 8u);
    // Keys 0, 9 and 8 are left, with values "a", "j" and "i": the walk follows places, not keys or
    // age.
    EXPECT_EQ(sOrdre(), "aji");
    clTable.Ajoute(100, 'x');
    clTable.Ajoute(101, 'y');
    // "x" took the highest free place and "y" the next one down, so the walk meets "y" first.
    EXPECT_EQ(sOrdre(), "ajiyx") << "the highest free place is taken first";
    EXPECT_EQ(*clTable.pGetValeur(8), 'i');
}

// Rich text escapes what RTF reserves, and puts each run of non-ASCII characters in one group without a fallback;
// control words that the caller writes, backslashes included, go through.
TEST(ChaineRTF, EchappeCeQueLeRTFReserveEtRienDAutre)
{
    const struct
    {
        // Without bRiche the text passes unchanged, braces included.
        bool bRiche;
        TextView sTexte;
        TextView sAttendu;
    } tabCas[] = {
        {false, u"é{x}", u"é{x}"},
        {true, u"é{x}", u"{\\uc0\\u233}\\{x\\}"},
        {true, u"aéèb", u"a{\\uc0\\u233\\u232}b"},
        {true, u"é", u"{\\uc0\\u233}"},
        {true, u"\\b gras", u"\\b gras"},
        {true, u"\x9C40", u"{\\uc0\\u40000}"},
        {true, u"", u""},
    };
    for (const auto& [bRiche, sTexte, sAttendu] : tabCas)
    {
        CTStringRTF clTexte(bRiche);
        // The "?" must be gone afterwards, since Affecte replaces the text where Ajoute extends
        // it.
        clTexte.Ajoute(u"?");
        clTexte.Affecte(sTexte);
        EXPECT_EQ(os::toUtf8(clTexte.sGetTexte()), os::toUtf8(sAttendu)) << os::toUtf8(sTexte);
    }
}

}  // namespace
