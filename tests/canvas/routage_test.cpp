/*
 * Checks the routes computed between two attachment points around a set of boxes. The helpers
 * attach a line to the middle of a box's bottom or top, and the tests examine the points returned:
 * exact ones for simple layouts, general rules for random or awkward ones.
 */
#include "canvas/routage.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

using Route = std::vector<gui::Point>;

stAttache bottomOf(const gui::Rect& box)
{
    return {{box.center().x, box.bottom}, eZone::Bas};
}

stAttache topOf(const gui::Rect& box)
{
    return {{box.center().x, box.top}, eZone::Haut};
}

TEST(Routage, GoesStraightDownOrTurnsJustBeforeItsEnd)
{
    // The second box is straight below the start, so two points are enough. The third is off to
    // the side: the line turns at y = 185, 15 above its end at 200.
    const std::vector<gui::Rect> boxes{{0, 0, 100, 50}, {0, 200, 100, 250}, {300, 200, 400, 250}};
    EXPECT_EQ(tabCalculeRoute(bottomOf(boxes[0]), topOf(boxes[1]), boxes), (Route{{50, 50}, {50, 200}}));
    EXPECT_EQ(tabCalculeRoute(bottomOf(boxes[0]), topOf(boxes[2]), boxes),
              (Route{{50, 50}, {50, 185}, {350, 185}, {350, 200}}));
}

TEST(Routage, CrossesNoBoxWhereverTheBoxesStand)
{
    // The fixed seed gives the same boxes on each run, so a round number in a failure can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round)
    {
        std::vector<gui::Rect> boxes;
        while (boxes.size() < 12)
        {
            const gui::Rect box =
                gui::Rect::at({int(random() % 900), int(random() % 700)}, {60 + int(random() % 120), 50});
            // The margin of 20 keeps a corridor between the boxes, so that a way round them
            // exists.
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&](const gui::Rect& other) { return other.inflated(20, 20).intersects(box); }))
                boxes.push_back(box);
        }

        const Route route = tabCalculeRoute(bottomOf(boxes[0]), topOf(boxes[1]), boxes);
        ASSERT_EQ(route.front(), bottomOf(boxes[0]).pt);
        ASSERT_EQ(route.back(), topOf(boxes[1]).pt);
        for (std::size_t i = 1; i < route.size(); ++i)
        {
            ASSERT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y) << "round " << round;
            // The segment is widened to have an area and the box shrunk by as much, so a line may
            // run along an edge or leave from it, but not enter.
            for (const gui::Rect& box : boxes)
                ASSERT_FALSE(gui::Rect::between(route[i], route[i - 1]).inflated(1, 1).intersects(box.inflated(-1, -1)))
                    << "round " << round;
        }
    }
}

// A tall box reaches the line from far above it, past many short boxes whose tops are nearer.
TEST(Routage, GoesRoundATallBoxWhoseTopIsFarAbove)
{
    std::vector<gui::Rect> boxes{{0, 900, 100, 950}, {300, 1200, 400, 1250}, {150, 100, 250, 1300}};
    // Thirteen boxes with tops from 150 to 870, each nearer to the line than the tall box's top at
    // 100.
    for (int y = 150; y < 900; y += 60)
        boxes.push_back(gui::Rect::at({1000, y}, {100, 50}));

    const Route route = tabCalculeRoute(bottomOf(boxes[0]), topOf(boxes[1]), boxes);
    ASSERT_EQ(route.back(), topOf(boxes[1]).pt);
    for (std::size_t i = 1; i < route.size(); ++i)
        EXPECT_FALSE(gui::Rect::between(route[i], route[i - 1]).inflated(1, 1).intersects(boxes[2])) << "segment " << i;
}

TEST(Routage, StillJoinsItsEndsWhenTheBoxesLeaveNoWay)
{
    // The four last rectangles close a ring around the first, and the end lies outside it.
    // Crossing a wall is then unavoidable, so just the two ends are checked.
    const std::vector<gui::Rect> walls{
        {0, 0, 100, 50}, {-60, 100, 160, 120}, {-60, -40, -40, 120}, {140, -40, 160, 120}, {-60, -40, 160, -20}};
    const Route route = tabCalculeRoute(bottomOf(walls[0]), {{400, 400}, eZone::Haut}, walls);
    EXPECT_EQ(route.front(), (gui::Point{50, 50}));
    EXPECT_EQ(route.back(), (gui::Point{400, 400}));
}

}  // namespace
