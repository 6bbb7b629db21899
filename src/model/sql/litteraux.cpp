#include "model/sql/litteraux.h"

#include "contract/composants_sql.h"
#include "lib/table_hachage.h"
#include "model/global_analyse.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_resultat.h"
#include "model/services.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
struct stZoneOpaque
{
    TextView sOuverture;
    TextView sFermeture;
    bool bFermetureDoublable;
};

constexpr TextView sDebutCommentaire = u"--";

constexpr std::array<stZoneOpaque, 7> tabZonesOpaques = {{
    {u"'", u"'", true},
    {u"\"", u"\"", true},
    {u"`", u"`", true},
    {u"[", u"]", true},
    {u"{", u"}", false},
    {u"/*", u"*/", false},
    {sDebutCommentaire, u"\n", false},
}};

// Piece by piece, each up to and with the next unit to double.
void AjouteDouble(CTString& sResultat, TextView sTexte, char16_t cDouble)
{
    for (std::size_t nDebut = 0; nDebut < sTexte.size();)
    {
        const std::size_t nFin = std::min(sTexte.find(cDouble, nDebut), sTexte.size());
        sResultat.append(sTexte.substr(nDebut, nFin - nDebut));
        if (nFin == sTexte.size())
            return;
        sResultat.append(2, cDouble);
        nDebut = nFin + 1;
    }
}

CTString sDouble(TextView sTexte, char16_t cDouble)
{
    CTString sResultat;
    AjouteDouble(sResultat, sTexte, cDouble);
    return sResultat;
}

// Whether one of these words or signs stands outside any parentheses and any CASE.
bool bContientHorsParentheses(const CTString& sSQL, const CEnsembleNoms& clSymboles)
{
    int nProfondeur = 0;
    for (std::size_t nDebut = 0, nFin = 0; nDebut < sSQL.size(); nDebut = nFin)
    {
        const std::size_t nFinMot =
            std::find_if_not(sSQL.begin() + nDebut, sSQL.end(), os::isIdentifierPart) - sSQL.begin();
        nFin = std::max({nFinMot, nFinZoneOpaque(sSQL, nDebut), nDebut + 1});

        // After a point, any word is the name of an item.
        if (nDebut > 0 && sSQL[nDebut - 1] == u'.' && nFinMot > nDebut)
            continue;
        const TextView sSymbole = TextView(sSQL).substr(nDebut, nFin - nDebut);
        if (nProfondeur == 0 && clSymboles.contains(sSymbole))
            return true;
        if (sSymbole == u"(" || bMemeNom(sSymbole, u"CASE"))
            ++nProfondeur;
        else if (nProfondeur > 0 && (sSymbole == u")" || bMemeNom(sSymbole, u"END")))
            --nProfondeur;
    }
    return false;
}

bool bTypeEntreQuotes(eQBTYPES eType)
{
    const std::optional<CInfoType> clInfo = bGetInfoTypeRubrique(eType);
    return clInfo && (clInfo->bA(CInfoType::dwTexte | CInfoType::dwMemo) || eType == eQBTYPES::DateHeure);
}

// An expression whose type the analyser could not tell is given the type of a text.
bool bTypeDevine(CRubrique* pclRubrique, eQBTYPES eType)
{
    if (eType != eQBTYPES::MemoTexte)
        return false;
    const auto* pclCalcul = dynamic_cast<const CRubCalculeEx*>(pclGetExpression(pclRubrique));
    return pclCalcul && pclCalcul->stGetDetailResultat().dwAttribut != 0;
}

// The words that a bare name would be read as, in capitals: the keywords of the SQL in use, as the host's reader knows
// them, and those that the editor's reader takes for an operation or a value, or for a word that starts or joins a
// clause where a name could stand (an alias after FROM has no AS before it).
class CMotsReserves
{
public:
    // The set is read again when the host's reader changes.
    static const CMotsReserves& clGet()
    {
        thread_local CMotsReserves s_clMots;
        if (s_clMots.m_nVersion != nGetVersionComposantsSQL())
            s_clMots.Relit();
        return s_clMots;
    }

