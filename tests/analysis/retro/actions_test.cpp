/*
 * Checks the findings that a rebuild of a typed query reports: which of them block it, which offer
 * a choice, and how their texts are composed. The first test runs through every code, the second
 * looks at single texts, and the last at a list of findings, which blocks as soon as one of its
 * members does.
 */
#include "analysis/retro/actions.h"

#include <gmock/gmock.h>

namespace
{

using enum eActionRA;

TEST(ActionsRA, OnlyWhatChangesNothingOrOffersAChoiceLetsTheRebuildGoOn)
{
    // A name that the user gave a column is part of the query's meaning: it is kept or the rebuild is refused.
    const std::set<eActionRA> tabSansBlocage{CountExpression, AucunNomLogique, RubriqueOuAliasWhere,
                                             RubriqueOuAliasHaving};
    // The loop goes one past IndexFullTextInconnu: a code without a name must behave like the
    // ordinary blocking ones, with no option.
    for (int nCode = 0; nCode <= static_cast<int>(IndexFullTextInconnu) + 1; ++nCode)
    {
        SCOPED_TRACE(nCode);
        const auto eCode = static_cast<eActionRA>(nCode);
        const bool bChoix = eCode == RubriqueOuAliasWhere || eCode == RubriqueOuAliasHaving;
        CActionRA clAction(eCode, u"a = 1", u"a", 0);
        EXPECT_EQ(clAction.bEstBloquante(), !tabSansBlocage.contains(eCode));
        EXPECT_EQ(clAction.nGetNbOption(), bChoix ? 2 : 0);
        // Choosing an option does not change whether the finding blocks, even for a code that
        // offers none.
        clAction.SetOption(eOptionRA::UtiliserRubrique);
        EXPECT_EQ(clAction.bEstBloquante(), !tabSansBlocage.contains(eCode));
        EXPECT_EQ(clAction.GetTexteOption(eOptionRA::UtiliserRubrique, CActionRA::eLongueur::Courte),
                  bChoix ? u"Utiliser la rubrique" : u"Aucune action à effectuer");
        // Only a finding that stops the rebuild asks the user to change the SQL.
        const std::string sDetail =
            os::toUtf8(clAction.GetTexteOption(eOptionRA::UtiliserRubrique, CActionRA::eLongueur::Longue));
        EXPECT_EQ(sDetail.find("modifier directement le code SQL") != std::string::npos, clAction.bEstBloquante());
    }
}

TEST(ActionsRA, SayWhatTheyBearOn)
{
    const CActionRA clPourcentage(LimitePourcentage, u"50", {}, 0);
    EXPECT_EQ(clPourcentage.GetTexteAction(CActionRA::eLongueur::Courte), u"Limiter le nombre d'enregistrements à 50%");
    const CActionRA clAlias(RubriqueOuAliasWhere, u"Client.Nom = 'a'", u"n", 0);
    // The alias comes from the second text and the clause from the first.
    EXPECT_EQ(clAlias.GetTexteOption(eOptionRA::UtiliserAlias, CActionRA::eLongueur::Longue),
              u"Utiliser la rubrique alias <n> dans la clause <Client.Nom = 'a'>.");
    EXPECT_THAT(
        os::toUtf8(
            CActionRA(OperateurNot, {}, {}, 0).GetTexteOption(eOptionRA::UtiliserAlias, CActionRA::eLongueur::Longue)),
        testing::StartsWith("Aucune action automatique ne peut être effectuée.\n"));
}

TEST(ActionsRA, AListFindsTheFirstOfACodeAndKey)
{
    CActionRAListe clListe;
    EXPECT_FALSE(clListe.bContientActionBloquante());
    clListe.AjouteAction(RubriqueOuAliasWhere, u"premiere", {}, 1);
    // Same code and same key as the line before: both are kept, and the search gives the first.
    clListe.AjouteAction(RubriqueOuAliasWhere, u"seconde", {}, 1);
    clListe.AjouteAction(AucunNomLogique);
    EXPECT_FALSE(clListe.bContientActionBloquante());
    EXPECT_EQ(clListe.pclSelectionneCode(RubriqueOuAliasWhere, 1)->sGetTexte1(), u"premiere");
    EXPECT_FALSE(clListe.pclSelectionneCode(RubriqueOuAliasWhere, 0));
    // The list holds three findings, at 0 to 2, so index 3 gives null instead of failing.
    EXPECT_FALSE(clListe.pclGetAction(3));

    clListe.AjouteAction(OuSurJointure);
    EXPECT_TRUE(clListe.bContientActionBloquante());
}

}  // namespace
