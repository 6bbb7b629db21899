#pragma once

#include "contract/composants_sql.h"
#include "lib/table_hachage.h"
#include "model/global_analyse.h"

#include <memory>

// A name and the form in which names are compared: without case or accents.
class CNomStandard
{
public:
    virtual ~CNomStandard() = default;

    virtual TextView sGetNom() const = 0;
    virtual TextView sGetStandard() const = 0;
};

// A name standardised for one lookup; the name is borrowed. The tokenizer looks up every word of every line shown, so
// a word of up to nLongueurInterne units is standardised in the object itself.
class CNomStandardPile final : public CNomStandard
{
public:
    static constexpr std::size_t nLongueurInterne = 40;

    explicit CNomStandardPile(TextView sNom);
    CNomStandardPile(const CNomStandardPile&) = delete;
    CNomStandardPile& operator=(const CNomStandardPile&) = delete;

    TextView sGetNom() const override { return m_sNom; }
    TextView sGetStandard() const override;

private:
    TextView m_sNom;
    std::size_t m_nLongueur = 0;
    char16_t m_tabInterne[nLongueurInterne + 2] = {};
    CTString m_sLong;  // beyond nLongueurInterne
};

// A name as a table keeps it: its standardised form, then the name, in one buffer.
class CSTRStandard final : public CNomStandard
{
public:
    explicit CSTRStandard(const CNomStandard& clNom);

    TextView sGetNom() const override { return TextView(m_sFormes).substr(m_nLongueurStandard); }
    TextView sGetStandard() const override { return TextView(m_sFormes).substr(0, m_nLongueurStandard); }

private:
    CTString m_sFormes;
    std::size_t m_nLongueurStandard;
};

// Names with their flags, found whatever their case and accents: the SQL words of the host's analyser. A lookup walks
// one bucket and compares standardised forms exactly. A name given twice is found with its last flags.
class CSymbolTable
{
public:
    static constexpr std::size_t nNbSeaux = 109;

    struct stEntree
    {
        stEntree* pclSuivante;
        CSTRStandard clNom;
        std::uint32_t dwFlags;
    };

    explicit CSymbolTable(std::size_t nSeaux = nNbSeaux);
    ~CSymbolTable();
    CSymbolTable(const CSymbolTable&) = delete;
    CSymbolTable& operator=(const CSymbolTable&) = delete;

    // An entry that belongs to no bucket yet.
    std::unique_ptr<stEntree> pclCreeEntree(const CNomStandard& clNom) const;
    // At the head of its bucket; a name already there is not looked for.
    const stEntree* pclAjoute(TextView sNom, std::uint32_t dwFlags);
    std::size_t nGetNbEntrees() const { return m_nEntrees; }

    // Null for an empty name, or one that the table does not hold.
    const stEntree* pclCherche(const CNomStandard& clNom) const;
    bool contains(TextView sNom) const { return pclCherche(CNomStandardPile(sNom)) != nullptr; }
    // 0 when absent.
    std::uint32_t dwGetFlags(TextView sNom) const;

    // The bucket of a standardised form.
    static std::size_t nSeau(TextView sStandard, std::size_t nSeaux);

private:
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
    explicit CNomsSQL(std::span<const stMotSQL> tabMots);

    // In an expression, only functions count as SQL words.
    bool bEstModeExpression() const { return m_bModeExpression; }
    void SetModeExpression(bool bExpression) { m_bModeExpression = bExpression; }
    // In the order of the analyser's table.
    std::span<const stMotSQL> tabGetMotsSQL() const { return m_tabMots; }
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

    std::vector<stMotSQL> m_tabMots;
    CSymbolTable m_clMots;
    bool m_bModeExpression = false;
    TRef<IGlobalAnalyse> m_piAnalyse;
    CEnsembleNoms m_clFichiers;
    CEnsembleNoms m_clRubriques;
};

// The word that comes before the functions of the host's language.
constexpr TextView sPrefixeLangage = u"RV";
