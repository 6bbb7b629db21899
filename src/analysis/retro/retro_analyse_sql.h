#pragma once

// analysis/retro turns typed SQL into the graphical model. A text is either rebuilt with exactly its meaning, or
// refused with a finding that names the construct. To keep that promise the check is the build itself, done on a
// scratch query (construction.h): what passes the one cannot come out differently from the other.

#include "analysis/retro/actions.h"
#include "analysis/retro/wrapper_sql_analyse.h"
#include "commands/requete/requete_entiere.h"

class IGlobalAnalyse;

class CRetroAnalyseSQL final : public IReconstructionRequete
{
public:
    // Both are borrowed. The query is only read.
    CRetroAnalyseSQL(const CRequete& clRequete, IGlobalAnalyse* piAnalyse);

    // False when a finding blocks.
    bool bVerifie(TextView sSQL);
    // The options chosen in this list are those that the rebuilding follows.
    CActionRAListe& clGetActions() { return m_clActions; }

    bool bEstApplicable() const override { return m_bVerifie && !m_clActions.bContientActionBloquante(); }
    // From the tree of the last check.
    bool bAppliqueSurRequete(CRequete& clRequete) override;

private:
    bool bTypeReconstructible() const;

    const CRequete& m_clRequete;
    IGlobalAnalyse* m_piAnalyse;
    CWrapperSQLAnalyse m_clAnalyseur;
    CActionRAListe m_clActions;
    bool m_bVerifie = false;
};
