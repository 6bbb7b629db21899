#pragma once

#include "platform/os/text.h"

enum class eRecuperation
{
    Reglee,
    Ignoree,  // the file is held or protected: it is left as it is
    Annulee,  // by the user, or by a failure that has been shown
};

// The newest version of the file was written by the automatic recovery, so its editor did not end normally.
// Lets the user choose between that version and his last save. The other one stays in the file, as an older version.
eRecuperation eRegleRecuperation(TextView sChemin);
