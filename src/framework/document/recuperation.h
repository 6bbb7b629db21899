#pragma once

#include "platform/os/text.h"

enum class eRecuperation
{
    Reprise,  // the recovery version stays the working one, for the document to load as changes not yet saved
    Ecartee,  // the user chose his last save: it is read; his next save or close keeps the recovery as an older one
    Reglee,   // the version under a damaged one is to be read; the next save keeps the damaged one as an older version
    Ignoree,  // the file is held or protected: it is left as it is
    Annulee,  // by the user, or by a failure that has been shown
};

// The newest version of the file was written by the automatic recovery, so its editor did not end normally.
// Lets the user choose between that version and his last save. Nothing that he chooses is saved: taking up the
// recovery leaves the file as it is, and so does going back to the save, which is read from under the recovery: the
// user's next save, or his close, keeps the recovery as an older version.
// A newest version that cannot be read, while the one under it can, is a damaged recovery more often than not: the
// user may go back to that older version, the damaged one staying in the file, or leave the file as it is. Nothing is
// written before he saves.
eRecuperation eRegleRecuperation(TextView sChemin, std::uint32_t dwType);
