/*
 * Checks the ribbon object, which a host drives by event name, menu name and toolbar number. The
 * grid tests send an event by name and read the effect back from the application's command state,
 * so they cover the path through the active query; the menu and toolbar tests need no open query.
 */
#include "canvas/plan.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/host/ruban.h"
#include "platform/docview/application.h"
#include "platform/gui/menu.h"

namespace
{

class Ruban : public test::DiagramFixture
{
protected:
    bool gridShown()
    {
        return docview::Application::instance().commandState(clGPlan::ID_GRILLE).checked.value_or(false);
    }

    CVoletsRubanCtxReq ribbon;
};

TEST_F(Ruban, TheGridEventTogglesTheGridOfTheActiveQuery)
{
    open(test::clientsQuery);
    ASSERT_FALSE(gridShown());
    EXPECT_TRUE(ribbon.bExecuteEvenement(u"tqreq_ongrillevisible"));
    EXPECT_TRUE(gridShown());
    EXPECT_TRUE(ribbon.bExecuteEvenement(u"TQREQ_OnGrilleVisible"));
    EXPECT_FALSE(gridShown());

    // The start of a known event name is not enough: the whole name must match, whatever its case.
    EXPECT_FALSE(ribbon.bExecuteEvenement(u"TQREQ_OnGrille"));
    EXPECT_FALSE(gridShown());
}

TEST_F(Ruban, WithoutAQueryTheGridEventChangesNothing)
{
    EXPECT_TRUE(ribbon.bExecuteEvenement(u"TQREQ_OnGrilleVisible"));
}

TEST_F(Ruban, ANamedMenuIsCopiedWhereTheHostAsks)
{
    gui::Menu target;
    EXPECT_EQ(ribbon.nCopiePopup(target, u"fusion_code", -1), 0);
    EXPECT_TRUE(target.items.empty());

    target.items = {gui::Menu{.command = 1}, gui::Menu{.command = 2}};
    EXPECT_EQ(ribbon.nCopiePopup(target, u"FUSION_CODE", -1), 1);
    // After the copy at -1 the items are 1, 2, 32832; this one goes in at index 1 and gives 1,
    // 33528, 2, 32832.
    EXPECT_EQ(ribbon.nCopiePopup(target, u"FUSION_EXPORTER", 1), 1);
    ASSERT_EQ(target.items.size(), 4u);
    EXPECT_EQ(target.items[1].command, 33528);
    EXPECT_EQ(target.items[3].command, 32832);
    EXPECT_EQ(target.items[3].text, u"Code &SQL");
}

TEST_F(Ruban, ItStandsForTheQueryToolbarOnly)
{
    EXPECT_EQ(ribbon.sGetNom(), u"TQREQ_RubanEditeur");
    EXPECT_TRUE(ribbon.bRemplaceBarre(16001));
    EXPECT_FALSE(ribbon.bRemplaceBarre(16000));
}

}  // namespace
