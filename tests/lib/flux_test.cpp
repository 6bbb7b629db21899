/*
 * Checks streams over disk files and over memory, and the path and file helpers around them. The
 * disk tests open one file in a temporary folder and read it back by other means; the memory tests
 * compare the bytes of the stream itself. Calls report failure by their result, and the stream's
 * error object then gives the message, the file name and the system code. A stream must be opened
 * before it is used, and a block of memory attached before that opening.
 */
#include "lib/buffer/buffer.h"
#include "lib/flux/disk_file.h"
#include "lib/flux/fichiers.h"
#include "lib/flux/memory_stream.h"
#include "lib/flux/xfile.h"
#include "support/common/files.h"

#include <gmock/gmock.h>

namespace
{

using os::Access;
using os::Creation;
using testing::ElementsAre;

// Gives each test its own folder and a path in it that does not exist yet, so the creation mode
// alone decides whether opening succeeds.
class Disque : public testing::Test
{
protected:
    bool bOuvre(Creation eCreation, bool* pbCree = nullptr)
    {
        return clFichier.bOuvre(sChemin, Access::ReadWrite, Access::Read, eCreation, pbCree);
    }
    std::string sContenu() const { return test::readFile(os::toUtf8(sChemin)); }

    // Order matters: sChemin is built from clDossier, and clFichier, declared last, is destroyed
    // before the folder.
    test::TempDir clDossier;
    const Text sChemin = os::fromUtf8(clDossier.file("f"));
    CDiskFile clFichier;
};

TEST_F(Disque, DitPourquoiIlEchoueEtSIlACree)
{
    EXPECT_FALSE(bOuvre(Creation::OpenExisting));
    EXPECT_EQ(clFichier.clGetErreur().sGetMessage(),
              u"Impossible d'ouvrir le fichier <" + sChemin + u">.\r\nLe fichier ou le dossier est introuvable.");
    EXPECT_EQ(clFichier.clGetErreur().sGetInfo(eInfoErreur::Fichier), sChemin);
    EXPECT_EQ(clFichier.clGetErreur().nGetErreurSysteme(), ENOENT);

    bool bCree = false;
    EXPECT_TRUE(bOuvre(Creation::OpenAlways, &bCree) && bCree);
    // A successful opening clears the error left by the failed one.
    EXPECT_FALSE(clFichier.clGetErreur().bEstLevee());
    // The file is opened again without being closed first, and the flag is set back to false
    // because the file now exists.
    EXPECT_TRUE(bOuvre(Creation::OpenAlways, &bCree) && !bCree);
}

TEST(DisquePlein, LEcritureQuiEchoueDitQueLeDisqueEstPlein)
{
    CDiskFile clPlein;
    // On Linux this device opens normally and refuses each write with "no space left".
    ASSERT_TRUE(clPlein.bOuvre(u"/dev/full", Access::ReadWrite, Access::ReadWrite, Creation::OpenExisting));
    EXPECT_FALSE(clPlein.bEcrit("x", 1));
    EXPECT_EQ(clPlein.clGetErreur().sGetMessage(),
              u"Impossible d'écrire dans le fichier </dev/full>.\r\nLe disque est plein.");
}

TEST_F(Disque, UneLectureCourteEstUnEchecSansCompte)
{
    ASSERT_TRUE(bOuvre(Creation::CreateAlways) && clFichier.EcritFormatA(u"%d", 123));
    char tabOctets[8];
    std::size_t nLus = 0;
    // The file holds "123", so 2 bytes follow offset 1. A caller that asks for the count accepts a
    // short read; without it, the same read fails.
    EXPECT_TRUE(clFichier.bLitA(1, tabOctets, sizeof tabOctets, &nLus));
    EXPECT_EQ(nLus, 2u);
    EXPECT_FALSE(clFichier.bLitA(1, tabOctets, sizeof tabOctets));
    EXPECT_TRUE(clFichier.clGetErreur().sGetTrace().ends_with(u"##(IXStream)-A lire=<8>, lu=<2>##"));
}

TEST_F(Disque, AgrandirNeToucheAucunOctet)
{
    ASSERT_TRUE(bOuvre(Creation::CreateAlways) && clFichier.bEcrit("abc", 3));
    // bAgrandit adds to the size, whereas bPrealloue sets a minimum, so 2 and 3 change nothing in
    // a file of 3 bytes.
    EXPECT_TRUE(clFichier.bAgrandit(0) && clFichier.bPrealloue(2) && clFichier.bPrealloue(3));
    EXPECT_EQ(sContenu(), "abc");
    // Raised to 4 bytes, then by 1 more: 5 in all, the new ones zero.
    EXPECT_TRUE(clFichier.bPrealloue(4) && clFichier.bAgrandit(1));
    EXPECT_EQ(sContenu(), std::string("abc\0\0", 5));
}

TEST_F(Disque, UnBufferSeRelitSansCroireLaTailleAnnoncee)
{
    CXFile clDisque;
    ASSERT_TRUE(clDisque.bOuvre(sChemin, Access::ReadWrite, Access::Read, Creation::CreateAlways));
    CTQBuffer clEcrit(eCompression::LZW);
    clEcrit << Text(100, u'é');
    ASSERT_TRUE(clEcrit.bSauveDansFichier(clDisque, 5));

    CTQBuffer clLu(eCompression::LZW);
    // The size announced is 2 to the power 50 bytes, far beyond the file, so the load must go by
    // what it really reads.
    ASSERT_TRUE(clLu.bChargeDepuisFichier(clDisque, 5, std::size_t{1} << 50));
    EXPECT_EQ(clLu.sLitChaine(), Text(100, u'é'));
}

TEST_F(Disque, LesOperationsSurFichiersExpliquentLeurEchec)
{
    CXError clErreur;
    // Missing parent folders are made too, and a folder that already exists counts as success.
    ASSERT_TRUE(bCreeRepertoire(sChemin + u"/a/b") && bCreeRepertoire(sChemin));
    const CTString sTemporaire = sChemin + u"/a/t";
    test::writeFile(os::toUtf8(sTemporaire), "");
    // The new name comes first. It fails because that name is a folder.
    EXPECT_FALSE(bRenommeFichier(sChemin, sTemporaire, &clErreur));
    EXPECT_EQ(clErreur.sGetMessage(),
              u"Impossible de renommer le fichier <" + sTemporaire + u"> en <" + sChemin + u">.");

    ASSERT_TRUE(bSetAttributsFichier(sTemporaire, {.bLectureSeule = true}));
    EXPECT_TRUE(bSupprimeFichierProtege(sTemporaire));
}

TEST(Chemins, RelatifsEtAbsolus)
{
    CTString sRelatif;
    // The last folder of the base is left by "..", and a target below the base gets "./" instead.
    EXPECT_TRUE(bCheminRelatif(sRelatif, u"/x/y/f.txt", u"/x/z", true));
    EXPECT_EQ(sRelatif, u"../y/f.txt");
    EXPECT_EQ(sCheminAbsolu(sRelatif, u"/x/z/", eResolution::DebutPoint), u"/x/y/f.txt");
    EXPECT_TRUE(bCheminRelatif(sRelatif, u"/x/y/f.txt", u"/x", true));
    EXPECT_EQ(sRelatif, u"./y/f.txt");
    // Paths without a common first folder have no relative form here.
    EXPECT_FALSE(bCheminRelatif(sRelatif, u"/x/y/f.txt", u"/w", true));
    // With DebutPoint just a path starting with a dot is resolved, so a bare "f" stays as it is;
    // ToutRelatif resolves it as well.
    EXPECT_EQ(sCheminAbsolu(u"f", u"/x", eResolution::DebutPoint), u"f");
    EXPECT_EQ(sCheminAbsolu(u"f", u"/x", eResolution::ToutRelatif), u"/x/f");
}

TEST(Memoire, GranditEtSeCopie)
{
    CMemoryStream clFlux, clCopie;
    // Nothing is attached to the stream, so there is no existing content to open.
    EXPECT_FALSE(clFlux.bOuvre(u"", Access::Read, Access::None, Creation::OpenExisting));
    ASSERT_TRUE(clFlux.bOuvre(u"", Access::ReadWrite, Access::None, Creation::CreateAlways));
    ASSERT_TRUE(clCopie.bOuvre(u"", Access::Write, Access::None, Creation::CreateAlways));

    // Writing 5 bytes at offset 8 overwrites "89" and extends the content to "01234567abcde", 13
    // bytes.
    EXPECT_TRUE(clFlux.bEcrit("0123456789", 10) && clFlux.bEcritA(8, "abcde", 5) && clFlux.bSeek(0));
    EXPECT_EQ(clFlux.nSeekFin(), 13);
    EXPECT_TRUE(clFlux.bEcrit("!", 1));
    // Neither a position before the start nor one past the end is accepted.
    EXPECT_FALSE(clFlux.bSeek(-1) || clFlux.bSeek(1, eOrigine::Courant));
    // From the end, 3 and -3 lead to the same place, index 11 of 14: the first copy takes "de" and
    // the second "de!".
    EXPECT_TRUE(clFlux.bSeek(3, eOrigine::Fin) && clFlux.bCopieVers(clCopie, 2));
    EXPECT_TRUE(clFlux.bSeek(-3, eOrigine::Fin) && clFlux.bCopieVers(clCopie));
    EXPECT_EQ(os::asChars(clCopie.tabGetMemoire()), "dede!");
}

TEST(Memoire, UneCopiePriveeDeSaFinEchoue)
{
    CMemoryStream clFlux, clCopie;
    ASSERT_TRUE(clFlux.bOuvre(u"source", Access::ReadWrite, Access::None, Creation::CreateAlways));
    ASSERT_TRUE(clCopie.bOuvre(u"copie", Access::Write, Access::None, Creation::CreateAlways));
    ASSERT_TRUE(clFlux.bEcrit("abc", 3) && clFlux.bSeek(1));

    // Only "bc" is left after position 1. The copy fails but the target keeps those two bytes,
    // hence "bcbc" after the second copy.
    EXPECT_FALSE(clFlux.bCopieVers(clCopie, 5));
    EXPECT_EQ(clFlux.clGetErreur().sGetMessage(), u"Impossible de lire le fichier <source>.");
    EXPECT_EQ(clFlux.clGetErreur().sGetInfo(eInfoErreur::Fichier), u"source");
    EXPECT_TRUE(clFlux.bSeek(1) && clFlux.bCopieVers(clCopie, 2));
    EXPECT_EQ(os::asChars(clCopie.tabGetMemoire()), "bcbc");
}

TEST(Memoire, EcritSesFormatsALOctetPres)
{
    CMemoryStream clFlux;
    ASSERT_TRUE(clFlux.bOuvre(u"", Access::Write, Access::None, Creation::CreateAlways));
    EXPECT_TRUE(clFlux.EcritFormatW(u"é%d", 5) && clFlux.EcritFormatA(u"") && clFlux.EcritFormatW(u""));
    EXPECT_TRUE(clFlux.EcritFormatA(u"€%s|%x", u"éЖ", 255));
    // The wide format writes 2 bytes per character, low byte first, and the narrow one a byte each
    // in the code page, with "?" for the Cyrillic letter. The length is given because the text
    // contains zero bytes.
    EXPECT_EQ(os::asChars(clFlux.tabGetMemoire()), std::string_view("\xE9\0005\0\x80\xE9?|ff", 10));
}

TEST(Memoire, NeDebordePasDUnBlocAttache)
{
    Bytes tabBloc(2);
    const TRef<CMemoryStream> pclFlux = clCree<CMemoryStream>();
    pclFlux->bAttache(tabBloc);
    CXFile clFichier;
    clFichier.SetFlux(pclFlux);
    ASSERT_TRUE(clFichier.bOuvre(u"", Access::Write, Access::None, Creation::OpenExisting));

    std::size_t nEcrits = 0;
    // The block has room for 2 bytes. Without a count this write fails and leaves the position at
    // 0, so the next one can still store "ab".
    EXPECT_FALSE(clFichier.bEcrit("abc", 3));
    EXPECT_TRUE(clFichier.bEcrit("abc", 3, &nEcrits));
    EXPECT_EQ(nEcrits, 2u);
    clFichier.Ferme();
    // Closing gives back the reference that clFichier held.
    EXPECT_EQ(pclFlux->nGetNbReferences(), 1);

    // CreateAlways leaves the attached block for memory that can grow, so "xyz" fits and the block
    // keeps "ab".
    ASSERT_TRUE(pclFlux->bOuvre(u"", Access::Write, Access::None, Creation::CreateAlways) && pclFlux->bEcrit("xyz", 3));
    EXPECT_EQ(os::asChars(tabBloc), "ab");
}

// A line that was cut ends with '+'.
std::vector<std::string> tabLignes(const std::string& sTexte, std::size_t nLongueurMax,
                                   eFinLigne eFin = eFinLigne::Toutes)
{
    CMemoryStream clFlux;
    clFlux.bAttacheEnLecture(os::asBytes(sTexte));
    clFlux.bOuvre(u"", Access::Read, Access::None, Creation::OpenExisting);
    std::vector<std::string> tabLues;
    while (const auto stLigne = clFlux.LitLigneA(nLongueurMax, eFin))
        tabLues.push_back(stLigne->sTexte + (stLigne->bTronquee ? "+" : ""));
    return tabLues;
}

TEST(Lignes, FinissentAuPremierTerminateur)
{
    // LF, CR LF and CR each end a line, and the final CR does not open an empty one.
    EXPECT_THAT(tabLignes("a\nb\r\n\rc\r", 9), ElementsAre("a", "b", "", "c"));
    // When CR LF alone counts, a lone CR or LF stays in the text.
    EXPECT_THAT(tabLignes("a\rb\r\nc\n", 9, eFinLigne::CRLF), ElementsAre("a\rb", "c\n"));
    // A cut line goes on in the next result, while "fg", exactly as long as the limit, is not
    // marked as cut.
    EXPECT_THAT(tabLignes("abcde\nfg\nh", 2), ElementsAre("ab+", "cd+", "e", "fg", "h"));
    // CR is byte 256 and LF byte 257, so the pair straddles a 256-byte boundary and must still end
    // one line.
    EXPECT_THAT(tabLignes(std::string(255, 'x') + "\r\ny", 999), ElementsAre(std::string(255, 'x'), "y"));

    CMemoryStream clFlux;
    clFlux.bOuvre(u"", Access::ReadWrite, Access::None, Creation::CreateAlways);
    ASSERT_TRUE(clFlux.EcritFormatW(u"é\r\n%s\r", u"ab") && clFlux.bSeek(0));
    EXPECT_EQ(clFlux.LitLigneW(9)->sTexte, u"é");
    EXPECT_EQ(clFlux.LitLigneW(9)->sTexte, u"ab");
    EXPECT_FALSE(clFlux.LitLigneW(9)) << "a CR that ends the data is a terminator";
}

TEST(Lignes, UnDernierCaractereCoupeNEstPasUneLigne)
{
    // Four 2-byte characters and a single byte: the incomplete end makes the whole last line fail,
    // "b" included.
    const std::string sOctets("a\0\r\0\n\0b\0c", 9);
    CMemoryStream clFlux;
    clFlux.bAttacheEnLecture(os::asBytes(sOctets));
    clFlux.bOuvre(u"", Access::Read, Access::None, Creation::OpenExisting);
    EXPECT_EQ(clFlux.LitLigneW(9)->sTexte, u"a");
    EXPECT_FALSE(clFlux.LitLigneW(9)) << "b, then half a character";
}

}  // namespace
