#include "framework/element/fichier/version.h"

#include "lib/buffer/buffer.h"
#include "lib/buffer/controle.h"

#include <array>

namespace
{

constexpr std::uint32_t TAILLE_CHAINAGE = 8;
constexpr std::uint32_t TAILLE_ENTETE = 57;
constexpr std::uint32_t TAILLE_ENTETE_COURTE = 32;
constexpr std::uint32_t TAILLE_NOMBRE_PARTIES = 4;
constexpr std::uint32_t TAILLE_ENTREE = 5;
constexpr std::uint32_t TAILLE_ENTREE_CODAGE = 8;
constexpr std::uint32_t TAILLE_CONTROLE = 4;

// After the encoding entries, before the first part, where a reader that knows nothing of them does not look: this
// mark, then the check value of each part.
constexpr std::uint32_t MARQUE_CONTROLES = 0x31435154;  // "TQC1"

constexpr std::uint16_t MAJEURE_SANS_DECALAGE = 1;
constexpr std::uint16_t DERNIERE_MAJEURE_COURTE = 2;
constexpr std::uint16_t PREMIERE_MAJEURE_AVEC_CODAGE = 10;

// Version words: the major version in the high half.
constexpr std::uint32_t VERSION_LECTEUR = 0x000D0000;
constexpr std::uint32_t VERSION_LECTEUR_MINIMALE = 0x000C8000;

constexpr std::array<std::uint16_t, 5> VALEURS_DE_FORMAT = {18, 0, 44, 0, 0};
constexpr char IDENTIFIANT_DU_MODULE[11] = "TQR0000001";

// The fields that follow the short form of the header. Only the first one matters to a reader.
bool bLecteurSuffisant(CTQBuffer& clBuffer)
{
    const std::uint32_t dwLecteurMinimal = clBuffer.dwLitDWord();
    clBuffer.tabLit(sizeof VALEURS_DE_FORMAT + sizeof IDENTIFIANT_DU_MODULE);
    return dwLecteurMinimal <= VERSION_LECTEUR;
}

bool bLitRepertoire(CTQBuffer& clBuffer, std::uint64_t nDebutParties, stEnteteVersion& stEntete)
{
    const bool bAvecCodage = stEntete.wMajeure >= PREMIERE_MAJEURE_AVEC_CODAGE;
    const std::uint32_t dwNombre = clBuffer.dwLitDWord();
    if (dwNombre == 0 || !clBuffer.bNombrePlausible(dwNombre, TAILLE_ENTREE + (bAvecCodage ? TAILLE_ENTREE_CODAGE : 0)))
        return false;

    stEntete.tabRepertoire.resize(dwNombre);
    const std::uint64_t nPremierePartie = nDebutParties;
    for (stEntreeRepertoire& stEntree : stEntete.tabRepertoire)
    {
        clBuffer.LitByte(stEntree.nFlag);
        clBuffer.LitDWord(stEntree.dwTaille);
        stEntree.nDebut = nDebutParties;
        nDebutParties += stEntree.dwTaille;
    }

    // Without the room or the mark, the version reads as one written before there were check values.
    if (!bAvecCodage || clBuffer.bEstEnEchec())
        return true;
    const std::uint64_t nControles = clBuffer.nGetPosition() + std::uint64_t{dwNombre} * TAILLE_ENTREE_CODAGE;
    const std::uint64_t nFinControles = nControles + std::uint64_t{TAILLE_CONTROLE} * (dwNombre + 1);
    if (nFinControles > std::min<std::uint64_t>(nPremierePartie, clBuffer.nGetTailleDonnees()))
        return true;
    clBuffer.SeekLecture(static_cast<std::int64_t>(nControles));
    if (clBuffer.dwLitDWord() == MARQUE_CONTROLES)
        for (stEntreeRepertoire& stEntree : stEntete.tabRepertoire)
        {
            stEntree.nPlaceControle = clBuffer.nGetPosition();
            stEntree.dwControle = clBuffer.dwLitDWord();
        }
    return true;
}

}  // namespace

