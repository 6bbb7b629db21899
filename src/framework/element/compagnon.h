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

// What editors and saves that were killed left in the folder: the notices of elements that nobody holds, and the
// provisional copies that no save holds. Whatever another program is writing there stays.
void SupprimeRestesAbandonnes(TextView sDossier);

// Who holds the element now. Nothing when nobody does, or when the notice is missing or damaged.
std::optional<stInfoTenue> stLitFichierCompagnon(TextView sCheminElement);
