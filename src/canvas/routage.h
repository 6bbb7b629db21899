#pragma once

#include "platform/gui/geometry.h"

#include <span>
#include <vector>

// A side of a box. The values are those of the eight handles, numbered clockwise from the top left corner.
enum class eZone
{
    Aucune = 0,
    Haut = 2,
    Droite = 4,
    Bas = 6,
    Gauche = 8
};

// Where a line touches a box; it leaves at a right angle to that side.
struct stAttache
{
    gui::Point pt;
    eZone eCote = eZone::Aucune;
};

// The boxes that lines go round, in the order of their tops: a line looks only at those that can reach it.
class CObstacles
{
public:
    explicit CObstacles(std::vector<gui::Rect> tabBoites);

    std::span<const gui::Rect> tabTous() const { return m_tabBoites; }
    // Those that reach into the rectangle.
    std::vector<gui::Rect> tabDans(const gui::Rect& rZone) const;

private:
    std::vector<gui::Rect> m_tabBoites;
    int m_nHauteurMax = 0;
};

// The corners of a line made of horizontal and vertical segments that goes through none of the boxes.
// Lines that end at the same place share their last segments, so that they read as one flow.
// When the boxes leave no way, the line goes through them rather than disappear.
std::vector<gui::Point> tabCalculeRoute(stAttache stDepart, stAttache stArrivee, const CObstacles& clBoites);
std::vector<gui::Point> tabCalculeRoute(stAttache stDepart, stAttache stArrivee, std::span<const gui::Rect> tabBoites);
