#pragma once

#include "lib/chaine.h"

#include <cstdint>

class CTQBuffer;

// Where an element of a shared project is checked out, and by whom. The host writes it into the element's file.
struct stInfoEmplacement
{
    bool bValide = false;  // false: the element is not checked out
    CTString sDetenteur;
    CTString sCheminProjet;
    CTString sCheminFichier;  // of the file that the record was read from
    CTString sCheminExtrait;  // of the working copy
    std::uint32_t dwValeur = 0;

    // An empty buffer is no failure: it leaves the record invalid.
    bool bLit(CTQBuffer& clBuffer);

    void SetCheminFichier(TextView sChemin);
    bool bEstDetenuPar(TextView sIdentifiant) const;

    // The project has moved: the working copy keeps its place relative to it.
    void Rebase(TextView sNouveauCheminProjet);
};
