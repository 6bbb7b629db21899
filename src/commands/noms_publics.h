#pragma once

#include "lib/chaine.h"
#include "model/objet_modele.h"

#include <cstdint>
#include <utility>
#include <vector>

class CRequete;
class IDocumentRequete;

// The option word that an edit made in a window or a script hands the host with each rename.
constexpr std::uint32_t OPTIONS_RENOMMAGE_EDITION = 0x30;

// How a command wants its renames told: the option word that goes with them, and the parameters that it merged into
// others ({former name, name of the one that took its place}), which the host is told of as renamed, not removed.
struct stRenommages
{
    std::uint32_t nOptions = 0;
    std::vector<std::pair<CTString, CTString>> tabFusions;
};

// The names by which the rest of the project knows the inside of a query: its result items and its parameters.
// Comparing two moments tells exactly what to announce, for a change as for its undoing.
//
// Objects are told apart by their address alone, without a reference: whoever compares two moments keeps the
// snapshot of the first, which holds its objects meanwhile, so that no address can pass to a new object.
class CNomsPublics
{
public:
    struct stNom
    {
        const CObjetModele* pclObjet;
        CTString sNom;
    };

    explicit CNomsPublics(const CRequete& clRequete);

    // Tells the host, and the query's change log, what has become of them.
    void AnnonceChangements(IDocumentRequete& iDocument, const stRenommages& stRenommes = {}) const;

private:
    CTTableau<stNom> m_tabResultats;
    CTTableau<stNom> m_tabParametres;
    bool m_bGraphique;
};
