#pragma once

#include "lib/chaine.h"
#include "lib/id_texte.h"

// The texts of the string table. Inserts are written "%1", "%1!s!", "%2!d!": see os::formatMessage.

bool bTexteExiste(IdTexte eId);

// Empty when the table has no such text.
CTString sChargeChaine(IdTexte eId);
// The same, where the table keeps it: for a text that is only added to another.
TextView pszChargeChaine(IdTexte eId);

template <class... Inserts>
CTString clFormateMessageRes(IdTexte eId, const Inserts&... inserts)
{
    return os::formatMessage(sChargeChaine(eId), inserts...);
}

// One of the variants of a text (singular, plural), which are separated by a line holding only "§".
// Empty when there is no such variant.
CTString sChargeMotRessource(int nIndice, IdTexte eId);

template <class... Inserts>
CTString sFormateMotRessource(int nIndice, IdTexte eId, const Inserts&... inserts)
{
    return os::formatMessage(sChargeMotRessource(nIndice, eId), inserts...);
}

// The numbers of the text that identifies a translated string table. The French table has none: 12 and 0.
int nGetLangueRessource();
int nGetSousLangueRessource();

// The language of the string table, as the window engine numbers languages.
int nGetLangueMoteur();
