#pragma once

// analysis/description tells a query in one French paragraph.

#include "lib/chaine_rtf.h"

class CRequete;

// "a, b et c"
CTString sEnumere(CTStringArray tabNoms);

class CLangageNaturel
{
public:
    explicit CLangageNaturel(CRequete& clRequete) : m_clRequete(clRequete) {}

    // Replaces the text. False, leaving it alone, unless the query is a graphical SELECT or union that has a result.
    // With a language other than 0, files and items go by their captions in it.
    bool bDecritRequete(CTStringRTF& clTexte, int nLangue = 0) const;

private:
    CRequete& m_clRequete;
};
