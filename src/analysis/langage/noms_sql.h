#pragma once

#include "contract/composants_sql.h"
#include "lib/table_hachage.h"
#include "model/global_analyse.h"

// The words of the host's SQL analyser, found whatever their case and accents.
class CSymbolTable
{
public:
    explicit CSymbolTable(std::span<const stMotSQL> tabMots);

    std::span<const stMotSQL> tabGetMots() const { return m_tabMots; }
    const stMotSQL* pclCherche(TextView sMot) const;

private:
    std::vector<stMotSQL> m_tabMots;
    CTTableNoms<std::size_t> m_clIndices;
};

// A name as the analysis spells it.
struct stNomAnalyse
{
    CTString sNom;
    bool bEstFichier = false;
};

// All that the tokenizer and the completion can recognise: SQL words, and the names of an analysis.
class CNomsSQL
{
public:
    explicit CNomsSQL(std::span<const stMotSQL> tabMots) : m_clMots(tabMots) {}

    // In an expression, only functions count as SQL words.
    bool bEstModeExpression() const { return m_bModeExpression; }
    void SetModeExpression(bool bExpression) { m_bModeExpression = bExpression; }
    std::span<const stMotSQL> tabGetMotsSQL() const { return m_clMots.tabGetMots(); }
    bool bEstMotSQL(TextView sMot) const;

    // The names are read once, and again only for another analysis. Null detaches.
    void SetAnalyse(IGlobalAnalyse* piAnalyse);

    // A file or an item of the host's analysis; the second also finds the project's queries.
    // A name that is both a file and an item is a file, unless bApresFichier.
    std::optional<stNomAnalyse> stChercheNomCache(TextView sMot, bool bApresFichier = false) const;
    std::optional<stNomAnalyse> stChercheNomAnalyse(TextView sMot, bool bApresFichier = false) const;

    const CEnsembleNoms& clGetFichiers() const { return m_clFichiers; }
    const CEnsembleNoms& clGetRubriques() const { return m_clRubriques; }
    std::vector<Text> tabGetRequetes() const;
    // Those of a file or of a query.
    CTStringArray tabGetRubriquesDe(TextView sFichier) const;

private:
    IProjet* piGetProjet() const { return m_piAnalyse ? m_piAnalyse->piGetProjet() : nullptr; }

    CSymbolTable m_clMots;
    bool m_bModeExpression = false;
    TRef<IGlobalAnalyse> m_piAnalyse;
    CEnsembleNoms m_clFichiers;
    CEnsembleNoms m_clRubriques;
};

// The word that comes before the functions of the host's language.
constexpr TextView sPrefixeLangage = u"RV";
