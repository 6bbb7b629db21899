/*
 * Builds element files byte by byte as strings and checks that a saved note gives exactly those
 * bytes, that older layouts still open, and that damaged files are refused. Small encoders turn
 * numbers and texts into their stored form; the layout builders join them into a file header, a
 * save counter, a version block, a directory and then the parts. The fixture's tests share one
 * path in a temporary folder, while the last ones check locations and dependency lists. The damage
 * tests rely on fixed byte positions, so a change of layout must be carried into them too.
 */
#include "framework/element/dependances.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/lecture_fichier.h"
#include "lib/buffer/controle.h"
#include "note.h"
#include "platform/os/clock.h"
#include "textes/element.h"

#include <gmock/gmock.h>

namespace
{

using namespace std::string_literals;
using testing::Contains;
using testing::ElementsAre;

// Gives the low nOctets bytes, lowest first, whatever the machine's own byte order: 0x040C on two
// bytes becomes 0C 04. A negative argument wraps to 64 bits, so u64(-8) is F8 followed by seven
// FF.
std::string sEntier(std::uint64_t nValeur, int nOctets)
{
    std::string sOctets;
    for (int nOctet = 0; nOctet < nOctets; ++nOctet)
        sOctets += static_cast<char>(nValeur >> 8 * nOctet);
    return sOctets;
}

std::string u16(std::uint64_t nValeur)
{
    return sEntier(nValeur, 2);
}

std::string u32(std::uint64_t nValeur)
{
    return sEntier(nValeur, 4);
}

std::string u64(std::uint64_t nValeur)
{
    return sEntier(nValeur, 8);
}

// The stored length counts the whole record: 4 marker bytes, 4 of length, the text and 5 closing
// bytes, hence the 13. "Req" gives 16. The s suffix keeps the closing literal's leading zero byte,
// at which a plain C string would end.
std::string sMarque(const std::string& sTexte)
{
    return "\xFF\xCE\x88\xF1" + u32(sTexte.size() + 13) + sTexte + "\0\xFE\xED\x98\xE1"s;
}

// The fields fill 20 bytes; a larger nTaille is made up with 'x', so that a test can see whether
// the extra bytes survive a save.
std::string sEnteteFichier(int nTaille = 20, char nFormat = 18)
{
    return "ORV\0"s + u32(nTaille) + u32(5) + u16(0) + nFormat + '\0' + u16(1) + u16(0x040C) +
           std::string(std::max(nTaille - 20, 0), 'x');
}

// A header record of version 1, the shortest.
std::string sEnteteObjetAncien()
{
    return u32(1) + "Vieux\0"s + '\0' + u32(1000) + '\0' + u32(0);
}

// A version of four parts, the last being "abc", in the form that a major version gives it.
std::string sVersionAncienne(int nMajeure, int nMineure)
{
    // Versions 1.0 and 2.0 stop after 32 bytes; the others add 25, which puts the directory at 57.
    const bool bCourte = nMajeure <= 2 && nMineure == 0;
    const std::string sSuite = bCourte ? "" : u32(0x000D0000) + std::string(21, '\0');
    // After the count, each of the four parts takes five bytes, type then size. From major 10 on,
    // eight more bytes per part follow, 4 * 8 = 32.
    const std::string sRepertoire = u32(4) + '\0' + u32(sEnteteObjetAncien().size()) + '\1' + u32(0) + '\2' + u32(0) +
                                    '\0' + u32(3) + std::string(nMajeure >= 10 ? 32 : 0, '\0');
    const std::size_t nDecalage = 32 + sSuite.size();
    // The offset counts from the start of this block, and the size leaves out the first 8 bytes:
    // for 9.0, 57 + 24 - 8 = 73. Version 1 holds 9999 in place of the offset, so a reader that
    // followed it there would miss the directory, which comes right after the 32 bytes.
    return u64(0) + u32(nDecalage + sRepertoire.size() - 8) + u16(nMineure) + u16(nMajeure) +
           u64(nMajeure == 1 ? 9999 : nDecalage) + u64(0) + sSuite + sRepertoire + sEnteteObjetAncien() + "abc";
}

// The order of the members matters: the file name needs the folder and the path needs the name.
// Destruction runs in reverse, so m_clManip goes before the folder does.
class FormatElement : public testing::Test
{
protected:
    test::TempDir m_clDossier;
    std::string m_sFichier = m_clDossier.file("Req.tqr");
    Text m_sChemin = os::fromUtf8(m_sFichier);
    CManipNotes m_clManip;
};

TEST_F(FormatElement, ASavedFileIsExactToTheByte)
{
    // The time is written into the header record, so it must be fixed for the bytes to be
    // predictable.
    const os::ManualClock clHorloge(0x60000000);
    const TRef<CNote> pclNote = clCree<CNote>(nullptr, nullptr);
    pclNote->Init(u"Req");
    pclNote->SetLibelle(u"é");
    pclNote->m_sTexte = "abc";
    pclNote->EcritSousPartie(4, *clCree<CTQBuffer>(os::asBytes("xy")), eTypePartie::Code, 3, true);
    // Passing false keeps what the call before wrote: sub-entries 3 and 5 both end up in part 4.
    pclNote->EcritSousPartie(4, *clCree<CTQBuffer>(os::asBytes("z")), eTypePartie::Code, 5, false);
    pclNote->EcritPartie(5, clCree<CTQBuffer>(eCompression::LZW), eTypePartie::Image);
    // Part 0 is the header record, and 21 and -1 are no part numbers either: the write is dropped
    // and a read gives "?".
    for (const int nHorsCache : {0, 21, -1})
    {
        pclNote->EcritTexte(nHorsCache, "perdu");
        EXPECT_EQ(pclNote->sLitTexte(nHorsCache), "?") << nHorsCache;
    }
    ASSERT_TRUE(pclNote->bSauve(m_sChemin));

    const std::string sEntete = u32(7) + sMarque("Req") + sMarque("é") + u32(0x60000000) + '\0' + u32(0) + u32(0) +
                                std::string(18, '\0') + "\0\0"s;
    // An index comes before the data: a count of 2, the number and length of each sub-entry, (3,
    // 2) and (5, 1), then their contents end to end.
    const std::string sIndexee = u32(0) + u16(2) + u16(3) + u32(2) + u16(5) + u32(1) + "xyz";
    // The size adds the 57 bytes of this block, the directory and the check table, less the first
    // 8 bytes: 57 + 108 + 36 - 8 = 193.
    const std::string sVersion = u64(0) + u32(57 + 4 + 13 * 8 + 4 + 8 * 4 - 8) + u16(0) + u16(13) + u64(57) + u64(0) +
                                 u32(0x000C8000) + u16(18) + u16(0) + u16(44) + u16(0) + u16(0) + "TQR0000001\0"s;
    // Eight parts, numbered from 0, have five bytes each and then eight more each. Part 5 is
    // empty, yet its second record holds 1, as it alone was made with LZW.
    const std::string sRepertoire = u32(8) + '\0' + u32(sEntete.size()) + '\1' + u32(0) + '\2' + u32(0) + '\0' +
                                    u32(3) + '\x14' + u32(sIndexee.size()) + '\x08' + u32(0) + '\5' + u32(0) + '\0' +
                                    u32(0) + std::string(5 * 8, '\0') + u32(1) + u32(0) + std::string(2 * 8, '\0');
    // The check value of each part: that of no bytes is 0.
    const std::string sControles = "TQC1" + u32(dwCRC32(os::asBytes(sEntete))) + u32(0) + u32(0) + u32(0x352441C2) +
                                   u32(dwCRC32(os::asBytes(sIndexee))) + u32(0) + u32(0) + u32(0);
    // The check value of "abc" is written out as a number, so that a change in dwCRC32 itself
    // would show here instead of cancelling out on both sides.
    EXPECT_EQ(test::readFile(m_sFichier),
              sEnteteFichier() + u32(2) + sVersion + sRepertoire + sControles + sEntete + "abc" + sIndexee);

    EXPECT_EQ(pclNote->sLitTexte(4, 5), "z");
    EXPECT_EQ(pclNote->sLitTexte(4, 7), "xy") << "an unknown sub-entry gives the first";
}

TEST_F(FormatElement, OlderFormsAreReadAndSurviveASave)
{
    // The cases sit on both sides of each change of layout: 2.0 and 2.1 for the longer block, 9
    // and 10 for the larger directory. The 32-byte headers show that what follows is found by the
    // size the header gives, not at a fixed place.
    for (const auto& [nMajeure, nMineure, nTailleEntete] :
         {std::tuple{1, 0, 20}, {2, 0, 20}, {2, 1, 20}, {9, 0, 32}, {10, 0, 20}, {14, 0, 32}})
    {
        SCOPED_TRACE(nMajeure);
        test::writeFile(m_sFichier, sEnteteFichier(nTailleEntete, 17) + u32(41) + sVersionAncienne(nMajeure, nMineure));
        TRef<CNote> pclNote = m_clManip.pclOuvre(m_sChemin, true);
        ASSERT_TRUE(pclNote);
        EXPECT_EQ(pclNote->pszGetNomLogique(), u"Vieux");
        EXPECT_EQ(pclNote->m_sTexte, "abc");
        EXPECT_FALSE(pclNote->bFigeVersion()) << "its directory has grown";

        pclNote->m_sTexte = "nouveau";
        ASSERT_TRUE(pclNote->bSauve());
        // The file was written with a counter of 41, and one save adds one.
        EXPECT_EQ(pclNote->dwGetCompteurSauvegardes(), 42U);
        // Only the format byte moves, from 17 to 18; the twelve 'x' bytes of a 32-byte header must
        // be kept.
        EXPECT_EQ(test::readFile(m_sFichier).substr(0, nTailleEntete), sEnteteFichier(nTailleEntete, 18));
        EXPECT_EQ(sTexteSurDisque(m_sChemin), "nouveau");
    }
}

TEST_F(FormatElement, ADamagedFileIsRefusedAndLeftUntouched)
{
    m_clManip.pclEnregistre(u"Req", m_sChemin, "abc");
    const std::string sSain = test::readFile(m_sFichier);
    const auto sAvec = [&](std::size_t nPosition, const std::string& sOctets)
    { return std::string(sSain).replace(nPosition, sOctets.size(), sOctets); };
    // The same in the header record, with its check value made to agree: what its own reading then finds.
    constexpr std::size_t nControleEntete = 193;
    // Follows from the saved layout: 20 bytes of header, 4 of counter, 57 of version block, 108 of
    // directory and 36 of check table make 225. The first check value comes after the table's
    // 4-byte tag, at 189 + 4 = 193.
    constexpr std::size_t nEntete = 225;
    // The header part's size stands at 81 + 4 + 1 = 86, after the part count and a type byte. Two
    // bytes are enough for so short a record, and the casts keep a byte above 127 from counting as
    // negative.
    const std::size_t nTailleEntete = std::uint8_t(sSain[86]) + 256 * std::uint8_t(sSain[87]);
    const auto sAvecEnAccord = [&](std::size_t nPosition, const std::string& sOctets)
    {
        const std::string sContenu = sAvec(nPosition, sOctets);
        const std::uint32_t dwControle =
            dwCRC32(os::asBytes(std::string_view(sContenu).substr(nEntete, nTailleEntete)));
        // The check value lies outside the bytes it covers, so putting it in last does not upset
        // the sum.
        return std::string(sContenu).replace(nControleEntete, 4, u32(dwControle));
    };

    // Several cases sit just past a limit. A header size of 19 is one short of the fields; the
    // cuts at 22 and 28 fall inside the counter and the version block's first field. At 56, the
    // older files open with 0x000D0000 and one more is refused. Position 81 holds the part count,
    // and 86 the first part's size.
    const std::pair<std::string, IdTexte> tabCas[] = {
        {sSain.substr(0, 10), eTexte::FormatFichierInconnu},
        {sAvec(0, "X"), eTexte::FormatFichierInconnu},
        {sAvec(4, u32(19)), eTexte::TailleEnteteFichierIncorrecte},
        {sAvec(4, u32(0xFFFFFFFF)), eTexte::EnteteFichierInvalide},
        {sAvec(8, u32(8)), eTexte::TypeFichierInattendu},
        {sSain.substr(0, 22), eTexte::EnteteFichierInvalide},
        {sSain.substr(0, 28), eTexte::ChainageVersionsInvalide},
        {sAvec(24, u64(-8)), eTexte::ChainageVersionsInvalide},
        {sAvec(24, u64(4)), eTexte::ChainageVersionsInvalide},
        {sAvec(38, u16(0)), eTexte::VersionObjetIncompatible},
        {sAvec(40, u64(-1)), eTexte::VersionObjetIncompatible},
        {sAvec(56, u32(0x000D0001)), eTexte::FichierAuFormat},
        {sAvec(81, u32(0)), eTexte::VersionObjetIncompatible},
        {sAvec(81, u32(0x7FFFFFFF)), eTexte::VersionObjetIncompatible},
        {sAvec(86, u32(0xFFFFFFFF)), eTexte::LecturePartieImpossible},
        {sAvecEnAccord(225, u32(0x10000)), eTexte::EnteteObjetIncompatible},
        {sAvecEnAccord(229, "X"), eTexte::LecturePartieImpossible},     // the name's record read as 8-bit text
        {sAvecEnAccord(238, "\xC3"), eTexte::LecturePartieImpossible},  // bad UTF-8 in the name
        {sAvecEnAccord(233, "\xEA"), eTexte::LecturePartieImpossible},  // the name's record, of a wrong length
        {sAvecEnAccord(229, "\0"s),
         eTexte::LecturePartieImpossible},  // an empty name, and the rest read from its record
        // A byte changed inside the name would read as another name: its check value tells it.
        {sAvec(238, "a"), eTexte::LecturePartieImpossible},
        {sAvec(nControleEntete, std::string(1, static_cast<char>(~sSain[nControleEntete]))),
         eTexte::LecturePartieImpossible},  // a check value that no longer agrees, whatever it was
        {sSain.substr(0, sSain.size() - 1), eTexte::LecturePartieImpossible},
    };
    for (const auto& [sContenu, eMessage] : tabCas)
    {
        SCOPED_TRACE(&sContenu - &tabCas[0].first);
        test::writeFile(m_sFichier, sContenu);
        EXPECT_FALSE(m_clManip.pclOuvre(m_sChemin, false));
        EXPECT_THAT(m_clManip.clGetErreur().tabGetIdMessages(), Contains(eMessage));

        EXPECT_FALSE(m_clManip.pclOuvre(m_sChemin, true));
        EXPECT_EQ(test::readFile(m_sFichier), sContenu);
    }
    // A refused open must not leave a temporary file or a copy beside the element either.
    EXPECT_THAT(os::listDirectory(os::fromUtf8(m_clDossier.path())), ElementsAre(u"Req.tqr"));
}

// Each part has its check value: a byte changed in any of them makes that part unreadable ("?" for the note's text, no
// open for its header), never other content.
TEST_F(FormatElement, NoChangedByteOfAPartOpensAsOtherContent)
{
    m_clManip.pclEnregistre(u"Nom de la note", m_sChemin, "le texte de la note");
    const std::string sSain = test::readFile(m_sFichier);
    constexpr std::size_t nParties = 225;
    for (std::size_t nPosition = nParties; nPosition < sSain.size(); ++nPosition)
    {
        std::string sAbime = sSain;
        // Flipping this bit changes a letter's case: 'N' becomes 'n', still a valid name, which
        // only the check value can tell from the true one.
        sAbime[nPosition] = static_cast<char>(sAbime[nPosition] ^ 0x20);
        test::writeFile(m_sFichier, sAbime);
        const TRef<CNote> pclNote = m_clManip.pclOuvre(m_sChemin, false);
        // Damage in the header gives no note, and the expected pair then stands in for it; damage
        // in the text must give the true name with "?". The test thus needs every byte from 225 on
        // to belong to one of these two parts.
        const auto stLu = pclNote ? std::pair(Text(pclNote->pszGetNomLogique()), pclNote->m_sTexte)
                                  : std::pair(Text(u"Nom de la note"), std::string("?"));
        EXPECT_EQ(stLu, std::pair(Text(u"Nom de la note"), std::string("?"))) << nPosition;
    }
}

TEST_F(FormatElement, ANameThatCouldNotBeReadBackIsNotWritten)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "abc");
    const std::string sAvant = test::readFile(m_sFichier);
    // A name holding the character 0x1A and an empty one both make the save fail, and the file
    // keeps its former bytes.
    for (const TextView sNom : {u"Re\x1Aq", u""})
    {
        pclNote->SetNomLogique(sNom);
        EXPECT_FALSE(pclNote->bSauve());
        EXPECT_EQ(test::readFile(m_sFichier), sAvant);
    }
}

