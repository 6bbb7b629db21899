#pragma once

// What the module's SQL language does for the host's code editor.
// The element is the logical name of the query being edited. Lines and columns count from 0, in UTF-16 units.

#include "platform/os/text.h"

#include <span>
#include <vector>

class IPuitsReferences;

enum class eJeton
{
    Fin = 0,
    Espaces = 2,
    Ponctuation = 3,
    Commentaire = 4,
    Nombre = 5,
    Chaine = 6,
    MotSQL = 7,
    Mot = 8,
    Parametre = 10,
    NomAnalyse = 14,
    Fonction = 16,
    Fichier = 29,
    Rubrique = 30
};

struct stJeton
{
    int nLongueur = 0;
    eJeton eGenre = eJeton::Fin;
};

struct stLigneColoriee
{
    Text sTexte;                     // with the known words in their own spelling
    std::vector<stJeton> tabJetons;  // they follow one another from the start of the line
};

enum class eGenreProposition
{
    MotExpression = 10,
    NomAnalyse = 14,
    Fonction = 16,
    MotCle = 22,
    Fichier = 29,
    Rubrique = 30
};

struct stProposition
{
    Text sNom;
    Text sInsertion;
    eGenreProposition eGenre = eGenreProposition::MotCle;
};

struct stCompletion
{
    std::vector<stProposition> tabPropositions;  // in the order to show
    int nDebut = 0;                              // the columns that the one chosen replaces, the end excluded
    int nFin = 0;
};

struct stPositionCode
{
    int nLigne = 0;
    int nColonne = 0;
};

struct stMessageCompilation
{
    bool bErreur = false;  // else a warning
    Text sTexte;
    stPositionCode stDebut;
    stPositionCode stFin;  // the last character concerned
};

class ILangage
{
public:
    virtual ~ILangage() = default;

    virtual stLigneColoriee stColorieLigne(TextView sElement, TextView sLigne) = 0;
    virtual stCompletion stComplete(TextView sElement, std::span<const Text> tabLignes, stPositionCode stCurseur) = 0;

    // Checks an open query and declares what it uses. A query typed in SQL takes the source, whose lines end with
    // CR LF, as its text: one undo step when it differs, and no change at all when it does not.
    virtual std::vector<stMessageCompilation> tabCompile(TextView sElement, TextView sSource,
                                                         IPuitsReferences& puits) = 0;
};
