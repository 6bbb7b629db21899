#pragma once

#include "lib/erreur.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <optional>

// Operations on files. A failure is explained in the error, when one is given. The destination comes first.

bool bCheminExiste(TextView sChemin);   // even as a link that leads nowhere
bool bFichierExiste(TextView sChemin);  // and is not a folder

bool bSupprimeFichierProtege(TextView sChemin, CXError* pclErreur = nullptr);
bool bRenommeFichier(TextView sDestination, TextView sSource, CXError* pclErreur = nullptr);  // never overwrites
bool bCopieFichier(TextView sDestination, TextView sSource, CXError* pclErreur = nullptr);    // overwrites
bool bCreeRepertoire(TextView sChemin, CXError* pclErreur = nullptr);                         // and its missing parents

struct stAttributsFichier
{
    bool bLectureSeule = false;
    bool bRepertoire = false;  // cannot be set
};

bool bGetAttributsFichier(stAttributsFichier& stAttributs, TextView sChemin, CXError* pclErreur = nullptr);
bool bSetAttributsFichier(TextView sChemin, stAttributsFichier stAttributs, CXError* pclErreur = nullptr);

// Paths: see also platform/os/path.h. Case counts, as it does on the disk.

bool bMemeChemin(TextView sA, TextView sB);
inline bool bMemeRepertoire(TextView sA, TextView sB)
{
    return bMemeChemin(sA, sB);
}

bool bEstCheminRelatif(TextView sChemin);

// "./y/f.txt" inside the base folder, "../y/f.txt" outside; the path itself for an empty base.
// Fails when only one of the two is absolute and, with bStrict, when all they share is the root.
bool bCheminRelatif(CTString& sResultat, TextView sChemin, TextView sBase, bool bStrict);

enum class eResolution
{
    DebutPoint,  // only the paths that start with '.'
    ToutRelatif,
};

// Resolves a relative path against the base folder; any other path comes back unchanged.
CTString sCheminAbsolu(TextView sChemin, TextView sBase, eResolution eMode);
