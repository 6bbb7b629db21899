#include "framework/element/emplacement.h"

#include "lib/buffer/buffer.h"
#include "lib/flux/fichiers.h"

bool stInfoEmplacement::bLit(CTQBuffer& clBuffer)
{
    *this = {};
    if (clBuffer.nGetTaille() == 0)
        return true;

    clBuffer.SeekLecture(0);
    const std::uint32_t dwFormat = clBuffer.dwLitDWord();
    const std::uint32_t dwReserve = clBuffer.dwLitDWord();
    if (dwFormat >> 16 != 0 || dwReserve != 0)
        return false;

    clBuffer >> sDetenteur >> sCheminProjet >> sCheminFichier >> sCheminExtrait;
    clBuffer.LitDWord(dwValeur);
    bValide = !clBuffer.bEstEnEchec();
    return bValide;
}

void stInfoEmplacement::SetCheminFichier(TextView sChemin)
{
    if (bValide)
        sCheminFichier = sChemin;
}

bool stInfoEmplacement::bEstDetenuPar(TextView sIdentifiant) const
{
    return bValide && os::equal(sDetenteur, os::trimmed(sIdentifiant), os::Ignore::Case);
}

void stInfoEmplacement::Rebase(TextView sNouveauCheminProjet)
{
    const Text sAncienDossier = os::directoryOf(sCheminProjet);
    const Text sNouveauDossier = os::directoryOf(sNouveauCheminProjet);
    if (!bValide || bMemeRepertoire(sAncienDossier, sNouveauDossier))
        return;

    if (CTString sRelatif; bCheminRelatif(sRelatif, sCheminExtrait, sAncienDossier, false))
        sCheminExtrait = sCheminAbsolu(sRelatif, sNouveauDossier, eResolution::DebutPoint);
    sCheminProjet = sNouveauCheminProjet;
}