    // sNom is made of ASCII letters and underscores, the only characters of a keyword. Most names share their length,
    // first and last letters with no keyword, and are told apart on those alone: the few words that share them are
    // compared for the others.
    bool contains(TextView sNom) const
    {
        if (sNom.size() > m_nPlusLong)
            return false;
        const std::size_t nCase = nEntree(sNom);
        if ((m_tabFins[nCase] & nBit(sNom.back())) == 0)
            return false;
        // As SQL compares its keywords: ASCII letters without regard to case.
        const auto bMemeMot = [sNom](TextView sMot)
        { return std::ranges::equal(sNom, sMot, [](char16_t a, char16_t b) { return cMajuscule(a) == b; }); };
        return std::any_of(m_tabMots.begin() + m_tabDebuts[nCase], m_tabMots.begin() + m_tabDebuts[nCase + 1],
                           bMemeMot);
    }

private:
    static constexpr std::size_t nTailleTampon = 64;
    static constexpr std::size_t nSymboles = 27;  // the letters, then the underscore

    static char16_t cMajuscule(char16_t cLettre)
    {
        return cLettre >= u'a' && cLettre <= u'z' ? char16_t(cLettre - u'a' + u'A') : cLettre;
    }
    static constexpr std::array<std::uint8_t, 128> tabSymboles = []
    {
        std::array<std::uint8_t, 128> tabIndices{};
        tabIndices.fill(nSymboles - 1);
        for (std::uint8_t nLettre = 0; nLettre < 26; ++nLettre)
            tabIndices[u'A' + nLettre] = tabIndices[u'a' + nLettre] = nLettre;
        return tabIndices;
    }();
    static std::size_t nSymbole(char16_t cLettre)
    {
        return cLettre < tabSymboles.size() ? tabSymboles[cLettre] : nSymboles - 1;
    }
    static std::uint32_t nBit(char16_t cLettre) { return std::uint32_t{1} << nSymbole(cLettre); }
    // By length and first letter: a word of at least one letter, and at most nTailleTampon.
    static std::size_t nEntree(TextView sMot) { return (sMot.size() - 1) * nSymboles + nSymbole(sMot.front()); }

    // Only a reader of other words makes the set again.
    void Relit()
    {
        const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
        const std::span<const stMotSQL> tabTable =
            piAnalyseur ? piAnalyseur->tableDesMots() : std::span<const stMotSQL>();
        if (m_nVersion == 0 || tabTable.data() != m_tabTable.data() || tabTable.size() != m_tabTable.size())
            Lit(tabTable);
        m_tabTable = tabTable;
        m_nVersion = nGetVersionComposantsSQL();
    }

    void Lit(std::span<const stMotSQL> tabTable)
    {
        static constexpr std::array<TextView, 36> tabMotsEditeur = {
            u"AND",       u"AS",     u"CROSS",     u"CURRENT_DATE", u"CURRENT_TIME", u"CURRENT_TIMESTAMP",
            u"ELSE",      u"EXCEPT", u"FALSE",     u"FROM",         u"FULL",         u"HAVING",
            u"INDEXED",   u"INNER",  u"INTERSECT", u"JOIN",         u"LEFT",         u"LIMIT",
            u"NATURAL",   u"NOT",    u"NULL",      u"ON",           u"OR",           u"OUTER",
            u"RETURNING", u"RIGHT",  u"SELECT",    u"SET",          u"SYSDATE",      u"THEN",
            u"TRUE",      u"UNION",  u"USING",     u"VALUES",       u"WHEN",         u"WHERE"};
        std::vector<TextView> tabMots(tabMotsEditeur.begin(), tabMotsEditeur.end());
        for (const stMotSQL& stMot : tabTable)
            if ((stMot.nIndicateurs & stMotSQL::nMotCle) != 0)
                tabMots.push_back(stMot.sNom);
        // A word too long for the buffer of a name, or empty, could never be asked for.
        std::erase_if(tabMots, [](TextView sMot) { return sMot.empty() || sMot.size() > nTailleTampon; });
        std::ranges::sort(tabMots, {}, [](TextView sMot) { return nEntree(sMot); });

        m_nPlusLong = 0;
        m_tabFins.fill(0);
        m_tabDebuts.fill(0);
        for (const TextView sMot : tabMots)
        {
            m_nPlusLong = std::max(m_nPlusLong, sMot.size());
            m_tabFins[nEntree(sMot)] |= nBit(sMot.back());
            ++m_tabDebuts[nEntree(sMot) + 1];
        }
        for (std::size_t nCase = 1; nCase < m_tabDebuts.size(); ++nCase)
            m_tabDebuts[nCase] += m_tabDebuts[nCase - 1];
        m_tabMots = std::move(tabMots);
    }

