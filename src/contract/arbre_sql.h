#pragma once

// What the SQL analyser reports of a text: plain values, with names and types resolved.
// Every TextView points into the tree's text or into its names (stArbreSQL, stExpressionSQL), so a part is good for
// as long as its tree is held.

#include "contract/blocs_recycles.h"
#include "contract/type_rubrique.h"
#include "platform/os/text.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct stInstructionSQL;

// The names that a tree shows as the analysis or the statement spells them, which its text may not: each is copied
// into blocks that never move. Most trees fill less than one.
class CNomsArbreSQL
{
public:
    CNomsArbreSQL() = default;
    CNomsArbreSQL(CNomsArbreSQL&& clAutre) noexcept
        : m_pstBloc(std::exchange(clAutre.m_pstBloc, nullptr)), m_nLibres(std::exchange(clAutre.m_nLibres, 0)),
          m_tabLongs(std::move(clAutre.m_tabLongs))
    {
    }
    CNomsArbreSQL& operator=(CNomsArbreSQL&& clAutre) noexcept
    {
        std::swap(m_pstBloc, clAutre.m_pstBloc);
        std::swap(m_nLibres, clAutre.m_nLibres);
        std::swap(m_tabLongs, clAutre.m_tabLongs);
        return *this;
    }
    ~CNomsArbreSQL()
    {
        while (stBloc* pstBloc = m_pstBloc)
        {
            m_pstBloc = pstBloc->pstPrecedent;
            delete pstBloc;
        }
    }

    TextView sGarde(TextView sNom)
    {
        if (sNom.empty())
            return {};
        char16_t* pcPlace = nullptr;
        if (sNom.size() > stBloc::nUnites)
            pcPlace = m_tabLongs.emplace_back(std::make_unique_for_overwrite<char16_t[]>(sNom.size())).get();
        else
        {
            if (sNom.size() > m_nLibres)
            {
                m_pstBloc = new stBloc{m_pstBloc};
                m_nLibres = stBloc::nUnites;
            }
            pcPlace = m_pstBloc->tabUnites + (stBloc::nUnites - m_nLibres);
            m_nLibres -= sNom.size();
        }
        std::copy(sNom.begin(), sNom.end(), pcPlace);
        return {pcPlace, sNom.size()};
    }

private:
    struct stBloc
    {
        static constexpr std::size_t nUnites = 252;

        stBloc* pstPrecedent;
        char16_t tabUnites[nUnites];

        static void* operator new(std::size_t nTaille) { return pvPrendObjet<stBloc>(nTaille); }
        static void operator delete(void* pvBloc, std::size_t nTaille) noexcept { RendObjet<stBloc>(pvBloc, nTaille); }
    };

    stBloc* m_pstBloc = nullptr;
    std::size_t m_nLibres = 0;
    std::vector<std::unique_ptr<char16_t[]>> m_tabLongs;  // each longer than a block
};

// The lists of a tree: most are short, and come from blocks recycled.
template <class T>
using TListeSQL = std::vector<T, TAllocateurOperandes<T>>;

// Offsets of the first and of the LAST character.
struct stEtendueSQL
{
    int nDebut = 0;
    int nFin = 0;
};

enum class eNoeudSQL
{
    Addition = 0,
    Soustraction = 1,
    Multiplication = 4,
    Division = 5,
    Egal = 9,
    Different = 10,
    Inferieur = 11,
    InferieurOuEgal = 12,
    Superieur = 13,
    SuperieurOuEgal = 14,
    Dans = 22,   // the tested value, then the list
    Entre = 23,  // the tested value, then the two bounds
    Et = 24,     // always two operands
    Ou = 25,
    Non = 26,
    Moyenne = 27,  // an aggregate has its argument as operand; COUNT(*) has none
    Somme = 28,
    Minimum = 29,
    Maximum = 30,
    Compte = 31,
    Like = 32,  // the tested value, then the pattern
    EstNul = 33,
    Fonction = 42,  // its arguments, all as nodes
    Colonne = 47,
    Constante = 48,
    Parametre = 49,
    SousRequete = 58,  // the tested value, compared with pclSousRequete
    Autre = 97,        // any other expression: SYSDATE, CASE, CAST, EXISTS, ||, LIKE with ESCAPE...
    FullText = 105,    // the searched columns, then the searched value
};

