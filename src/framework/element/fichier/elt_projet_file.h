#pragma once

#include "framework/element/fichier/tq_file.h"
#include "framework/element/fichier/version.h"

// The file of an element: a chain of versions, from 1 for the oldest, each a list of parts. The last one is the
// working version.
//
// The whole file is read when it opens. A change builds the next content in memory and then replaces the file in one
// step, so a failure leaves both the file and this object as they were.
class CEltProjetFile : public CTQFile
{
public:
    static constexpr int VERSION_DE_TRAVAIL = 0;
    static constexpr int VERSION_SOUS_LA_DERNIERE = -1;  // to open a file whose newest version cannot be read

    explicit CEltProjetFile(std::uint32_t dwType = eTypeFichier::Quelconque, int nVersion = VERSION_DE_TRAVAIL)
        : CTQFile(dwType), m_nVersionDemandee(nVersion)
    {
    }

    // Lays a new file out in memory. Nothing is made, or overwritten, before the first bEcritParties.
    void PrepareCreation(TextView sChemin);

    // The counter and the file's header stay known.
    void Ferme();

    // 1 at creation, and one more for each save and each added version.
    std::uint32_t dwGetCompteurSauvegardes() const { return m_dwCompteur; }
    int nGetNombreVersions() const { return static_cast<int>(m_tabDebutVersions.size()); }

    // Goes to another version of the open file. After a failure it stays where it was.
    bool bOuvreVersion(int nVersion);

    // The parts of the version that is open. One beyond the directory is absent.

    int nGetNombreParties() const { return static_cast<int>(m_stVersion.tabRepertoire.size()); }

    // The directory's size in memory; new parts are empty.
    void SetNombreParties(int nNombre);

    std::uint8_t nGetFlagPartie(int nPartie) const;
    bool bEstSousIndexee(int nPartie) const;
    std::optional<int> nChercheTypePartie(std::uint8_t nType) const;

    // The stored bytes, valid until the file changes or closes. Nothing, with the error, for a damaged part.
    // Selector 0 is the whole part, index included; for the others, see stChoisitSousPartie.
    std::optional<ByteView> tabLitPartie(int nPartie, int nSelecteur = 0);
    std::optional<std::vector<stSousPartie>> tabListeSousParties(int nPartie);
    bool bLitPartie(int nPartie, CTQBuffer& clBuffer, int nSelecteur = 0);

    // A raw copy of the parts from that one on.
    std::optional<std::vector<stPartie>> tabCopieParties(int nPremiere = 0);

    // Changes

    // Saves the working version, which must be the one that is open.
    bool bEcritParties(const std::vector<stPartie>& tabParties);

    // Overwrites a part with as many bytes as it has. It does not count as a save.
    bool bRetouchePartie(int nPartie, ByteView tabOctets);

    // Appends a copy of the version that is open, and goes on with that copy.
    bool bAjouteVersion();

    // Puts a copy of that frozen version on top as the working version, and drops the version itself, in memory only:
    // the file changes with the next save. The versions that were above it stay, as older ones.
    bool bRemonteVersion(int nVersion);
    // Writes the versions as they stand in memory, after bRemonteVersion, without a save.
    bool bEcritVersions();

    // A frozen version by its number, or the working version. The only version cannot be deleted.
    // With bAvecLaSauvegarde the file changes only with the next save, which thus replaces the working version in one
    // step: a program stopped in between leaves that version in the file.
    bool bSupprimeVersion(int nVersion, bool bAvecLaSauvegarde = false);

protected:
    bool bLitEntete() override;
    bool bCreeFichier() override;

private:
    ByteView tabGetVersion(int nVersion) const;
    std::size_t GetOffsetVersion(int nVersion) const { return m_tabDebutVersions[nVersion - 1]; }

    Bytes tabFichierNeuf();
    bool bAnalyse(Bytes tabContenu, int nVersion);
    bool bParcourtVersions(std::size_t nDebut);
    bool bEchecPartie(int nPartie);
    bool bAjouteVersion(bool bEcrit);
    bool bSupprimeVersion(int nVersion, bool bAvecLaSauvegarde, bool bEcrit);

    void CompteSauvegarde(CTQBuffer& clContenu) const;
    bool bValide(const CTQBuffer& clContenu, int nVersion, bool bEcrit = true);

    int m_nVersionDemandee;
    Bytes m_tabContenu;
    std::uint32_t m_dwCompteur = 0;
    std::vector<std::size_t> m_tabDebutVersions;
    int m_nVersionOuverte = 0;
    stEnteteVersion m_stVersion;
};
