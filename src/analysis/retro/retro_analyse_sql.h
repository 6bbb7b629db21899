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
    // The check's query is what the rebuilding would make: same query, same settings, same reading of the analysis,
    // and no choice made since.
    bool bBrouillonReprenable(const CRequete& clRequete) const;

    const CRequete& m_clRequete;
    IGlobalAnalyse* m_piAnalyse;
    CWrapperSQLAnalyse m_clAnalyseur;
    CActionRAListe m_clActions;
    bool m_bVerifie = false;

    // The query that the last check built, the reading of the analysis that it followed, and the settings of the
    // query that it started from.
    TRef<CRequete> m_pclBrouillon;
    std::uint64_t m_nLectureVerifiee = 0;
    eTypeRequete m_eTypeVerifie = eTypeRequete::Select;
    stOptionsRequete m_stOptionsVerifiees;
};