TEST_F(FormatElement, TheHeaderTellsTheTypeAndTheProduct)
{
    EXPECT_EQ(CTQFile::nGetTypeFichier(m_sChemin), std::nullopt);
    ASSERT_TRUE(CTQFile(eTypeFichier::Famille)
                    .bOuvre(m_sChemin, os::Access::ReadWrite, os::Access::Read, os::Creation::OpenAlways));
    EXPECT_EQ(CTQFile::nGetTypeFichier(m_sChemin), 2U);
    // The file now exists with type 2, so opening it as type 5 must fail even with OpenAlways.
    EXPECT_FALSE(CTQFile(5).bOuvre(m_sChemin, os::Access::ReadWrite, os::Access::Read, os::Creation::OpenAlways));
    EXPECT_TRUE(CTQFile(eTypeFichier::Famille).bOuvreEnLecture(m_sChemin));

    // Without the "ORV" signature the type is 0, but the product is still read, from a single
    // byte: 0x1E is 30.
    test::writeFile(m_sFichier, std::string(20, '\x1E'));
    EXPECT_EQ(CTQFile::nGetTypeFichier(m_sChemin), 0U);
    EXPECT_EQ(CTQFile::nGetProduitFichier(m_sChemin), 30);
}

TEST_F(FormatElement, ThePreviewComesBackAsABmpFile)
{
    const TRef<CNote> pclNote = m_clManip.pclEnregistre(u"Req", m_sChemin, "");
    EXPECT_FALSE(pclLitImageApercuFichier(m_sChemin));

    // A 40-byte DIB header for one pixel of 24 bits, then its row: three colour bytes and one to
    // reach a multiple of four.
    const std::string sDib = u32(40) + u32(1) + u32(1) + u16(1) + u16(24) + std::string(24, '\0') + "rgb0";
    pclNote->SetImageApercu(5, os::asBytes(sDib));
    ASSERT_TRUE(pclNote->bSauve());
    // Reading puts the 14-byte BMP file header in front: 14 + 44 = 58 for the whole file, and the
    // pixels start at 14 + 40 = 54.
    for (const TRef<CTQBuffer>& pclImage : {pclNote->pclGetImageApercu(), pclLitImageApercuFichier(m_sChemin)})
        EXPECT_EQ(os::asChars(pclImage->tabGetDonnees()), "BM" + u32(58) + u32(0) + u32(54) + sDib);
}

