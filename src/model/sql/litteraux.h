#pragma once

// How names and constants enter the SQL text. Whatever they hold, they stay one name or one constant.

#include "lib/chaine.h"

class CRequete;
class CRubrique;
class IGlobalAnalyse;

// The name, between brackets unless it is a plain identifier.
CTString sNomSQL(TextView sNom);
// The same, at the end of the text.
void AjouteNomSQL(CTString& sSQL, TextView sNom);

// The text with its quotes doubled, and the same between quotes.
CTString sDoubleQuotes(TextView sTexte);
CTString sLitteralSQL(TextView sTexte);
// The same two, at the end of the text.
void AjouteDoubleQuotes(CTString& sSQL, TextView sTexte);
void AjouteLitteralSQL(CTString& sSQL, TextView sTexte);

// Where the literal, quoted name, parameter or comment that starts at nDebut ends; nDebut when none starts there.
std::size_t nFinZoneOpaque(TextView sSQL, std::size_t nDebut);

// Typed SQL, with a line break after it if it ends in a "--" comment, which would swallow whatever follows.
CTString sFermeCommentaire(CTString sSQL);

// The text, in parentheses if it would otherwise mix with what is around it: a part with a limit, a sort or parts of
// its own; the side of a comparison that itself compares.
CTString sIsolePartieUnion(const CTString& sSQL);
CTString sIsoleCoteComparaison(const CTString& sSQL);

// True when the text is empty or holds anything but digits and points.
bool bTexteNonNumerique(TextView sTexte);

// How the constants compared with an item, or assigned to it, are written.
struct stRegleQuotes
{
    bool bEntreQuotes = false;
    bool bIndetermine = false;  // the item's type is unknown: the text of each constant decides

    // For a description. In SQL, CValeur::GetSQLOperande also quotes whatever could not safely stand bare.
    bool bPour(TextView sTexte) const { return bIndetermine ? bTexteNonNumerique(sTexte) : bEntreQuotes; }
};

// Without a query, the analysis of the host's current project gives the item's type.
stRegleQuotes stGetRegleQuotes(CRequete* pclRequete, CRubrique* pclRubrique);
// The same when the query's analysis is already known.
stRegleQuotes stGetRegleQuotes(IGlobalAnalyse* piAnalyse, CRequete* pclRequete, CRubrique* pclRubrique);
bool bValeurEntreQuotes(CRequete* pclRequete, CRubrique* pclRubrique);
