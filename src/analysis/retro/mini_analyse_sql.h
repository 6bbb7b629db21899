#pragma once

#include "analysis/retro/wrapper_sql_analyse.h"

// Lines and columns count from 0. The end is the last character, and is counted on the line of the start.
struct stPositionSQL
{
    int nColonneDebut = 0;
    int nLigneDebut = 0;
    int nColonneFin = 0;
    int nLigneFin = 0;

    bool operator==(const stPositionSQL&) const = default;
};

struct stMessagePlace
{
    CTString sTexte;
    stPositionSQL stPosition;
};

// Checks a text for the code pane: its error and its warnings, placed by line and column.
class CMiniAnalyseSQL
{
public:
    bool bAnalyse(TextView sSQL, IAnalyse* piAnalyse);

    // Its text is empty after a success.
    const stMessagePlace& stGetErreur() const { return m_stErreur; }
    const CTTableau<stMessagePlace>& tabGetAvertissements() const { return m_tabAvertissements; }

    static stPositionSQL CorrigePosition(TextView sSQL, const stEtendueSQL& stEtendue);

private:
    stMessagePlace m_stErreur;
    CTTableau<stMessagePlace> m_tabAvertissements;
};
