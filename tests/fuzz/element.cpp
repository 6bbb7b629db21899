// Any bytes as an element file: reading never goes astray, and what was read survives a save.

#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/lecture_fichier.h"
#include "framework/element/objet_tq.h"
#include "lib/buffer/buffer.h"
#include "lib/flux/memory_stream.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Aborts by hand rather than with assert, so the check still holds in a build that defines NDEBUG.
void Exige(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

void ParcourtVersions(ByteView tabOctets)
{
    const TRef<CMemoryStream> pclFlux = clCree<CMemoryStream>();
    pclFlux->bAttacheEnLecture(tabOctets);
    CEltProjetFile clFichier;
    clFichier.SetFlux(pclFlux);
    if (!clFichier.bOuvreEnLecture(u"fuzz"))
        return;

    // Versions count from 1 and parts from 0. A version that does not open is skipped, and the
    // ones after it are still read.
    for (int nVersion = 1; nVersion <= clFichier.nGetNombreVersions(); ++nVersion)
    {
        if (!clFichier.bOuvreVersion(nVersion))
            continue;
        stLitEmplacementFichier(clFichier, nullptr);
        pclLitImageApercuFichier(clFichier);
        // The second argument runs over zero and negative values: three parts give (0, 0), (1, -1)
        // and (2, -2).
        for (int nPartie = 0; nPartie < clFichier.nGetNombreParties(); ++nPartie)
            clFichier.tabLitPartie(nPartie, -nPartie);
    }
}

// Bytes that do not open are a normal outcome and end here. Once they open, saving and opening
// again must both succeed, and part 3 must come back byte for byte.
void SauveEtRelit(ByteView tabOctets)
{
    const TRef<CObjetTQ> pclLu = clCree<CObjetTQ>(nullptr, nullptr);
    if (!pclLu->bOuvreDepuisMemoire(tabOctets, u"fuzz", {}))
        return;
    CTQBuffer clAvant;
    // The result is not checked: if nothing is read here, the second reading must give the same
    // buffer.
    pclLu->bLitPartie(3, clAvant);

    const TRef<CMemoryStream> pclFlux = clCree<CMemoryStream>();
    const TRef<CObjetTQ> pclRelu = clCree<CObjetTQ>(nullptr, nullptr);
    Exige(pclLu->bSauveDansFichier(pclFlux, u"fuzz"));
    Exige(pclRelu->bOuvreDepuisMemoire(pclFlux->tabGetMemoire(), u"fuzz", {}));

    CTQBuffer clApres;
    pclRelu->bLitPartie(3, clApres);
    Exige(std::ranges::equal(clAvant.tabGetDonnees(), clApres.tabGetDonnees()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDonnees, std::size_t nTaille)
{
    ParcourtVersions({pDonnees, nTaille});
    SauveEtRelit({pDonnees, nTaille});
    return 0;
}