    std::uint32_t m_nVersion = 0;          // that of the host's reader whose words these are
    std::span<const stMotSQL> m_tabTable;  // the host's words, which live as long as the host's reader
    std::vector<TextView> m_tabMots;       // in capitals, by length and first letter
    std::size_t m_nPlusLong = 0;
    std::array<std::uint32_t, nTailleTampon * nSymboles> m_tabFins{};  // the last letters of the words, as bits
    // Where the words of each length and first letter start in m_tabMots, and where the last ones end.
    std::array<std::uint32_t, nTailleTampon * nSymboles + 1> m_tabDebuts{};
};

// What each ASCII unit is to a bare name, as bits: a letter or underscore is only allowed, a digit is allowed but no
// letter, anything else is neither. A unit beyond ASCII is allowed, and no letter of a keyword.
constexpr std::uint8_t nPermise = 1;
constexpr std::uint8_t nPasLettre = 2;
constexpr std::array<std::uint8_t, 128> tabUnitesNom = []
{
    std::array<std::uint8_t, 128> tabUnites{};
    for (char16_t cUnite = u'0'; cUnite <= u'9'; ++cUnite)
        tabUnites[cUnite] = nPermise | nPasLettre;
    for (char16_t cUnite = u'A'; cUnite <= u'Z'; ++cUnite)
        tabUnites[cUnite] = tabUnites[cUnite - u'A' + u'a'] = nPermise;
    tabUnites[u'_'] = nPermise;
    return tabUnites;
}();

std::uint8_t nGenreUnite(char16_t cUnite)
{
    return cUnite < tabUnitesNom.size() ? tabUnitesNom[cUnite] : nPermise | nPasLettre;
}

// Letters, digits and underscores, not first a digit, and no keyword. Any character beyond ASCII is accepted, as it
// would be byte by byte in its UTF-8 form.
bool bPeutResterNu(TextView sNom)
{
    if (sNom.empty() || (sNom.front() >= u'0' && sNom.front() <= u'9'))
        return false;
    std::uint8_t nGenres = 0;
    for (const char16_t cUnite : sNom)
    {
        const std::uint8_t nGenre = nGenreUnite(cUnite);
        if ((nGenre & nPermise) == 0)
            return false;
        nGenres |= nGenre;
    }
    return (nGenres & nPasLettre) != 0 || !CMotsReserves::clGet().contains(sNom);
}

// Brackets hold any name but an empty one and one with "]", which ends them whatever follows: those go between
// double quotes, which a doubled quote does not end. Apart from the bare names, which most are.
[[gnu::noinline]] void AjouteNomEntreGuillemets(CTString& sSQL, TextView sNom)
{
    const bool bCrochets = !sNom.empty() && sNom.find(u']') == TextView::npos;
    sSQL.reserve(sSQL.size() + sNom.size() + 2);
    sSQL += bCrochets ? u'[' : u'"';
    for (const char16_t cUnite : sNom)
        sSQL.append(!bCrochets && cUnite == u'"' ? 2 : 1, cUnite);
    sSQL += bCrochets ? u']' : u'"';
}
}  // namespace

void AjouteNomSQL(CTString& sSQL, TextView sNom)
{
    if (bPeutResterNu(sNom))
        sSQL += sNom;
    else
        AjouteNomEntreGuillemets(sSQL, sNom);
}

CTString sNomSQL(TextView sNom)
{
    CTString sSQL;
    AjouteNomSQL(sSQL, sNom);
    return sSQL;
}

CTString sDoubleQuotes(TextView sTexte)
{
    return sDouble(sTexte, u'\'');
}

