#pragma once

#include "contract/composants_sql.h"
#include "lib/table_hachage.h"
#include "model/global_analyse.h"

// A name and the form in which names are compared: without case or accents. The tokenizer standardises every word
// of every line shown, so a word of up to nLongueurInterne units is standardised in the object itself.
class CNomStandard
{
public:
    static constexpr std::size_t nLongueurInterne = 40;

    explicit CNomStandard(TextView sNom);
    CNomStandard(const CNomStandard&) = delete;
    CNomStandard& operator=(const CNomStandard&) = delete;

    TextView sGetNom() const { return m_sNom; }
    TextView sGetStandard() const;

private:
    TextView m_sNom;  // borrowed
    std::size_t m_nLongueur = 0;
    char16_t m_tabInterne[nLongueurInterne + 2] = {};
    Text m_sLong;  // beyond nLongueurInterne
};

// The words of the host's SQL analyser, found whatever their case and accents, with their flags. Its chains of
// buckets are walked by an exact comparison of standardised forms. A word given twice is found with its last flags.
class CSymbolTable
{
public:
    static constexpr std::size_t nNbSeaux = 109;

    explicit CSymbolTable(std::span<const stMotSQL> tabMots, std::size_t nSeaux = nNbSeaux);
    ~CSymbolTable();
    CSymbolTable(const CSymbolTable&) = delete;
    CSymbolTable& operator=(const CSymbolTable&) = delete;

    // In the order of the analyser's table.
    std::span<const stMotSQL> tabGetMots() const { return m_tabMots; }
    std::size_t nGetNbEntrees() const { return m_nEntrees; }

    // Null for an empty name, or one that the table does not hold.
    const stMotSQL* pclCherche(TextView sMot) const;
    bool bContient(TextView sMot) const { return pclCherche(sMot) != nullptr; }
    // 0 when absent.
    std::uint32_t dwGetFlags(TextView sMot) const;

    // The bucket of a standardised form.
    static std::size_t nSeau(TextView sStandard, std::size_t nSeaux);

private:
    struct stEntree;

    void Ajoute(const stMotSQL& stMot);

    std::vector<stMotSQL> m_tabMots;
    std::vector<stEntree*> m_tabSeaux;
    std::size_t m_nEntrees = 0;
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
