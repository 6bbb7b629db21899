#pragma once

// How the host's translation tool collects the texts of a query, and gives their translations back.

#include "contract/projet/element.h"

#include <optional>

// The key of the first three kinds is the text itself, that of a caption the name of the query, and that of the others
// "Query.index".
enum class eGenreTexte
{
    NomResultat = 0,
    NomParametre = 1,
    NomRequete = 2,
    LibelleRequete = 3,
    NomCalcul = 4,
    CommentaireWhere = 5,
    CommentaireHaving = 6,
    ExpressionCalcul = 7,
    NePasTraduire = 10000,  // ends the texts of an embedded query
};

struct stTraductionElement
{
    static constexpr int nClasseRequete = 9;

    eGenreTexte eGenre;
    Text sCle;
    Text sTexte;        // or its translation
    Text sChemin = {};  // of the element, when it is exported
    eTypeElement eType = eTypeElement::Requete;
    int nClasse = nClasseRequete;
};

class IServiceTraduction
{
public:
    virtual ~IServiceTraduction() = default;

    virtual void ecrit(const stTraductionElement& stTexte) = 0;
    // Nothing after the last translation.
    virtual std::optional<stTraductionElement> litSuivante() = 0;
};
