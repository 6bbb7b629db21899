#pragma once

#include "contract/ref.h"
#include "framework/element/fichier/partie.h"
#include "lib/buffer/buffer.h"

#include <map>

class CEltProjetFile;

// The parts of an element that are in memory: written since the last save, or read ahead from the file.
class CCacheParties
{
public:
    // A null buffer marks the part as removed.
    void Ecrit(int nPartie, CTQBuffer* pclBuffer, std::uint8_t nFlag);
    void EcritSousPartie(int nPartie, CTQBuffer& clBuffer, std::uint8_t nFlag, std::uint16_t wIdentifiant,
                         bool bVideAvant);

    void Vide() { m_tabEntrees.clear(); }

    // The stored form; nothing when it is not in memory. Identifier 0 is the whole part, or its first sub-entry.
    std::optional<ByteView> tabLit(int nPartie, std::uint16_t wIdentifiant) const;

    // Reads what is missing of parts 1 to nDerniere. False, with the file's error, when one cannot be read.
    bool bComplete(CEltProjetFile& clFichier, int nDerniere);

    // What to store for a part: an empty one when there is nothing. Nothing when a buffer cannot be encoded.
    std::optional<stPartie> stPrepare(int nPartie, std::uint8_t nFlagParDefaut) const;

private:
    struct stMorceau
    {
        std::uint16_t wIdentifiant;
        TRef<CTQBuffer> pclBuffer;
    };
    struct stEntree
    {
        std::vector<stMorceau> tabMorceaux = {};
        std::uint8_t nFlag = 0;
        bool bSousIndexee = false;
        bool bComplete = false;  // the file has nothing to add
    };

    const stEntree* pstCherche(int nPartie) const;
    bool bCompletePartie(CEltProjetFile& clFichier, int nPartie);

    std::map<int, stEntree> m_tabEntrees;
};
