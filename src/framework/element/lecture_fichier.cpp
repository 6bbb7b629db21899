#include "framework/element/lecture_fichier.h"

#include "contract/projet/projet.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/objet_tq.h"
#include "lib/buffer/buffer.h"
#include "textes/element.h"

namespace
{

constexpr int PARTIE_ENTETE = 0;

// Beyond the elements, one more type of file has a location record, and one a preview.
constexpr std::uint32_t DERNIER_TYPE_ELEMENT = 0x10007;
constexpr std::uint32_t TYPE_AVEC_EMPLACEMENT = 0xB0003;
constexpr std::uint32_t TYPE_AVEC_APERCU = 0xB0005;

bool bEstUnElement(const CTQFile& clFichier, std::optional<std::uint32_t> dwAutreTypeAdmis = {})
{
    const std::uint32_t dwType = clFichier.stGetEntete().dwType;
    return (dwType >= 1 && dwType <= DERNIER_TYPE_ELEMENT) || dwType == dwAutreTypeAdmis;
}

}  // namespace

std::optional<stEnteteObjet> stLitEnteteFichier(CEltProjetFile& clFichier)
{
    CTQBuffer clBuffer;
    if (!clFichier.bLitPartie(PARTIE_ENTETE, clBuffer))
        return std::nullopt;
    return stLitEnteteObjet(clBuffer, &clFichier.clGetErreur());
}

std::optional<stResumeFichier> stLitEnteteFichier(TextView sChemin, int nVersion, const IProjet* piProjet)
{
    CEltProjetFile clFichier(eTypeFichier::Quelconque, nVersion);
    if (!clFichier.bOuvreEnLecture(sChemin) || !bEstUnElement(clFichier))
        return std::nullopt;

    const std::optional<stEnteteObjet> stEntete = stLitEnteteFichier(clFichier);
    const std::optional<stInfoEmplacement> stEmplacement = stLitEmplacementFichier(clFichier, piProjet);
    if (!stEntete || !stEmplacement)
        return std::nullopt;
    return stResumeFichier{clFichier.stGetEntete().dwType, *stEntete, *stEmplacement};
}

std::optional<stInfoEmplacement> stLitEmplacementFichier(CEltProjetFile& clFichier, const IProjet* piProjet)
{
    stInfoEmplacement stEmplacement;
    const std::optional<int> nPartie =
        clFichier.nChercheTypePartie(static_cast<std::uint8_t>(eTypePartie::Emplacement));
    if (!nPartie)
        return stEmplacement;

    CTQBuffer clBuffer;
    if (!clFichier.bLitPartie(*nPartie, clBuffer) || !stEmplacement.bLit(clBuffer))
        return std::nullopt;
    stEmplacement.SetCheminFichier(clFichier.sGetChemin());
    if (piProjet)
        stEmplacement.Rebase(piProjet->chemin());
    return stEmplacement;
}

std::optional<stInfoEmplacement> stLitEmplacementFichier(TextView sChemin, const IProjet* piProjet, CXError* pclErreur)
{
    CEltProjetFile clFichier;
    std::optional<stInfoEmplacement> stEmplacement;
    if (clFichier.bOuvreEnLecture(sChemin))
    {
        if (bEstUnElement(clFichier, TYPE_AVEC_EMPLACEMENT))
            stEmplacement = stLitEmplacementFichier(clFichier, piProjet);
        else
            clFichier.clGetErreur().Leve(eTexte::TypeFichierInattendu, sChemin);
    }
    if (!stEmplacement && pclErreur)
        *pclErreur = clFichier.clGetErreur();
    return stEmplacement;
}

TRef<CTQBuffer> pclLitImageApercuFichier(CEltProjetFile& clFichier)
{
    const std::optional<stEnteteObjet> stEntete = stLitEnteteFichier(clFichier);
    if (!stEntete || stEntete->dwPartieImage == 0)
        return nullptr;

    TRef<CTQBuffer> pclImage = clCree<CTQBuffer>(eCompression::LZW);
    const bool bLue = clFichier.bLitPartie(static_cast<int>(stEntete->dwPartieImage), *pclImage) && pclImage->bDecode();
    return bLue ? pclImage : nullptr;
}

TRef<CTQBuffer> pclLitImageApercuFichier(TextView sChemin, int nVersion)
{
    CEltProjetFile clFichier(eTypeFichier::Quelconque, nVersion);
    if (!clFichier.bOuvreEnLecture(sChemin) || !bEstUnElement(clFichier, TYPE_AVEC_APERCU))
        return nullptr;
    return pclLitImageApercuFichier(clFichier);
}

bool bMarqueVersion(CEltProjetFile& clFichier, eEtatVersion eEtat)
{
    std::optional<stEnteteObjet> stEntete = stLitEnteteFichier(clFichier);
    if (!stEntete || stEntete->dwVersionLue != stEnteteObjet::VERSION)
        return false;

    stEntete->SetEtat(eEtat);
    CTQBuffer clBuffer;
    EcritEnteteObjet(clBuffer, *stEntete);
    return clFichier.bRetouchePartie(PARTIE_ENTETE, clBuffer.tabGetDonnees());
}