CTString sLitteralSQL(TextView sTexte)
{
    CTString sLitteral;
    AjouteLitteralSQL(sLitteral, sTexte);
    return sLitteral;
}

void AjouteDoubleQuotes(CTString& sSQL, TextView sTexte)
{
    AjouteDouble(sSQL, sTexte, u'\'');
}

void AjouteLitteralSQL(CTString& sSQL, TextView sTexte)
{
    sSQL.reserve(sSQL.size() + sTexte.size() + 2);
    sSQL += u'\'';
    AjouteDouble(sSQL, sTexte, u'\'');
    sSQL += u'\'';
}

std::size_t nFinZoneOpaque(TextView sSQL, std::size_t nDebut)
{
    for (const stZoneOpaque& stZone : tabZonesOpaques)
    {
        if (!sSQL.substr(nDebut).starts_with(stZone.sOuverture))
            continue;

        std::size_t nFin = nDebut + stZone.sOuverture.size();
        while ((nFin = sSQL.find(stZone.sFermeture, nFin)) != TextView::npos)
        {
            nFin += stZone.sFermeture.size();
            if (!stZone.bFermetureDoublable || !sSQL.substr(nFin).starts_with(stZone.sFermeture))
                return nFin;
            nFin += stZone.sFermeture.size();
        }
        return sSQL.size();
    }
    return nDebut;
}

CTString sFermeCommentaire(CTString sSQL)
{
    bool bEnCommentaire = false;
    for (std::size_t nPosition = 0; nPosition < sSQL.size();)
    {
        bEnCommentaire = TextView(sSQL).substr(nPosition).starts_with(sDebutCommentaire);
        nPosition = std::max(nFinZoneOpaque(sSQL, nPosition), nPosition + 1);
    }
    if (bEnCommentaire && !sSQL.ends_with(u'\n'))
        sSQL += u"\r\n";
    return sSQL;
}

// Bare, the limit or the sort of a part would be read as that of the whole union, or refused, and the parts of a part
// would mix with those around it.
CTString sIsolePartieUnion(const CTString& sSQL)
{
    static const CEnsembleNoms s_clClauses = {u"LIMIT", u"ORDER", u"UNION", u"INTERSECT", u"EXCEPT"};
    return bContientHorsParentheses(sSQL, s_clClauses) ? CTString(u'(' + sFermeCommentaire(sSQL) + u')') : sSQL;
}

CTString sIsoleCoteComparaison(const CTString& sSQL)
{
    static const CEnsembleNoms s_clOperateurs = {u"AND",  u"OR",      u"NOT", u"IS", u"IN",
                                                 u"LIKE", u"BETWEEN", u"=",   u"<",  u">"};
    return bContientHorsParentheses(sSQL, s_clOperateurs) ? CTString(u'(' + sSQL + u')') : sSQL;
}

bool bTexteNonNumerique(TextView sTexte)
{
    return sTexte.empty() || sTexte.find_first_not_of(u"0123456789.") != TextView::npos;
}

stRegleQuotes stGetRegleQuotes(CRequete* pclRequete, CRubrique* pclRubrique)
{
    return pclRubrique ? stGetRegleQuotes(piGetAnalyseRequete(pclRequete), pclRequete, pclRubrique) : stRegleQuotes();
}

stRegleQuotes stGetRegleQuotes(IGlobalAnalyse* piAnalyse, CRequete* pclRequete, CRubrique* pclRubrique)
{
    if (!pclRubrique)
        return {};
    if (!piAnalyse)
        return {.bEntreQuotes = true};

    const std::optional<stInfoTypeRubrique> stType = pclRubrique->bGetInfoType(piAnalyse, pclRequete);
    if (!stType || stType->eType == eQBTYPES::Inconnu)
        return {.bIndetermine = true};
    return {bTypeEntreQuotes(stType->eType), bTypeDevine(pclRubrique, stType->eType)};
}

bool bValeurEntreQuotes(CRequete* pclRequete, CRubrique* pclRubrique)
{
    return stGetRegleQuotes(pclRequete, pclRubrique).bEntreQuotes;
}
