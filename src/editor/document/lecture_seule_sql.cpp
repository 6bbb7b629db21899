#include "editor/document/lecture_seule_sql.h"

#include "lib/chaine.h"

namespace
{

constexpr TextView MOTS_DE_MODIFICATION[] = {u"UPDATE", u"INSERT", u"DELETE"};

// The first SELECT is not commented out, and no word that changes data comes before it, even in a comment.
bool bCommenceParUneLecture(const CTString& sSQL)
{
    const int nSelect = sSQL.nCherche(u"SELECT");
    if (nSelect < 0)
        return false;

    const CTString sAvant = sSQL.Left(nSelect);
    const int nDebutLigne = std::max(sAvant.nChercheCarInverse(u'\n'), sAvant.nChercheCarInverse(u'\r')) + 1;
    return sAvant.nCherche(u"--", nDebutLigne) < 0 &&
           std::ranges::none_of(MOTS_DE_MODIFICATION, [&](TextView sMot) { return sAvant.nCherche(sMot) >= 0; });
}

// The length of the comment or quoted text that the text starts with; 0 when it starts with neither.
std::size_t nLongueurIgnoree(TextView sSQL)
{
    static constexpr std::pair<TextView, TextView> BORNES[] = {{u"--", u"\n"}, {u"/*", u"*/"}, {u"'", u"'"},
                                                               {u"\"", u"\""}, {u"`", u"`"},   {u"[", u"]"}};
    for (const auto& [sOuvre, sFerme] : BORNES)
    {
        if (!sSQL.starts_with(sOuvre))
            continue;
        const std::size_t nFin = sSQL.find(sFerme, sOuvre.size());
        return nFin == TextView::npos ? sSQL.size() : nFin + sFerme.size();
    }
    return 0;
}

// The words of each statement, without its comments and quoted texts.
std::vector<CTStringArray> tabMotsDesInstructions(TextView sSQL)
{
    std::vector<CTStringArray> tabInstructions(1);
    while (!sSQL.empty())
    {
        std::size_t nLongueur = std::ranges::find_if_not(sSQL, os::isIdentifierPart) - sSQL.begin();
        if (nLongueur > 0)
            tabInstructions.back().push_back(sSQL.substr(0, nLongueur));
        else if (sSQL.front() == u';')
            tabInstructions.emplace_back();
        else
            nLongueur = nLongueurIgnoree(sSQL);
        sSQL.remove_prefix(std::max<std::size_t>(nLongueur, 1));
    }
    return tabInstructions;
}

bool bEstUneLecture(const CTStringArray& tabMots)
{
    if (tabMots.empty() || tabMots.front() == u"SELECT")
        return true;
    // WITH may also lead to a modification; INTO stands for both INSERT and REPLACE, which is a function too.
    return tabMots.front() == u"WITH" && !tabMots.contains(u"INTO") &&
           std::ranges::none_of(MOTS_DE_MODIFICATION, [&](TextView sMot) { return tabMots.contains(sMot); });
}

}  // namespace

bool bTexteEnLectureSeule(TextView sSQL)
{
    const CTString sMajuscules = os::toUpper(sSQL);
    return bCommenceParUneLecture(sMajuscules) &&
           std::ranges::all_of(tabMotsDesInstructions(sMajuscules), bEstUneLecture);
}
