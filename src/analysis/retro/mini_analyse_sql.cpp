/*
 * Runs the analyser on a text and keeps its error and warnings, with their extents turned into
 * lines and columns; each call replaces the messages of the one before.
 */
#include "analysis/retro/mini_analyse_sql.h"

#include <algorithm>

bool CMiniAnalyseSQL::bAnalyse(TextView sSQL, IAnalyse* piAnalyse)
{
    CWrapperSQLAnalyse clAnalyseur(piAnalyse);
    const bool bReconnu = clAnalyseur.bAnalyse(sSQL);
    const auto stPlace = [sSQL](const stMessageSQL& stMessage) -> stMessagePlace {
        return {stMessage.sTexte, CorrigePosition(sSQL, stMessage.stEtendue)};
    };

    m_stErreur = stPlace(clAnalyseur.stGetResultat().stErreur);
    m_tabAvertissements.clear();
    for (const stMessageSQL& stAvertissement : clAnalyseur.stGetResultat().tabAvertissements)
        m_tabAvertissements.push_back(stPlace(stAvertissement));
    return bReconnu;
}

stPositionSQL CMiniAnalyseSQL::CorrigePosition(TextView sSQL, const stEtendueSQL& stEtendue)
{
    const TextView sAvant = sSQL.substr(0, stEtendue.nDebut);
    const int nLigne = static_cast<int>(std::count(sAvant.begin(), sAvant.end(), u'\n'));
    const int nDebutLigne = nLigne > 0 ? static_cast<int>(sAvant.rfind(u'\n')) + 1 : 0;
    return {stEtendue.nDebut - nDebutLigne, nLigne, stEtendue.nFin - nDebutLigne, nLigne};
}
