#pragma once

#include "contract/langage.h"

class CNomsSQL;

// Cuts a line into tokens, and gives the words it knows their own spelling. Nothing carries over between lines.
class CLexerSql
{
public:
    explicit CLexerSql(const CNomsSQL& clNoms) : m_clNoms(clNoms) {}

    stLigneColoriee ColorieLigne(TextView sLigne);

private:
    // What the previous word was. A dot keeps it; blanks and other punctuation forget it.
    enum class eEtatMot
    {
        Aucun,
        ApresFichier,
        ApresAutreMot,
    };

    struct stToken
    {
        std::size_t nLongueur;
        eJeton eGenre;
        Text sCanonique = {};
    };

    stToken stTokenSuivant(TextView sTexte);
    stToken stClasseMot(TextView sMot);

    const CNomsSQL& m_clNoms;
    eEtatMot m_eEtat = eEtatMot::Aucun;
};
