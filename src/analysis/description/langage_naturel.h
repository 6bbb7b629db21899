#pragma once

// analysis/description tells a query in one French paragraph.

#include "lib/chaine_rtf.h"

#include <optional>

class CRequete;
class CRubAgregat;

// "a, b et c"
CTString sEnumere(CTStringArray tabNoms);

// A COUNT(*) put on one file of a query that joins it to others counts the rows of the join: a record of that file
// counts once for each record joined to it, which is seldom what its name says. Not so when each of its records meets
// at most one record of every other file, as an order meets its one customer.
struct stComptageJoint
{
    CTString sFichier;        // its alias, or its name
    CTStringArray tabAutres;  // the other files of the query
    CTString sCle;            // the item that tells its records apart, when it has one
};
// Nothing unless the aggregate is such a count, over a join that can repeat the file's records.
std::optional<stComptageJoint> stGetComptageJoint(const CRequete& clRequete, const CRubAgregat& clAgregat);
// What it counts, and how to count each record once.
CTString sConseilComptageJoint(const stComptageJoint& stComptage);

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
