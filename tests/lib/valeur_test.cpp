/*
 * Exercises the CAny variant, the currency type and the shared string buffer CChaineRV. Most CAny
 * tests set a value under a type tag, change or convert it, then read it back as number, text or
 * raw bytes. The CChaineRV tests derive strings from a const original and check that changing them
 * leaves that original alone. Conversions need a bound runtime, which the last test drops to show
 * them failing.
 */
#include "lib/valeur/any.h"
#include "lib/valeur/memo_image.h"
#include "lib/valeur/monetaire.h"
#include "support/common/runtime.h"

#include <gtest/gtest.h>

namespace
{

using eType = eTypeValeur;

// googletest builds a new fixture for each test, so clRuntime exists before the body starts and is
// destroyed after it.
class Valeur : public testing::Test
{
protected:
    test::Runtime clRuntime;
};

TEST_F(Valeur, ValeursInitialesEtIndicateurs)
{
    CAny clValeur;
    clValeur.SetType(eType::HeureA);
    EXPECT_EQ(clValeur.sGetTexte(), u"000000000");
    // A type number with no enumerator must leave the value empty.
    clValeur.SetType(eType{99});
    EXPECT_TRUE(clValeur.bEstVide());

    // Changing between these two integer types keeps the 7, whereas the SetType to Reel64 at the
    // end of this test starts again at 0.0.
    clValeur.SetEntier(7, eType::EntierSysteme);
    clValeur.SetType(eType::Entier32);
    EXPECT_EQ(clValeur.nGetEntier32(), 7);
    clValeur.SetIndicateurs(0x100);
    // With flag 0x100 set, a copy no longer gives back the 7, so the flags travel with the copy.
    // The conversion that follows must not clear them either.
    EXPECT_FALSE(CAny(clValeur).nGetEntier32());
    clValeur.nConvertit(eType::Reel64);
    EXPECT_EQ(clValeur.wGetIndicateurs(), 0x100);
    clValeur.SetType(eType::Reel64);
    EXPECT_EQ(clValeur.dGetReel(), 0.0);
}

TEST_F(Valeur, SignaleUnDepassementEtGardeLaValeurRepliee)
{
    const struct
    {
        eType eDuNombre;
        // Results are compared as signed 64-bit numbers, so Naturel64 going below 0 has all bits
        // set and reads as -1.
        std::int64_t nAvant, nApres;
        // Depassement isn't the same as wrapping: NaturelSysteme reports it on reaching
        // 2147483648, while Entier64 wraps from INT64_MAX to INT64_MIN and still reports Succes.
        bool bIncremente, bDepasse;
    } tabCas[] = {
        {eType::Entier8, 127, -128, true, true},
        {eType::Naturel32, 0, 4294967295, false, true},
        {eType::Naturel16, 65534, 65535, true, false},
        {eType::NaturelSysteme, 2147483647, 2147483648, true, true},
        {eType::Entier64, INT64_MAX, INT64_MIN, true, false},
        {eType::Naturel64, 0, -1, false, true},
    };
    for (const auto& [eDuNombre, nAvant, nApres, bIncremente, bDepasse] : tabCas)
    {
        CAny clValeur;
        clValeur.SetEntier(nAvant, eDuNombre);
        EXPECT_EQ(bIncremente ? clValeur.nIncremente() : clValeur.nDecremente(),
                  bDepasse ? eResultatRV::Depassement : eResultatRV::Succes)
            << nAvant;
        EXPECT_EQ(clValeur.nGetEntier(), nApres);
    }
    // Text isn't parsed for an increment, even when it spells a number.
    EXPECT_EQ(CAny(u"1").nIncremente(), eResultatRV::NonConvertible);
}

TEST_F(Valeur, SeConvertitParLeRuntime)
{
    const struct
    {
        TextView sSource;
        eType eCible;
        eResultatRV eResultat;
        // Text read back after the conversion. On Depassement the wrapped value is kept (300 - 256
        // = 44); on NonConvertible and TropGrand the source text is untouched. Currency drops
        // digits past the sixth decimal without rounding, and partial dates and times are filled
        // with zeros: 1230 becomes 123000000.
        TextView sRetour;
    } tabCas[] = {
        {u" 42 ", eType::Entier32, eResultatRV::Succes, u"42"},
        {u"-1.9e1", eType::Entier8, eResultatRV::Succes, u"-19"},
        {u"300", eType::Naturel8, eResultatRV::Depassement, u"44"},
        {u"18446744073709551615", eType::Naturel64, eResultatRV::Succes, u"18446744073709551615"},
        {u"0.1", eType::Reel64, eResultatRV::Succes, u"0.1"},
        {u"-0.0000019", eType::Monetaire, eResultatRV::Succes, u"-0.000001"},
        {u"-12345678901234567890.0500", eType::Decimal, eResultatRV::Succes, u"-12345678901234567890.05"},
        {u"2024123123", eType::DateHeure, eResultatRV::Succes, u"20241231230000000"},
        {u"1230", eType::HeureW, eResultatRV::Succes, u"123000000"},
        {u"été", eType::ChaineA, eResultatRV::Succes, u"été"},
        {u"12x", eType::Entier32, eResultatRV::NonConvertible, u"12x"},
        {u"1e30", eType::Monetaire, eResultatRV::TropGrand, u"1e30"},
        {u"1", eType::Tableau, eResultatRV::NonConvertible, u"1"},
    };
    for (const auto& [sSource, eCible, eResultat, sRetour] : tabCas)
    {
        SCOPED_TRACE(os::toUtf8(sSource));
        CAny clValeur(sSource);
        EXPECT_EQ(clValeur.nConvertit(eCible, 0, dwConversionStricte), eResultat);
        // The copy is what gets turned into text, so one expected string serves integers, reals,
        // dates and currency alike.
        CAny clCopie = clValeur;
        clCopie.nConvertit(eType::TexteW);
        EXPECT_EQ(os::toUtf8(clCopie.sGetTexte().value()), os::toUtf8(sRetour));
    }
}

TEST_F(Valeur, LeMonetaireTientSur80Bits)
{
    CAny clValeur;
    clValeur.SetMonetaire(*stMonetaireDepuisReel(-1.5));
    // Ten little-endian bytes in two's complement, counting millionths: -1.5 is -1500000, whose
    // low bytes are A0 1C E9. An increment adds one whole unit, a million of these steps.
    const Bytes tabOctets{0xA0, 0x1C, 0xE9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(clValeur.tabGetDonnees(), tabOctets);
    clValeur.nIncremente();
    EXPECT_EQ(sMonetaireVersTexte(*clValeur.stGetMonetaire()), u"-0.5");
    clValeur.nSetBrut(tabOctets);
    EXPECT_EQ(dMonetaireVersReel(*clValeur.stGetMonetaire()), -1.5);

    EXPECT_EQ(sMonetaireVersTexte(*stMonetaireDepuisReel(30)), u"30");
    // The largest value is 2^79 - 1 millionths, exactly this number; one millionth more is
    // refused. 1.3e18 lies beyond it too.
    EXPECT_TRUE(stMonetaireDepuisTexte(u"604462909807314587.353087"));
    EXPECT_FALSE(stMonetaireDepuisTexte(u"604462909807314587.353088"));
    EXPECT_FALSE(stMonetaireDepuisReel(1.3e18) || stMonetaireDepuisReel(1e300));
}

TEST_F(Valeur, LesTextesSontCopiesSansLeurTerminateur)
{
    CAny clValeur;
    clValeur.SetType(eType::ChaineW);
    clValeur.nSetTexte("ab\xE9");
    // Each source byte becomes a 16-bit unit, E9 giving 00E9, and the stored bytes end with a
    // two-byte zero: 3 characters take 8 bytes.
    EXPECT_EQ(clValeur.tabGetDonnees(), (Bytes{'a', 0, 'b', 0, 0xE9, 0, 0, 0}));
    // A date keeps the first 8 of the 14 characters given.
    clValeur.SetChaine(u"20241231235959", eType::DateA);
    EXPECT_EQ(clValeur.sGetTexte(), u"20241231");
}

TEST_F(Valeur, RelacheLesObjetsQuElleTient)
{
    const TRef<CRVMemoImage> pclImage = clCree<CRVMemoImage>();
    CAny clValeur, clTableau;
    clValeur.SetObjet(pclImage, eType::MemoImage);
    clTableau.SetTableau({clValeur, clValeur});
    // One reference here, one in clValeur and one in each of the two array elements. Clearing
    // clValeur and then overwriting the array must give back three.
    EXPECT_EQ(pclImage->nGetNbReferences(), 4);
    clValeur.SetObjet(nullptr, eType::MemoImage);
    clTableau = clValeur;
    EXPECT_EQ(pclImage->nGetNbReferences(), 1);
}

TEST_F(Valeur, UnBufferPartageNEstJamaisEcrit)
{
    const CChaineRV clOriginal(u"abc");
    CChaineRV clAffecte = clOriginal;
    CChaineRV clTronque = clOriginal;
    clAffecte.nAffecte(u"x");
    // Sizes are in bytes, so 4 leaves two characters. The later 6 exceeds what remains and must
    // not bring the "c" back from the original.
    clTronque.Tronque(4);
    clTronque.Tronque(6);
    clTronque.nReserve(1000);

    EXPECT_EQ(clOriginal.sGetTexte(), u"abc");
    EXPECT_FALSE(clOriginal.bEstPartagee());
    EXPECT_EQ(clAffecte.sGetTexte(), u"x");
    EXPECT_EQ(clTronque.sGetTexte(), u"ab");
    EXPECT_EQ(clTronque.nReserve(0x7FFFFF00), eResultatRV::TropGrand);
}

TEST_F(Valeur, UnePartDUnBufferPartageDevientUnBufferASoi)
{
    const CChaineRV clOriginal(u"abcdef");
    const CChaineRV clCd(u"cd");
    // This is a view into the buffer of clCd, which must therefore outlive the copies made from
    // it.
    const ByteView tabCd = clCd.tabGetOctets();
    const auto sTexteDe = [](const CChaineRV& clChaine) { return os::toUtf8(clChaine.sGetTexte()); };

    CChaineRV clReserve = clOriginal;
    // Reserving less than the text holds cuts it: 4 bytes keep "ab".
    EXPECT_EQ(clReserve.nReserve(4), eResultatRV::Succes);
    EXPECT_EQ(sTexteDe(clReserve), "ab");

    CChaineRV clPart;
    EXPECT_EQ(clPart.PartageTronque(clOriginal, 4), eResultatRV::Succes);
    EXPECT_EQ(sTexteDe(clPart), "ab");
    // The second argument is the byte offset of the write, so 4 appends after "ab". With offset 0,
    // further down, the result is "cd" alone and nothing of the old text remains.
    EXPECT_EQ(clPart.CopieOctets(tabCd, 4), eResultatRV::Succes);
    EXPECT_EQ(sTexteDe(clPart), "abcd");

    CChaineRV clEntier;
    clEntier.AffecteDepuis(clOriginal);
    EXPECT_TRUE(clOriginal.bEstPartagee());
    EXPECT_EQ(clEntier.CopieOctets(tabCd, 0), eResultatRV::Succes);
    EXPECT_EQ(sTexteDe(clEntier), "cd");
    clEntier.AffecteDepuis(clOriginal, 0);
    EXPECT_TRUE(clEntier.bEstVide());

    EXPECT_EQ(sTexteDe(clOriginal), "abcdef");
    // No derived string may still hold the original's buffer at this point.
    EXPECT_FALSE(clOriginal.bEstPartagee());
    EXPECT_EQ(clEntier.nAlloueOctets(0x7FFFFF00, {}), eResultatRV::TropGrand);
}

TEST_F(Valeur, TypeDuResultatDUneOperation)
{
    EXPECT_EQ(eTypeResultatOperation(eOperationRV::Addition, eType::Entier16, eType::Entier64), eType::Entier64);
    EXPECT_EQ(eTypeResultatOperation(eOperationRV::Addition, eType::ChaineA, eType::ChaineW), eType::ChaineW);
    EXPECT_EQ(eTypeResultatOperation(eOperationRV::Soustraction, eType::DateW, eType::DateW), eType::Duree);
    // Currency wins over a real, and dividing two integers gives a real. Text times an integer has
    // no result type, hence Vide.
    EXPECT_EQ(eTypeResultatOperation(eOperationRV::Multiplication, eType::Reel64, eType::Monetaire), eType::Monetaire);
    EXPECT_EQ(eTypeResultatOperation(eOperationRV::Multiplication, eType::ChaineW, eType::Entier32), eType::Vide);
    EXPECT_EQ(eTypeResultatOperation(eOperationRV::Division, eType::Entier32, eType::Entier32), eType::Reel64);
}

TEST_F(Valeur, UnRuntimeIncompatibleNEstPasLie)
{
    // Without this, a binding made earlier could still serve the final conversion and hide the
    // refusals.
    OublieRuntime();
    EXPECT_FALSE(bLieConversionsRuntime(clRuntime.handle(), 1, 2));
    EXPECT_FALSE(bLieConversionsRuntime(clRuntime.handle(), 2, 3));
    EXPECT_FALSE(bLieCalculsRuntime(nullptr, 2, 2));
    EXPECT_EQ(CAny(1).nConvertit(eType::TexteW), eResultatRV::NonConvertible);
}

}  // namespace
