#pragma once

#include "lib/chaine.h"
#include "model/objet_modele.h"

class CRequete;
class IDocumentRequete;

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
    void AnnonceChangements(IDocumentRequete& iDocument) const;

private:
    CTTableau<stNom> m_tabResultats;
    CTTableau<stNom> m_tabParametres;
    bool m_bGraphique;
};
