#pragma once

#include "contract/moteur.h"

#include <QString>

namespace host::engine
{

// Converts a date or a time between what the user reads ("JJ/MM/AAAA") and what the module stores ("AAAAMMJJ").
// In a format, AAAA or AA is the year, MM the month, JJ the day, HH the hour, mm (MM in a time) the minute and SS the
// second. A text that does not fit is never guessed at: it passes unchanged.
struct InputMask
{
    QString toShown(const QString& storedText) const;
    QString toStored(const QString& shownText) const;

    eTypeSaisie type = eTypeSaisie::Texte;
    QString shown;
    QString stored;  // empty: the fields of the shown format, the most significant first
};

}  // namespace host::engine