TEST(Emplacement, FollowsItsProjectAndRefusesAnUnknownFormat)
{
    const std::string sChamps = "ANNE\0/a/p/P.tqp\0/a/p/R.tqr\0/a/p/extraits/R.tqr\0"s + u32(9);
    // The first number is the format: 0x00010000 is refused, while 1 is read with the very same
    // fields after it.
    CTQBuffer clInconnu(os::asBytes(u32(0x00010000) + u32(0) + sChamps));
    CTQBuffer clBuffer(os::asBytes(u32(1) + u32(0) + sChamps));

    stInfoEmplacement stEmplacement;
    EXPECT_FALSE(stEmplacement.bLit(clInconnu));
    ASSERT_TRUE(stEmplacement.bLit(clBuffer));
    EXPECT_TRUE(stEmplacement.bEstDetenuPar(u" anne "));
    // The project moves from /a/p to /a/q, and the extracted path keeps its place relative to it.
    stEmplacement.Rebase(u"/a/q/P.tqp");
    EXPECT_EQ(stEmplacement.sCheminExtrait, u"/a/q/extraits/R.tqr");
}

TEST(Dependances, PathsNearTheElementMoveWithIt)
{
    const TRef<CTQBufferMark> pclListe = pclEcritListeDependances(u"/a/R.tqr", {u"/a/sub/X.tqr", u"/ailleurs/Y.tqr"});
    ASSERT_TRUE(pclListe->Encode());
    // X lies under the element's old folder /a and follows it to /b/c; Y lies elsewhere and keeps
    // its full path.
    EXPECT_THAT(*tabLitListeDependances(u"/b/c/R.tqr", *pclListe), ElementsAre(u"/b/c/sub/X.tqr", u"/ailleurs/Y.tqr"));
}