std::optional<stEnteteVersion> stLitEnteteVersion(ByteView tabVersion, CXError& clErreur)
{
    CTQBuffer clBuffer(tabVersion);
    stEnteteVersion stEntete;
    clBuffer.SeekLecture(TAILLE_CHAINAGE);
    const std::uint64_t nDebutParties = std::uint64_t{clBuffer.dwLitDWord()} + TAILLE_CHAINAGE;
    const std::uint16_t wMineure = clBuffer.wLitWord();
    stEntete.wMajeure = clBuffer.wLitWord();
    const std::uint64_t nDecalageEcrit = clBuffer.qwLitQWord();
    clBuffer.qwLitQWord();  // reserved

    if (!clBuffer.bEstEnEchec() && stEntete.wMajeure == 0)
    {
        clErreur.AjouteTrace(
            u"##(CEltProjetFile)-Version entete majeure attendu=<%u>, Version entete majeure lu=<%u>##",
            stEnteteVersion::MAJEURE_COURANTE, stEntete.wMajeure);
        return std::nullopt;
    }
    const bool bFormeCourte = stEntete.wMajeure <= DERNIERE_MAJEURE_COURTE && wMineure == 0;
    if (!bFormeCourte && !bLecteurSuffisant(clBuffer))
        return std::nullopt;

    const std::uint64_t nRepertoire =
        stEntete.wMajeure == MAJEURE_SANS_DECALAGE ? TAILLE_ENTETE_COURTE : nDecalageEcrit;
    clBuffer.SeekLecture(static_cast<std::int64_t>(std::min<std::uint64_t>(nRepertoire, tabVersion.size())));
    if (bLitRepertoire(clBuffer, nDebutParties, stEntete) && !clBuffer.bEstEnEchec())
        return stEntete;

    clErreur.AjouteTrace(u"##(CEltProjetFile)-Octet attendu=<%u>, octet lu=<%u>##", nDebutParties, tabVersion.size());
    return std::nullopt;
}

void EcritVersion(CTQBuffer& clBuffer, const std::vector<stPartie>& tabParties)
{
    const auto dwNombre = static_cast<std::uint32_t>(tabParties.size());
    const std::uint32_t dwTailleRepertoire =
        TAILLE_NOMBRE_PARTIES + dwNombre * (TAILLE_ENTREE + TAILLE_ENTREE_CODAGE + TAILLE_CONTROLE) + TAILLE_CONTROLE;

    clBuffer.EcritQWord(0);  // no next version
    clBuffer.EcritDWord(TAILLE_ENTETE + dwTailleRepertoire - TAILLE_CHAINAGE);
    clBuffer.EcritDWord(VERSION_LECTEUR);
    clBuffer.EcritQWord(TAILLE_ENTETE);
    clBuffer.EcritQWord(0);  // reserved
    clBuffer.EcritDWord(VERSION_LECTEUR_MINIMALE);
    for (const std::uint16_t wValeur : VALEURS_DE_FORMAT)
        clBuffer.EcritWord(wValeur);
    clBuffer.Ecrit(IDENTIFIANT_DU_MODULE, sizeof IDENTIFIANT_DU_MODULE);

    clBuffer.EcritDWord(dwNombre);
    for (const stPartie& stEcrite : tabParties)
    {
        clBuffer.EcritByte(stEcrite.nFlag);
        clBuffer.EcritDWord(static_cast<std::uint32_t>(stEcrite.tabOctets.size()));
    }
    for (const stPartie& stEcrite : tabParties)
    {
        clBuffer.EcritDWord(stEcrite.dwCodage);
        clBuffer.EcritDWord(stEcrite.dwTailleEntete);
    }
    clBuffer.EcritDWord(MARQUE_CONTROLES);
    for (const stPartie& stEcrite : tabParties)
        clBuffer.EcritDWord(dwCRC32(stEcrite.tabOctets));
    for (const stPartie& stEcrite : tabParties)
        clBuffer.Ecrit(stEcrite.tabOctets);
}
