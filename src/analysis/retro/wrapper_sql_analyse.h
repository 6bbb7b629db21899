#pragma once

#include "contract/composants_sql.h"
#include "lib/chaine.h"
#include "model/codes.h"

// Runs the host's analyser on a text, keeps its tree, and gives the model's codes for the analyser's.
class CWrapperSQLAnalyse
{
public:
    // Without an analysis, or without an analyser, every text fails with an empty error.
    explicit CWrapperSQLAnalyse(IAnalyse* piAnalyse) : m_piAnalyse(piAnalyse) {}

    bool bAnalyse(TextView sSQL);
    // The tree, or the error; and the warnings.
    const stAnalyseSQL& stGetResultat() const { return m_stResultat; }
    // Null unless the last analysis succeeded.
    const stInstructionSQL* pstGetInstruction() const;
    // Union for a SELECT of several parts.
    eInstructionSQL nGetTypeRequete() const;

    // For a comparison, a BETWEEN, an IN or an IS NULL, with its NOT.
    static eOperateur nGetOperateurComparaison(const stNoeudSQL& stNoeud);
    static eOperateur nGetOperateurLike(const stNoeudSQL& stNoeud);
    static eAgregat nGetAgregat(eNoeudSQL eGenre);
    static eModeLimite nGetTypeLimite(eLimiteSQL eGenre);
    static eTypeJointure eGetTypeJointure(eJointureSQL eGenre);
    // As the model names the item, without its file: "Ventes[3]".
    static CTString GetNomRubrique(const stColonneSQL& stColonne);

private:
    IAnalyse* m_piAnalyse;
    stAnalyseSQL m_stResultat;
};
