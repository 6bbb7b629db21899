/*
 * Graphs of boxes and edges are laid out, and the geometry is checked rather than exact positions:
 * boxes stay apart, and lines have at most six points and cross no box. One test draws many small
 * random graphs, the other one long chain with two edges that span it. Boxes and lines come back
 * in the order of the input, so an index serves for both.
 */
#include "host/project/graph/layered_layout.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

TEST(LayeredLayout, KeepsBoxesApartAndLinesOutOfThemWhateverTheCycles)
{
    // The fixed seed gives the same graphs on each run, so a round number in a failure can be
    // replayed.
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round)
    {
        // At least one box is made, which keeps the modulo by boxes.size() below valid; edges may
        // be absent, repeated or lead back to their own box.
        std::vector<gui::Size> boxes(1 + random() % 20);
        for (gui::Size& box : boxes)
            box = {80 + int(random() % 100), 40 + int(random() % 200)};
        std::vector<host::GraphEdge> edges(random() % 25);
        for (host::GraphEdge& edge : edges)
            edge = {random() % boxes.size(), 12, random() % boxes.size(), 30};

        const host::GraphLayout layout = host::layOutGraph(boxes, edges);
        for (std::size_t i = 0; i < boxes.size(); ++i)
        {
            ASSERT_TRUE(gui::Rect::of(layout.size).contains(layout.boxes[i])) << round;
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_FALSE(layout.boxes[i].intersects(layout.boxes[j])) << round;
        }
        for (std::size_t i = 0; i < edges.size(); ++i)
        {
            const std::vector<gui::Point>& line = layout.lines[i];
            ASSERT_LE(line.size(), 6u) << round;
            ASSERT_EQ(line.front().y, layout.boxes[edges[i].from].top + 12) << round;
            ASSERT_EQ(line.back().y, layout.boxes[edges[i].to].top + 30) << round;
            // The box is shrunk by one on each side, so a line may touch its border but not enter
            // it.
            for (std::size_t k = 1; k < line.size(); ++k)
                for (const gui::Rect& box : layout.boxes)
                    ASSERT_FALSE(
                        gui::Rect::between(line[k - 1], line[k]).inflated(1, 1).intersects(box.inflated(-1, -1)))
                        << round;
        }
    }
}

// However many columns a line leaps over, it has a few corners: a chain of boxes costs what it holds.
TEST(LayeredLayout, ALineAcrossAChainHasAFewCorners)
{
    constexpr std::size_t length = 2000;
    const std::vector<gui::Size> boxes(length, {120, 60});
    std::vector<host::GraphEdge> edges;
    for (std::size_t i = 1; i < length; ++i)
        edges.push_back({i - 1, 20, i, 30});
    edges.push_back({0, 40, length - 1, 40});
    edges.push_back({length - 1, 10, 0, 10});

    const host::GraphLayout layout = host::layOutGraph(boxes, edges);
    for (const std::vector<gui::Point>& line : layout.lines)
        ASSERT_LE(line.size(), 6u);
    // The chain's 1999 edges take indices 0 to 1998, so these are the forward leap at 1999 and the
    // backward one at 2000.
    for (const std::vector<gui::Point>& line : {layout.lines[length - 1], layout.lines[length]})
    {
        for (std::size_t k = 1; k < line.size(); ++k)
            for (const gui::Rect& box : layout.boxes)
                ASSERT_FALSE(gui::Rect::between(line[k - 1], line[k]).intersects(box.inflated(-1, -1)));
    }
}

}  // namespace