class CNoteDependante : public CNote
{
public:
    using CNote::CNote;

protected:
    std::vector<stListeDependances> tabProduitDependances(eGenreDependances eGenre) override
    {
        if (eGenre != eGenreDependances::Fichiers)
            return {};
        return {{.tabChemins = {u"/a/X.tqr", u"é.tqr"}}};
    }
};

TEST(Dependances, TheListGivenIsTheListStored)
{
    const TRef<CNoteDependante> pclNote = clCree<CNoteDependante>(nullptr, nullptr);
    std::vector<Text> tabChemins;
    // This kind has an empty list, which the call reports as false.
    EXPECT_FALSE(pclNote->GetDependances(4, eGenreDependances::Elements, &tabChemins));
    ASSERT_TRUE(pclNote->GetDependances(4, eGenreDependances::Fichiers, &tabChemins));
    EXPECT_THAT(tabChemins, ElementsAre(u"/a/X.tqr", u"é.tqr"));

    // With no vector to fill, the result is seen only in part 4, which must read back as the same
    // list.
    ASSERT_TRUE(pclNote->GetDependances(4, eGenreDependances::Fichiers, nullptr));
    CTQBufferMark clStockee(eCompression::LZW);
    ASSERT_TRUE(pclNote->bLitPartie(4, clStockee));
    EXPECT_EQ(tabLitListeDependances(pclNote->pszGetNomPhysique(), clStockee), tabChemins);
}

}  // namespace
