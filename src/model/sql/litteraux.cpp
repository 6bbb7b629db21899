#include "model/sql/litteraux.h"

#include "contract/composants_sql.h"
#include "lib/table_hachage.h"
#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_resultat.h"
#include "model/services.h"

#include <algorithm>
#include <array>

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

CTString sDouble(TextView sTexte, char16_t cDouble)
{
    CTString sResultat;
    for (const char16_t cUnite : sTexte)
        sResultat.append(cUnite == cDouble ? 2 : 1, cUnite);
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
    const auto* pclCalcul = dynamic_cast<const CRubCalculeEx*>(pclGetExpression(pclRubrique));
    return eType == eQBTYPES::MemoTexte && pclCalcul && pclCalcul->stGetDetailResultat().dwAttribut != 0;
}

// A keyword of the SQL in use, as the host's reader knows them: the database's own and the editor's.
bool bMotCleDuSQL(TextView sMajuscules)
{
    const ISqlAnalyse* piAnalyseur = piGetAnalyseurSQL();
    if (!piAnalyseur)
        return false;
    const std::span<const stMotSQL> tabMots = piAnalyseur->tableDesMots();
    const auto itMot =
        std::ranges::lower_bound(tabMots, sMajuscules, {}, [](const stMotSQL& stMot) { return TextView(stMot.sNom); });
    return itMot != tabMots.end() && itMot->sNom == sMajuscules && (itMot->nIndicateurs & stMotSQL::nMotCle) != 0;
}

// Bare, the name would be read as a keyword: one of the SQL in use, or one that the editor's reader takes for an
// operation or a value, or for a word that starts or joins a clause, where a name could stand (an alias after FROM
// has no AS before it).
bool bSeLitCommeUnMotCle(TextView sNom)
{
    static constexpr std::array<TextView, 36> tabMots = {
        u"AND",       u"AS",     u"CROSS",     u"CURRENT_DATE", u"CURRENT_TIME", u"CURRENT_TIMESTAMP",
        u"ELSE",      u"EXCEPT", u"FALSE",     u"FROM",         u"FULL",         u"HAVING",
        u"INDEXED",   u"INNER",  u"INTERSECT", u"JOIN",         u"LEFT",         u"LIMIT",
        u"NATURAL",   u"NOT",    u"NULL",      u"ON",           u"OR",           u"OUTER",
        u"RETURNING", u"RIGHT",  u"SELECT",    u"SET",          u"SYSDATE",      u"THEN",
        u"TRUE",      u"UNION",  u"USING",     u"VALUES",       u"WHEN",         u"WHERE"};
    static_assert(std::ranges::is_sorted(tabMots));
    // No keyword is longer than CURRENT_TIMESTAMP.
    constexpr std::size_t nPlusLongMot = 17;
    // Every keyword is made of letters and underscores.
    const auto bLettreDeMotCle = [](char16_t cLettre)
    { return (cLettre >= u'A' && cLettre <= u'Z') || (cLettre >= u'a' && cLettre <= u'z') || cLettre == u'_'; };
    if (sNom.size() > nPlusLongMot || !std::ranges::all_of(sNom, bLettreDeMotCle))
        return false;

    // As SQL compares its keywords: ASCII letters without regard to case, and no other character.
    std::array<char16_t, nPlusLongMot> tabMajuscules{};
    std::ranges::transform(sNom, tabMajuscules.begin(),
                           [](char16_t cLettre)
                           { return cLettre >= u'a' && cLettre <= u'z' ? char16_t(cLettre - u'a' + u'A') : cLettre; });
    const TextView sMajuscules(tabMajuscules.data(), sNom.size());
    return std::ranges::binary_search(tabMots, sMajuscules) || bMotCleDuSQL(sMajuscules);
}
}  // namespace

CTString sNomSQL(TextView sNom)
{
    return bIdentificateurValide(sNom) && sNom.find_first_of(u"%#") == TextView::npos && !bSeLitCommeUnMotCle(sNom)
               ? CTString(sNom)
               : CTString(u'[' + sDouble(sNom, u']') + u']');
}

CTString sDoubleQuotes(TextView sTexte)
{
    return sDouble(sTexte, u'\'');
}

CTString sLitteralSQL(TextView sTexte)
{
    return u'\'' + sDoubleQuotes(sTexte) + u'\'';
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
    if (!pclRubrique)
        return {};

    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(pclRequete);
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
