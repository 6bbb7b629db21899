#pragma once

#include "platform/gui/geometry.h"

#include <vector>

// Places the boxes of a directed graph in columns, each edge going from left to right where cycles allow it.
namespace host
{

// Each end is a box, and a height from the top of that box.
struct GraphEdge
{
    std::size_t from = 0;
    int fromOffset = 0;
    std::size_t to = 0;
    int toOffset = 0;
};

struct GraphLayout
{
    gui::Size size;
    std::vector<gui::Rect> boxes;
    // For each edge, its corners from its first box to its second: at most six, however far apart the boxes are.
    // No line goes through a box.
    std::vector<std::vector<gui::Point>> lines;
};

// Boxes without any edge are packed under the others.
GraphLayout layOutGraph(const std::vector<gui::Size>& boxes, const std::vector<GraphEdge>& edges);

}  // namespace host