constexpr bool bEstComparaison(eNoeudSQL eGenre)
{
    return eGenre >= eNoeudSQL::Egal && eGenre <= eNoeudSQL::SuperieurOuEgal;
}

constexpr bool bEstAgregat(eNoeudSQL eGenre)
{
    return eGenre >= eNoeudSQL::Moyenne && eGenre <= eNoeudSQL::Compte;
}

enum class eConstanteSQL
{
    Nulle,
    Entier,
    Reel,
    Texte,
    Binaire,
};

enum class eModeSousRequete
{
    Dans,
    Toutes,
    AuMoinsUne,
};

// Names are spelt as the analysis and the FROM clause spell them, without brackets.
struct stColonneSQL
{
    TextView sFichier;
    TextView sQualificatif;  // what the statement calls that file, written here or not: its alias, else its name
    TextView sRubrique;
    int nIndice = 0;          // of an array element, from 1
    bool bQualifiee = false;  // written with its file
    bool bExterne = false;    // followed by (+)
    // Set when the name is a result column's alias. File and item are then those of that column, if it is a plain one.
    TextView sAlias;
};

// At most one of the three flags is set: the one that says where the outer "%" are.
struct stMotifSQL
{
    bool bCommencePar = false;
    bool bFinitPar = false;
    bool bContient = false;
    Text sTexte;  // a literal pattern, its "%" included; empty for a parameter
};

struct stNoeudSQL
{
    eNoeudSQL eGenre = eNoeudSQL::Autre;
    stEtendueSQL stEtendue;  // without the parentheses around it, nor an array index
    TextView sTexte;
    eQBTYPES eType = eQBTYPES::Inconnu;
    TListeSQL<stNoeudSQL> tabOperandes;

    bool bNon = false;       // IN, BETWEEN, LIKE, IS NULL, and a comparison under NOT
    bool bDistinct = false;  // an aggregate
    bool bTous = false;      // AGAINST ALL
    // A function's name in capitals, a parameter's without its braces, the full-text index that covers a search,
    // or a constant's value: a text without its quotes, a number in decimal with its sign, bytes in hexadecimal.
    Text sValeur;
    eConstanteSQL eConstante = eConstanteSQL::Nulle;
    stColonneSQL stColonne;
    stMotifSQL stMotif;

    std::shared_ptr<const stInstructionSQL> pclSousRequete;
    eModeSousRequete eMode = eModeSousRequete::Dans;
    eNoeudSQL eComparaison = eNoeudSQL::Egal;
};

enum class eColonneResultat
{
    Rubrique = 0,
    Expression = 1,
    Agregat = 2,
};

// "*" is reported as the columns it stands for.
struct stResultatSQL
{
    eColonneResultat eGenre = eColonneResultat::Rubrique;
    Text sAlias;
    bool bAlias = false;  // written, though it may be empty: AS ""
    Text sNom;            // what the column is called in the result: its alias, else its item, else its text
    stNoeudSQL stExpression;
};

// The name of a FROM entry that is no data file starts so.
constexpr TextView sPrefixeSousRequeteFrom = u"SOUSREQUETE_FROM_";

struct IInfoFrom
{
    Text sNom;
    Text sAlias;  // as written; empty when none is
    std::shared_ptr<const stInstructionSQL> pclSousRequete;
};

enum class eJointureSQL
{
    Interne = 0,
    Complete = 1,
    Droite = 2,
    Gauche = 3,
};

struct stJointureSQL;

