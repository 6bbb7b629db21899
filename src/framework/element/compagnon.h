#pragma once

// The companion file, "$Name.tqr" beside "Name.tqr", tells other users who has an element open for writing.
// It is only a notice: the lock is on the element file itself, and dies with its holder.

#include "lib/chaine.h"

struct stInfoTenue
{
    CTString sUtilisateur;
    CTString sPoste;
};

CTString sGetCheminCompagnon(TextView sCheminElement);

// A name of that form is a companion's, or may become one: no element may take it for its file.
bool bEstNomDeCompagnon(TextView sNomFichier);

// Replaces whatever an earlier holder left.
bool bEcritFichierCompagnon(TextView sCheminElement, const stInfoTenue& stTenue);

// Leaves alone a file of that name that is not a companion file.
void SupprimeFichierCompagnon(TextView sCheminElement);

// Who holds the element now. Nothing when nobody does, or when the notice is missing or damaged.
std::optional<stInfoTenue> stLitFichierCompagnon(TextView sCheminElement);
