#pragma once

// The host's SQL components, "SqlAnalyse" and "SqlSauve". The module never reads SQL itself.
// They keep nothing from one call to the next, so a call may cause another (a query that uses a query).

#include "contract/arbre_sql.h"

#include <span>

class IAnalyse;

// An error or a warning, in French, with its place in the analysed text.
struct stMessageSQL
{
    Text sTexte;
    stEtendueSQL stEtendue;
};

struct stAnalyseSQL
{
    std::shared_ptr<const stArbreSQL> pclArbre;  // null on failure
    stMessageSQL stErreur;
    std::vector<stMessageSQL> tabAvertissements;
};

struct stAnalyseExpression
{
    std::shared_ptr<const stExpressionSQL> pclExpression;  // null on failure
    stMessageSQL stErreur;
};

// The names that an expression may use inside a query.
struct stContexteExpression
{
    struct stTable
    {
        Text sNom;
        Text sAlias;  // may be empty
    };
    struct stColonne
    {
        Text sAlias;         // the result column's name
        Text sQualificatif;  // the alias, else the name, of its table
        Text sRubrique;
    };

    // A name that several tables have belongs to the first of them.
    std::vector<stTable> tabTables;
    std::vector<stColonne> tabColonnes;
};

// A row of the word table.
struct stMotSQL
{
    static constexpr std::uint32_t nFonction = 0x01;   // followed by its arguments
    static constexpr std::uint32_t nOperateur = 0x08;  // a keyword that has its place in an expression
    static constexpr std::uint32_t nMotCle = 0x10;

    Text sNom;  // in capitals
    std::uint32_t nIndicateurs = 0;
};

class ISqlAnalyse
{
public:
    // A node of an AND/OR expression in calculation form: "*" is AND, "+" is OR.
    struct STOPEXPRESSION
    {
        bool bPresent = false;
        eNoeudSQL eGenre = eNoeudSQL::Autre;  // Addition, Multiplication, Constante, or something invalid
        std::optional<std::int64_t> nValeur;  // of a constant that is an integer
    };

    virtual ~ISqlAnalyse() = default;

    // One statement. An unknown file, item or function is an error.
    virtual stAnalyseSQL analyse(TextView sSQL, IAnalyse& clAnalyse) const = 0;

    // An expression alone: any file of the analysis may qualify a name, and a bare name is looked for in them all.
    virtual stAnalyseExpression analyseExpression(TextView sExpression, IAnalyse& clAnalyse) const = 0;
    // An expression inside a query. Every offset counts from the start of the expression.
    virtual stAnalyseExpression analyseExpression(TextView sExpression, IAnalyse& clAnalyse,
                                                  const stContexteExpression& stContexte) const = 0;

    // The tree in prefix order, two absent records after each leaf. None on a syntax error.
    virtual std::optional<std::vector<STOPEXPRESSION>> listeExpression(TextView sCalcul) const = 0;
    // The same AND/OR structure, whatever the blanks, the spare parentheses and the order of operands.
    virtual bool expressionsEquivalentes(TextView sPremiere, TextView sSeconde) const = 0;

    // In the order of their names.
    virtual std::span<const stMotSQL> tableDesMots() const = 0;
    // "SUM", "<=", "BETWEEN"; empty for a kind that has no word of its own.
    virtual TextView nomFonction(eNoeudSQL eGenre) const = 0;
};

struct stOptionsFormeSQL
{
    bool bParcoursDynamique = false;
    bool bSansCorrection = false;
    bool bUnicode = false;
};

struct stValeurParametre
{
    Text sNom;
    std::optional<Text> sValeur;  // none for an inactive parameter
};

struct stTexteAvecValeurs
{
    std::optional<Text> sSQL;  // none on failure
    Text sErreur;
};

class ISqlSauve
{
public:
    virtual ~ISqlSauve() = default;

    // The SQL form kept in a query's element file. No text is refused: a faulty query must be saved too.
    virtual std::vector<std::uint8_t> formeEnregistree(TextView sSQL, std::span<const Text> tabParametres,
                                                       const stOptionsFormeSQL& stOptions) const = 0;

    // The text with each parameter written as an escaped literal. An inactive parameter, or one that is not
    // given, takes its condition, sort or assignment out. That fails for a parameter of a result column, and
    // when an UPDATE or a DELETE would then touch more rows than it was written to.
    virtual stTexteAvecValeurs texteAvecValeurs(TextView sSQL, IAnalyse& clAnalyse,
                                                std::span<const stValeurParametre> tabValeurs) const = 0;
};
