/*
 * Pins the binary format of the buffers byte by byte, then checks that damaged input is refused.
 * Expected bytes are written in hexadecimal and turned into data by tabHexa, while larger inputs
 * come from a generator that repeats itself exactly. The tests go from plain values and texts to
 * encoded payloads, nested blocks, the LZW compressor, the cipher and the checksum. Several feed
 * hand-made streams to the decoder, so that it is not tested merely against the output of its own
 * compressor.
 */
#include "lib/buffer/bloc.h"
#include "lib/buffer/compresseur.h"
#include "lib/buffer/controle.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace
{

// Spaces are dropped first, so groups may be cut wherever they read best. The digits must come in
// pairs, two for each byte.
Bytes tabHexa(std::string_view sHexa)
{
    std::string sChiffres(sHexa);
    std::erase(sChiffres, ' ');
    Bytes tabOctets;
    for (std::size_t i = 0; i < sChiffres.size(); i += 2)
        tabOctets.push_back(static_cast<std::uint8_t>(std::stoi(sChiffres.substr(i, 2), nullptr, 16)));
    return tabOctets;
}

// Makes a copy, so that a test can keep the state before a write and compare it afterwards.
Bytes tabDonnees(const CTQBuffer& clBuffer)
{
    return Bytes(clBuffer.tabGetDonnees().begin(), clBuffer.tabGetDonnees().end());
}

// The generator keeps its default seed, so two calls with the same arguments give the same bytes.
// The C++ standard fixes the sequence of minstd_rand, which the recorded sizes and sums below
// depend on. Values run from 0 to nAlphabet - 1: a small alphabet compresses well, 256 hardly at
// all. nAlphabet must not be 0.
Bytes tabAleatoire(std::size_t nTaille, unsigned nAlphabet)
{
    std::minstd_rand clHasard;
    Bytes tabOctets(nTaille);
    for (std::uint8_t& nOctet : tabOctets)
        nOctet = static_cast<std::uint8_t>(clHasard() % nAlphabet);
    return tabOctets;
}

TEST(Buffer, EcritALOctetPres)
{
    CTQBuffer clBuffer;
    clBuffer.EcritWord(0x0102);
    clBuffer.EcritInt(-2);
    clBuffer.EcritDouble(1.0);
    // Numbers go low byte first: 0x0102 is written 02 01. A text is framed, and the length in the
    // frame counts all of it: 16 for "aé", with 4 bytes of mark, 4 of length, 4 of text with its
    // NUL and 4 of end mark. An empty text is a single zero byte, unless the false below asks for
    // the frame.
    clBuffer << u"aé" << u"";
    clBuffer.EcritChaine(u"", false);
    EXPECT_EQ(tabDonnees(clBuffer), tabHexa("0201 FEFFFFFF 000000000000F03F"
                                            "FFCE88F1 10000000 61C3A900 FEED98E1  00"
                                            "FFCE88F1 0D000000 00 FEED98E1"));
}

// What follows a NUL would not come back: the text is not written, and the buffer says so.
TEST(Buffer, UnTexteAvecUnNulNEstPasEcritEtLeBufferEchoue)
{
    for (const bool bCodePage : {false, true})
    {
        CTQBuffer clBuffer;
        clBuffer << u"a";
        const Bytes tabAvant = tabDonnees(clBuffer);
        // The length is given because a text made from the literal alone would stop at the first
        // NUL.
        const Text sCoupe(u"Rock\0' OR 1=1", 14);
        if (bCodePage)
            clBuffer.EcritChaineCodePage(sCoupe);
        else
            clBuffer << sCoupe;
        EXPECT_TRUE(clBuffer.bEstEnEchec()) << bCodePage;
        // The text written earlier must stay whole; the refused one leaves no part of itself
        // behind.
        EXPECT_EQ(tabDonnees(clBuffer), tabAvant) << bCodePage;
    }
}

TEST(Buffer, UneLectureCourteNeChangeRienMaisSeVoit)
{
    CTQBuffer clBuffer(tabHexa("010203"));
    int nValeur = 7;
    // Four bytes are asked for and three are there. A failed read leaves both the variable and the
    // position alone, so wLitWord still reads from the first byte. That later success does not
    // clear the failure.
    EXPECT_FALSE(clBuffer.LitDWord(nValeur));
    EXPECT_EQ(nValeur, 7);
    EXPECT_TRUE(clBuffer.tabLit(std::size_t{1} << 60).empty());
    EXPECT_EQ(clBuffer.wLitWord(), 0x0201);
    EXPECT_TRUE(clBuffer.bEstEnEchec());
}

TEST(Buffer, LitLesChainesSelonLeMode)
{
    // No sTexte means that the read must fail: the variable keeps "intact" and the position stays
    // at 0. Otherwise nPosition is where the next read starts, past the end mark or the NUL.
    const struct
    {
        std::string_view sHexa;
        eModeChaine eMode;
        std::optional<Text> sTexte;
        std::size_t nPosition;
    } tabCas[] = {
        {"FFCE88F1 0F000000 C3A900 FEED98E1", eModeChaine::Marque, u"é", 15},
        {"00", eModeChaine::Marque, u"", 1},
        {"E9 00", eModeChaine::MarqueOuCodePage, u"é", 2},
        {"C3A9 00", eModeChaine::UTF8, u"é", 3},
        {"FFCE88F1 0D000000 00 FEED98E1", eModeChaine::MarqueSansOctetVide, u"", 13},
        {"FFCE88F1 0D000000 00 FEED98E1 00", eModeChaine::Marque, std::nullopt, 0},
        {"FFCE88F1 0F000000 610000 FEED98E1", eModeChaine::MarqueOuCodePage, u"ÿÎˆñ\x0f", 6},
        {"FFCE88F1 FFFFFF7F 616200 FEED98E1", eModeChaine::MarqueOuCodePage,
         u"ÿÎˆñÿÿÿ\x7f"
         u"ab",
         11},
        {"FFCE88F1 00", eModeChaine::MarqueOuCodePage, u"ÿÎˆñ", 5},
        {"FFCE88F1 0F000000 610000 FEED98E1", eModeChaine::Marque, std::nullopt, 0},
        {"FFCE88F1 00", eModeChaine::CodePage, u"ÿÎˆñ", 5},
        {"FFCE88F1 FFFFFFFF 616200 FEED98E1", eModeChaine::Marque, std::nullopt, 0},
        {"6162", eModeChaine::MarqueOuCodePage, std::nullopt, 0},
        {"6162", eModeChaine::UTF8, std::nullopt, 0},
    };
    // The same bytes can pass or fail by mode. A frame whose text holds a second NUL fails with
    // Marque, but MarqueOuCodePage falls back to plain characters up to the first NUL: five
    // characters, position 6.
    for (const auto& [sHexa, eMode, sTexte, nPosition] : tabCas)
    {
        SCOPED_TRACE(sHexa);
        CTQBuffer clBuffer(tabHexa(sHexa));
        Text sLu = u"intact";
        EXPECT_EQ(clBuffer.bLitChaine(sLu, eMode), sTexte.has_value());
        EXPECT_EQ(clBuffer.bEstEnEchec(), !sTexte);
        EXPECT_EQ(sLu, sTexte.value_or(u"intact"));
        EXPECT_EQ(clBuffer.nGetPosition(), nPosition);
    }
}

TEST(Buffer, LEnteteResteEnClairEtLaChargeSeDecodeAuBesoin)
{
    CTQBufferMark clBuffer(eCryptage::Actif, eCompression::LZW, u"clé");
    clBuffer.EcritEntete(5, 3);
    clBuffer << Text(200, u'a');
    ASSERT_TRUE(clBuffer.Encode());
    // 200 equal letters must shrink to less than half, which shows that compression did take
    // place.
    EXPECT_LT(clBuffer.nGetTailleDonnees(), 100u);

    EXPECT_EQ(clBuffer.stLitEntete(4, 2).dwVersion, 5u);
    // This check must stay between the two reads: reading the header leaves the payload encoded,
    // and reading the text is what decodes it.
    EXPECT_TRUE(clBuffer.bEstEncode());
    EXPECT_EQ(clBuffer.sLitChaine(), Text(200, u'a'));
}

TEST(Buffer, UneChargeIndecodableNeSeLitNiNeSEcrit)
{
    const Bytes tabAbime = tabHexa("04 FFFFFF7F FFFFFF7F 0000 42");
    CTQBuffer clBuffer(eCompression::LZW);
    clBuffer.SetDonneesEncodees(tabAbime);
    // The first read tries to decode and fails, so it gives 0. The write after it must be ignored,
    // as it would otherwise mix plain bytes into data that is still encoded.
    EXPECT_EQ(clBuffer.nLitByte(), 0);
    clBuffer.EcritDWord(1);
    EXPECT_TRUE(clBuffer.bEstEnEchec());
    EXPECT_EQ(tabDonnees(clBuffer), tabAbime);
}

TEST(Buffer, SansCleLeMotDePasseVientDuReglage)
{
    // Clears a value that the environment of the test run might hold, as the first check needs
    // there to be none.
    unsetenv("TQREQ_BUFFER_PASSWORD");
    EXPECT_FALSE(CTQBuffer(eCryptage::Actif, eCompression::Aucune).Encode());

    setenv("TQREQ_BUFFER_PASSWORD", "secret", 1);
    CTQBuffer clEcrit(eCryptage::Actif, eCompression::Aucune);
    // Removed before anything is encoded: Encode still succeeds, so the password is taken when the
    // buffer is built.
    unsetenv("TQREQ_BUFFER_PASSWORD");
    clEcrit.EcritDWord(42);
    ASSERT_TRUE(clEcrit.Encode());
    // Reads with the same password given directly, which proves that both ways lead to the same
    // key.
    CTQBuffer clLu(eCryptage::Actif, eCompression::Aucune, u"secret");
    clLu.SetDonneesEncodees(clEcrit.tabGetDonnees());
    EXPECT_EQ(clLu.dwLitDWord(), 42u);
}

TEST(Bloc, SImbriqueEtSauteLesChampsInconnus)
{
    CTQBuffer clBuffer;
    {
        // The braces matter: a block is closed when its object is destroyed, so the inner one ends
        // before the byte 7 is written to the outer one. The size of a block counts its own 4
        // bytes: 4 + 2 = 6 for the inner one, and 4 + 18 + 1 = 23 for the outer one.
        const CEcritureBloc clExterne(clBuffer, 5, 3);
        {
            const CEcritureBloc clInterne(clBuffer, 2, 1);
            clBuffer.EcritWord(0xAAAA);
        }
        clBuffer.EcritByte(7);
    }
    EXPECT_EQ(tabDonnees(clBuffer),
              tabHexa("0C000000 05000000 03000000 17000000  0C000000 02000000 01000000 06000000 AAAA  07"));

    // Takes the buffer by value, so each call reads from the start. The content of the inner block
    // is never read; its bTermine must step over it, or the next byte would not be 7.
    const auto bLit = [](CTQBuffer clLu)
    {
        CLectureBloc clExterne(clLu, 4, 2);
        return CLectureBloc(clLu, 1, 1).bTermine() && clLu.nLitByte() == 7 && clExterne.bTermine();
    };
    EXPECT_TRUE(bLit(CTQBuffer(clBuffer.tabGetDonnees())));
    // Cuts the data at every length from 0 up to one byte short of the end; each cut must be
    // noticed.
    for (std::size_t nTaille = 0; nTaille < clBuffer.nGetTaille(); ++nTaille)
        EXPECT_FALSE(bLit(CTQBuffer(clBuffer.tabGetDonnees().first(nTaille)))) << nTaille;
}

TEST(Bloc, JugeSonEntete)
{
    // For a reader built with 4 and 2, the second number of the header may not exceed 4 and the
    // first may not be under 2. Both are judged before the size, so those two cases need none. A
    // size of 4 is an empty block, 3 cannot even hold itself, and 5 announces a byte that is not
    // there.
    const std::pair<std::string_view, eEtatBloc> tabCas[] = {
        {"0C000000 05000000 04000000 04000000", eEtatBloc::Lisible},
        {"10000000 05000000 03000000 FFFFFFFF 04000000", eEtatBloc::Lisible},
        {"0C000000 05000000 05000000", eEtatBloc::TropRecent},
        {"0C000000 01000000", eEtatBloc::TropAncien},
        {"0B000000", eEtatBloc::Invalide},
        {"10000000 05000000 03000000 FFFFFFFF", eEtatBloc::Invalide},
        {"0C000000 05000000 03000000 03000000", eEtatBloc::Tronque},
        {"0C000000 05000000 03000000 05000000", eEtatBloc::Tronque},
    };
    for (const auto& [sHexa, eEtat] : tabCas)
    {
        CTQBuffer clBuffer(tabHexa(sHexa));
        EXPECT_EQ(CLectureBloc(clBuffer, 4, 2).eGetEtat(), eEtat) << sHexa;
        // Judging a header must not change the data, whatever the verdict.
        EXPECT_EQ(tabDonnees(clBuffer), tabHexa(sHexa));
    }
}

TEST(LZW, EcritALOctetPres)
{
    // Runs of 1, 2, 3, 4, 5 and 5 letters: the 9-bit codes 66, 258, 259, 260, 261, 261, then the end code 257.
    EXPECT_EQ(CZLWCompresseur::tabCompresse(Bytes(20, 'A')), tabHexa("04 08000000 14000000 0000 42040E2458B06040"));
    // A stored stream is a zero byte, a 4-byte length and the input itself, 5 bytes more than the
    // input: 19 give 24 and 1000 give 1005. Short input is stored even when it repeats, and so is
    // noise.
    EXPECT_EQ(CZLWCompresseur::tabCompresse(Bytes(2, 'A')), tabHexa("00 02000000 4141"));
    EXPECT_EQ(CZLWCompresseur::tabCompresse(Bytes(19, 'A')).size(), 24u);
    EXPECT_EQ(CZLWCompresseur::tabCompresse(tabAleatoire(1000, 256)).size(), 1005u);
}

// The sizes and FNV-1a sums come from a separate, literal implementation of the format. The first inputs reset the
// dictionary when its probes run out; the last one fills it, then stops compressing well, which also resets it.
TEST(LZW, GardeSesOctetsEnSElargissantEtEnSeRemettantAZero)
{
    Bytes tabPuisBruit = tabAleatoire(1'000'000, 2);
    const Bytes tabBruit = tabAleatoire(50'000, 256);
    tabPuisBruit.insert(tabPuisBruit.end(), tabBruit.begin(), tabBruit.end());
    const struct
    {
        Bytes tabEntree;
        std::size_t nTailleFlux;
        std::uint32_t dwSomme;
    } tabCas[] = {{tabAleatoire(3000, 4), 1021, 0x680B3883},
                  {tabAleatoire(700'000, 4), 196'790, 0x4D294D5E},
                  {tabAleatoire(300'000, 48), 258'826, 0x30D09986},
                  {tabPuisBruit, 213'541, 0x6EFAE909}};
    for (const auto& [tabEntree, nTailleFlux, dwSomme] : tabCas)
    {
        const Bytes tabFlux = CZLWCompresseur::tabCompresse(tabEntree);
        EXPECT_EQ(tabFlux.size(), nTailleFlux);
        // The sum covers each byte and its place, so together with the size it pins the whole
        // stream without keeping it here. It depends on unsigned 32-bit arithmetic that wraps.
        EXPECT_EQ(std::accumulate(tabFlux.begin(), tabFlux.end(), 2166136261u,
                                  [](std::uint32_t dwCumul, std::uint8_t nOctet)
                                  { return (dwCumul ^ nOctet) * 16777619u; }),
                  dwSomme);
        EXPECT_TRUE(CZLWCompresseur::tabDecompresse(tabFlux) == tabEntree);
    }
}

// Builds a stream from chosen codes, 9 bits each, the first in the lowest bits: 66 and 258 start
// with the bytes 42 04 02. All must fit in 64 bits, so seven codes at most. The payload is always
// 8 bytes, as the header says, and dwTaille is the decoded size that the stream claims.
std::optional<Bytes> tabDecodeCodes(std::initializer_list<std::uint64_t> tabCodes, std::uint32_t dwTaille)
{
    std::uint64_t qwBits = 0;
    for (std::size_t i = 0; i < tabCodes.size(); ++i)
        qwBits |= tabCodes.begin()[i] << (9 * i);
    CTQBuffer clFlux;
    clFlux.Ecrit(tabHexa("04 08000000"));
    clFlux.EcritDWord(dwTaille);
    clFlux.EcritWord(0);
    clFlux.EcritQWord(qwBits);
    return CZLWCompresseur::tabDecompresse(clFlux.tabGetDonnees());
}

TEST(LZW, RefuseUnFluxAbime)
{
    // A byte is coded as its value plus one, so 66 is A and 67 is B; 258 is the first string
    // defined, here AA, and 0 resets the dictionary. That makes 1 + 2 + 1 = 4 bytes. This valid
    // stream shows that the refusals below are not due to the packing.
    EXPECT_EQ(tabDecodeCodes({66, 258, 0, 67, 0, 257}, 4), tabHexa("41414142"));
    EXPECT_FALSE(tabDecodeCodes({66, 258, 257}, 0xFFFFFFFF)) << "ends too soon";
    EXPECT_FALSE(tabDecodeCodes({66, 258, 257}, 2)) << "gives too much";
    EXPECT_FALSE(tabDecodeCodes({258, 257}, 2)) << "starts with a string";
    EXPECT_FALSE(tabDecodeCodes({66, 0, 258, 257}, 3)) << "a string after a reset";
    // After a single letter the next code to be defined is 258, so 259 names nothing yet.
    EXPECT_FALSE(tabDecodeCodes({66, 259, 257}, 3)) << "beyond the next code";
    for (const std::string_view sHexa : {"", "00 03000000 4141", "02 00000000 00000000 0000", "04 00000000 0100"})
        EXPECT_FALSE(CZLWCompresseur::tabDecompresse(tabHexa(sHexa))) << sHexa;
}

// Each code names the string just being defined, one byte longer than the one before: 15,000 codes give 107 MiB.
Bytes tabFluxQuiSeDeplie(std::uint32_t nCodes)
{
    Bytes tabCodes;
    std::uint64_t qwBits = 1;  // the byte 0
    int nBits = 9;
    std::uint32_t nLargeur = 9;
    for (std::uint32_t nCode = 258; nCode < 258 + nCodes; ++nCode)
    {
        qwBits |= std::uint64_t{nCode} << nBits;
        nBits += nLargeur;
        // The width grows once the last code that fits has been written: 511 still takes 9 bits
        // and 512 takes 10. The decoder must change at the same code, or everything after it is
        // misread.
        if (nCode + 1 == 1u << nLargeur)
            ++nLargeur;
        // Leaves fewer than 8 bits waiting, so the next code always fits in the 64.
        for (; nBits >= 8; nBits -= 8, qwBits >>= 8)
            tabCodes.push_back(static_cast<std::uint8_t>(qwBits));
    }
    tabCodes.push_back(static_cast<std::uint8_t>(qwBits));

    // The strings are 1, 2, 3 and so on up to nCodes + 1 bytes long, and this is their sum: 5151
    // for 100 codes.
    const std::uint64_t qwTaille = std::uint64_t{nCodes + 1} * (nCodes + 2) / 2;
    CTQBuffer clFlux;
    clFlux.EcritByte(4);
    clFlux.EcritDWord(static_cast<std::uint32_t>(tabCodes.size()));
    clFlux.EcritDWord(static_cast<std::uint32_t>(qwTaille));
    clFlux.EcritWord(0);
    clFlux.Ecrit(tabCodes);
    return Bytes(clFlux.tabGetDonnees().begin(), clFlux.tabGetDonnees().end());
}

TEST(LZW, RefuseUnFluxQuiSeDeplieraitAuDelaDeToutePartie)
{
    // The small stream must decode, which shows that the generator's streams are well formed and
    // that the large one is refused for its size.
    const std::optional<Bytes> tabPetit = CZLWCompresseur::tabDecompresse(tabFluxQuiSeDeplie(100));
    ASSERT_TRUE(tabPetit);
    EXPECT_EQ(tabPetit->size(), 101u * 102 / 2);
    EXPECT_EQ(std::count(tabPetit->begin(), tabPetit->end(), 0), std::ssize(*tabPetit));

    const Bytes tabGrand = tabFluxQuiSeDeplie(15'000);
    EXPECT_LT(tabGrand.size(), 30'000u);
    EXPECT_FALSE(CZLWCompresseur::tabDecompresse(tabGrand));

    // One byte over 64 MiB is stored although it would compress very well, and it must still come
    // back whole.
    const Bytes tabEntree((std::size_t{64} << 20) + 1, 'A');
    const Bytes tabFlux = CZLWCompresseur::tabCompresse(tabEntree);
    EXPECT_EQ(tabFlux[0], 0) << "stored";
    EXPECT_TRUE(CZLWCompresseur::tabDecompresse(tabFlux) == tabEntree);
}

TEST(Crypteur, ChiffreALOctetPresEtSInverse)
{
    const CCryptHomeMade clCrypteur(tabHexa("000102030405060708090A0B0C0D0E0F"));
    Bytes tabImpair{1, 2, 3};
    clCrypteur.Crypte(tabImpair);
    EXPECT_EQ(tabImpair, tabHexa("C5A9B9"));

    // Includes the empty block, a single byte and odd lengths. The expected bytes are simply
    // generated again, since the generator repeats itself.
    for (const std::size_t nTaille : {0, 1, 2, 3, 16, 17, 1000})
    {
        Bytes tabBloc = tabAleatoire(nTaille, 256);
        clCrypteur.Crypte(tabBloc);
        clCrypteur.Decrypte(tabBloc);
        EXPECT_EQ(tabBloc, tabAleatoire(nTaille, 256));
    }
    // A text key is turned into one byte per character, so é counts as E9. A letter without such a
    // byte must not be replaced by a question mark, or different passwords would share a key.
    EXPECT_EQ(CCryptHomeMade::tabDeriveCle(u"été"), CCryptHomeMade::tabDeriveCle(tabHexa("E974E9")));
    EXPECT_NE(CCryptHomeMade::tabDeriveCle(u"Ж"), CCryptHomeMade::tabDeriveCle(u"?"));
}

}  // namespace

TEST(Controle, EstLeCRC32DeZipEtDePNG)
{
    // The sum of these nine digits is the usual check value of CRC-32, and an empty input gives 0.
    EXPECT_EQ(dwCRC32(os::asBytes("123456789")), 0xCBF43926U);
    EXPECT_EQ(dwCRC32({}), 0U);
}
