#include "framework/element/dependances.h"

#include "lib/flux/fichiers.h"

namespace
{

// Version 1 adds a block of one value for each path, which nothing here needs.
constexpr std::uint32_t VERSION_ECRITE = 0;
constexpr std::uint32_t VERSION_LECTEUR = 1;

}  // namespace

TRef<CTQBufferMark> pclEcritListeDependances(TextView sCheminElement, const std::vector<Text>& tabChemins)
{
    TRef<CTQBufferMark> pclBuffer = clCree<CTQBufferMark>(eCompression::LZW);
    pclBuffer->EcritEntete(VERSION_ECRITE, 0);
    const std::size_t nPositionTaille = nReserveTaille(*pclBuffer);
    *pclBuffer << os::directoryOf(sCheminElement);
    pclBuffer->EcritDWord(static_cast<std::uint32_t>(tabChemins.size()));
    for (const Text& sChemin : tabChemins)
        *pclBuffer << sChemin;
    EcritTaille(*pclBuffer, nPositionTaille);
    return pclBuffer;
}

std::optional<std::vector<Text>> tabLitListeDependances(TextView sCheminElement, CTQBufferMark& clBuffer)
{
    if (!clBuffer.stLitEntete(VERSION_LECTEUR, 0).bEstLisible())
        return std::nullopt;
    nLitTaille(clBuffer);
    const CTString sDossierEcrit = clBuffer.sLitChaine();
    const std::uint32_t dwNombre = clBuffer.dwLitDWord();
    if (!clBuffer.bNombrePlausible(dwNombre))
        return std::nullopt;

    const Text sDossier = os::directoryOf(sCheminElement);
    const bool bDeplace = !bMemeRepertoire(sDossier, sDossierEcrit);
    std::vector<Text> tabChemins(dwNombre);
    for (Text& sChemin : tabChemins)
    {
        clBuffer >> sChemin;
        if (CTString sRelatif; bDeplace && bCheminRelatif(sRelatif, sChemin, sDossierEcrit, true))
            sChemin = sCheminAbsolu(sRelatif, sDossier, eResolution::DebutPoint);
    }
    if (clBuffer.bEstEnEchec())
        return std::nullopt;
    return tabChemins;
}