struct stCoteJointureSQL
{
    int nTable = -1;  // its place in tabFrom, when the side is a table
    std::shared_ptr<const stJointureSQL> pclJointure;
};

// USING and NATURAL are reported as the ON condition that they stand for.
struct stJointureSQL
{
    eJointureSQL eGenre = eJointureSQL::Interne;
    stCoteJointureSQL stGauche;
    stCoteJointureSQL stDroite;
    std::optional<stNoeudSQL> stCondition;  // none for a cartesian product
    TextView sTexte;
};

struct stTriSQL
{
    bool bDecroissant = false;
    int nPosition = -1;  // of the result column that it designates; -1 for a parameter or any other expression
    stNoeudSQL stExpression;
};

struct stGroupeSQL
{
    int nPosition = -1;  // of the result column that it designates; -1 when none
    stNoeudSQL stExpression;
};

// SET of an UPDATE; a column of an INSERT with its value. Either is missing when their numbers differ.
struct stAffectationSQL
{
    std::optional<stNoeudSQL> stColonne;
    std::optional<stNoeudSQL> stValeur;
};

enum class eInstructionSQL
{
    Aucune = 0,
    Select = 1,
    Union = 2,  // never the analyser's answer: a SELECT with other parts
    Update = 3,
    Insert = 4,
    Delete = 5,
};

enum class eLimiteSQL
{
    Aucune = 0,
    Top = 1,
    Bottom = 2,
    Limit = 3,
};

struct stLimiteSQL
{
    eLimiteSQL eGenre = eLimiteSQL::Aucune;
    int nNombre = 0;     // the skipped rows included
    int nDecalage = -1;  // negative when none is written
    bool bPourcentage = false;
};

enum class eModeUnion
{
    Distinct,
    Tous,
    Intersection,
    Difference,
};

struct stInstructionSQL
{
    eInstructionSQL eGenre = eInstructionSQL::Aucune;
    TextView sTexte;
    bool bDistinct = false;
    stLimiteSQL stLimite;
    TListeSQL<stResultatSQL> tabResultats;
    TListeSQL<IInfoFrom> tabFrom;  // every table in written order, joined or not; a modification's target first
    TListeSQL<stJointureSQL> tabJointures;  // one for each element of the FROM list that is a join
    TextView sFrom;                         // the FROM clause as written, from its keyword; empty without one
    std::optional<stNoeudSQL> stWhere;
    TListeSQL<stGroupeSQL> tabGroupes;
    std::optional<stNoeudSQL> stHaving;
    TListeSQL<stTriSQL> tabTris;
    TListeSQL<stAffectationSQL> tabAffectations;

    // A union is its first SELECT, with the sorts and limit of the whole, followed by these.
    std::vector<stInstructionSQL> tabAutresParties;
    eModeUnion eUnion = eModeUnion::Distinct;  // how a part joins those before it; on the first, how the second does

    // The text of each clause that has no place above (WITH, NULLS LAST, RETURNING, a second row of VALUES...).
    // Unless this is empty, the fields above do not say all that the statement means.
    TListeSQL<TextView> tabHorsArbre;
};

struct stArbreSQL
{
    Text sTexte;
    CNomsArbreSQL clNoms;
    stInstructionSQL stInstruction;
    std::vector<Text> tabFichiers;    // each file of the analysis that it names, sub-queries included, once
    std::vector<Text> tabParametres;  // each name once, in the order of the text
};

struct stExpressionSQL
{
    Text sTexte;
    CNomsArbreSQL clNoms;
    stNoeudSQL stRacine;          // its eType is the type of the result
    std::uint32_t nAttribut = 0;  // 1 when the type is unknown: quoting a value then depends on the value
    int nChiffres = 0;            // for a decimal result
    int nDecimales = 0;
    // Its columns and parameters in the order of the text. A sub-query's own columns are not among them.
    std::vector<stNoeudSQL> tabReferences;
};
