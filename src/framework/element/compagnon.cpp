#include "framework/element/compagnon.h"

#include "framework/element/fichier/tq_file.h"
#include "lib/buffer/buffer.h"
#include "platform/os/file.h"
#include "platform/os/format.h"
#include "platform/os/path.h"

#include <random>

namespace
{

constexpr std::uint32_t VERSION_COMPAGNON = 1;

// Far more than two names need; a larger file is not a companion file.
constexpr std::int64_t TAILLE_MAXIMALE = 64 * 1024;

std::optional<stInfoTenue> stLitTenue(CTQBuffer& clBuffer)
{
    if (clBuffer.dwLitDWord() != VERSION_COMPAGNON)
        return std::nullopt;
    const Text sTextes = os::fromUtf16Bytes(clBuffer.tabLit(clBuffer.dwLitDWord()));

    const std::size_t nFinPremier = sTextes.find(u'\0');
    const std::size_t nFinSecond = nFinPremier == Text::npos ? Text::npos : sTextes.find(u'\0', nFinPremier + 1);
    if (nFinSecond == Text::npos)
        return std::nullopt;
    return stInfoTenue{sTextes.substr(0, nFinPremier), sTextes.substr(nFinPremier + 1, nFinSecond - nFinPremier - 1)};
}

// Frees the companion's place: only a notice of ours, or one that a crash cut short before its header was whole, is
// removed. Anything else there (an element whose own name starts with '$', a link, a file that is not ours) is left
// as it is, and no notice is written.
bool bPlaceLibrePourCompagnon(const CTString& sChemin)
{
    if (!os::isTaken(sChemin))
        return true;
    os::FileStatus stEtat;
    if (os::isLink(sChemin) || os::status(sChemin, stEtat) || stEtat.isDirectory)
        return false;
    // No type: the file cannot be read. Type 0: its header does not read, which a whole notice's always does.
    const std::optional<std::uint32_t> dwType = CTQFile::nGetTypeFichier(sChemin);
    const bool bNotreNotice = dwType && (*dwType == eTypeFichier::Compagnon || (*dwType == eTypeFichier::Quelconque &&
                                                                                stEtat.size < stEnteteFichier::TAILLE));
    return bNotreNotice && !os::removeFile(sChemin);
}

}  // namespace

CTString sGetCheminCompagnon(TextView sCheminElement)
{
    return os::joinPath(os::directoryOf(sCheminElement), u"$" + os::fileNameOf(sCheminElement));
}

bool bEstNomDeCompagnon(TextView sNomFichier)
{
    return sNomFichier.starts_with(u'$');
}

bool bEcritFichierCompagnon(TextView sCheminElement, const stInfoTenue& stTenue)
{
    const CTString sChemin = sGetCheminCompagnon(sCheminElement);
    if (!bPlaceLibrePourCompagnon(sChemin))
        return false;

    const Bytes tabTextes = os::toUtf16Bytes(stTenue.sUtilisateur + u'\0' + stTenue.sPoste + u'\0');
    CTQBuffer clBuffer;
    clBuffer.EcritDWord(VERSION_COMPAGNON);
    clBuffer.EcritDWord(static_cast<std::uint32_t>(tabTextes.size()));
    clBuffer.Ecrit(tabTextes);

    CTQFile clFichier(eTypeFichier::Compagnon);
    if (clFichier.bOuvre(sChemin, os::Access::Write, os::Access::Read, os::Creation::CreateNew) &&
        clBuffer.bSauveDansFichier(clFichier, stEnteteFichier::TAILLE))
        return true;

    // A notice cut short by a full disk names nobody, and would stay behind.
    clFichier.Ferme();
    os::removeFile(sChemin);
    return false;
}

void SupprimeFichierCompagnon(TextView sCheminElement)
{
    const CTString sChemin = sGetCheminCompagnon(sCheminElement);
    if (CTQFile::nGetTypeFichier(sChemin) == eTypeFichier::Compagnon)
        os::removeFile(sChemin);
}

void SupprimeRestesAbandonnes(TextView sDossier)
{
    os::removeAbandonedCopies(sDossier);
    std::random_device clHasard;
    for (const Text& sNom : os::listDirectory(sDossier))
    {
        const Text sChemin = os::joinPath(sDossier, sNom);
        const Text sElement = os::joinPath(sDossier, sNom.substr(1));
        if (!bEstNomDeCompagnon(sNom) || os::isLink(sChemin) ||
            CTQFile::nGetTypeFichier(sChemin) != eTypeFichier::Compagnon || !os::keepsLocks(sChemin) ||
            os::isOpenForWriting(sElement))
            continue;

        // Under a name of its own, it is judged again: an editor that took the element meanwhile may have put its
        // notice there, or may be about to, and finds the place free. It bears the name of a killed save's copy, which
        // goes if this program is killed too, and is held meanwhile, so that no other editor takes it for one.
        const Text sAparte = os::joinPath(sDossier, os::format(u".~%08x-%08x.tmp", clHasard(), clHasard()));
        if (os::renameFile(sChemin, sAparte))
            continue;
        os::File clTenu;
        [[maybe_unused]] const os::Error clSansTenue =
            clTenu.open(sAparte, os::Access::Read, os::Access::Read, os::Creation::OpenExisting);
        const bool bAbandonne =
            CTQFile::nGetTypeFichier(sAparte) == eTypeFichier::Compagnon && !os::isOpenForWriting(sElement);
        if (bAbandonne || os::renameFile(sAparte, sChemin))
            os::removeFile(sAparte);
    }
}

std::optional<stInfoTenue> stLitFichierCompagnon(TextView sCheminElement)
{
    CTQFile clFichier(eTypeFichier::Compagnon);
    if (!os::isOpenForWriting(sCheminElement) || !clFichier.bOuvreEnLecture(sGetCheminCompagnon(sCheminElement)))
        return std::nullopt;

    CTQBuffer clBuffer;
    std::size_t nLus = 0;
    // A header longer than ours, from a later version, is skipped whole.
    if (!clBuffer.bChargeDepuisFichier(clFichier, clFichier.stGetEntete().dwTaille, TAILLE_MAXIMALE, &nLus))
        return std::nullopt;
    return stLitTenue(clBuffer);
}
