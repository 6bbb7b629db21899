/*
 * Turns a database schema into a picture of boxes and links that can be drawn at many scales. The
 * tables to show are chosen first, each becomes a Box, the links between two shown tables become
 * edges, and layOutGraph places them all. SchemaPicture then keeps the placed boxes and lines and
 * paints those that meet the visible area. A table's index in the list of boxes ties the steps
 * together: edges, sizes and places all use it, so that order must not change on the way.
 */
#include "host/project/graph/schema_graph.h"

#include "host/catalog/schema.h"
#include "host/project/graph/layered_layout.h"

#include <array>
#include <deque>
#include <unordered_map>

namespace host
{
namespace
{

constexpr int titleHeight = 24;
constexpr int rowHeight = 17;
constexpr int padding = 9;
constexpr int keyWidth = 14;
constexpr int maxBoxWidth = 260;
// A table of 20 columns shows 16 rows and counts the other 4 in hiddenRows.
constexpr std::size_t maxRows = 16;
// Below these heights on the surface, texts cannot be read and are not drawn.
constexpr double smallestRow = 6;
// With a title of 24 and rows of 17, a box turns into a block below a scale of about 0.29, and
// shows its title without rows from there to about 0.35.
constexpr double smallestTitle = 7;

constexpr gui::Color ink = gui::Color::fromRgb(0x1F2D3D);
constexpr gui::Color lineColor = gui::Color::fromRgb(0x5C88B4);
// A view's box in warm tones, a table's in cold ones: its title band and its body.
constexpr gui::Color viewBand = gui::Color::fromRgb(0xC26A2B);
constexpr gui::Color tableBand = gui::Color::fromRgb(0x3D5A78);
constexpr gui::Color viewBody = gui::Color::fromRgb(0xFFF6EE);
constexpr gui::Color tableBody = gui::Color::fromRgb(0xF1F8FD);
constexpr int frameAlpha = 130;

// Box::size measures with these fonts and drawBox draws with them; both must use the same ones, or
// names no longer fit their boxes.
const gui::Font titleFont{.pixelSize = 12, .bold = true};
const gui::Font rowFont{.pixelSize = 11};

struct Row
{
    Text name;
    eGenreCle key = eGenreCle::Aucune;
    // Set by attach while the edges are built, so a column whose link leads to a table left out
    // stays unmarked.
    bool refers = false;
};

struct Box
{
    Text name;
    bool isView = false;
    std::vector<Row> rows = {};
    std::size_t hiddenRows = 0;
    gui::Rect place = {};

    // Three rows and none hidden give a height of 24 + 3 * 17 + 6 = 81. The width is capped, and a
    // longer name is cut with an ellipsis when drawn.
    gui::Size size() const
    {
        int width = gui::measureText(titleFont, name).width;
        for (const Row& row : rows)
            width = std::max(width, keyWidth + gui::measureText(rowFont, row.name).width);
        // Hidden rows take one line together, for the text that counts them.
        const int lines = static_cast<int>(rows.size()) + (hiddenRows > 0);
        return {std::min(width + 2 * padding + 4, maxBoxWidth), titleHeight + lines * rowHeight + 6};
    }

    // The middle of that column's row; that of the title when the row does not show.
    int attach(TextView column, bool refers)
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name == column)
            {
                // Added, not assigned: a column that refers to one table and is the key of another
                // link keeps its mark.
                rows[i].refers |= refers;
                // The third row gives 24 + 2 + 2 * 17 + 8 = 68. This must follow the spacing in
                // drawBox, or links miss their rows.
                return titleHeight + 2 + static_cast<int>(i) * rowHeight + rowHeight / 2;
            }
        return titleHeight / 2;
    }
};

struct Line
{
    std::vector<gui::Point> corners;
    gui::Rect bounds;
};

class SchemaPicture final : public IGrapheAnalyse
{
public:
    // The layout must hold one place for each box, in the same order, and each of its lines needs
    // at least two corners, since drawLink reads the second.
    SchemaPicture(std::vector<Box> boxes, const GraphLayout& layout, Text note)
        : m_size(layout.size), m_boxes(std::move(boxes)), m_note(std::move(note))
    {
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            m_boxes[i].place = layout.boxes[i];
        for (const std::vector<gui::Point>& corners : layout.lines)
        {
            gui::Rect bounds = gui::Rect::at(corners.front(), {});
            // The one-pixel square at each corner gives an area even to a line that runs straight
            // across or down.
            for (const gui::Point corner : corners)
                bounds = bounds.united(gui::Rect::between(corner, corner + gui::Point{1, 1}));
            // The arrow reaches 8 back from its tip and 4 to either side, so 9 and 5 cover it.
            m_lines.push_back({corners, bounds.inflated(9, 5)});  // with the arrow
        }
    }

    gui::Size taille() const override { return m_size; }
    Text remarque() const override { return m_note; }

    void dessine(gui::Painter& painter) const override
    {
        const gui::Rect shown = painter.visibleArea();
        // At a scale of 0.25 the hairline is 4 units, which is one pixel; at 1, the usual 1.4 is
        // wider and wins. The floor of 1e-3 avoids a division by zero.
        const double scale = painter.scaleFactor();
        // However small the picture, a line stays a pixel wide, and a box that no text can be read in is a block.
        const double hairline = 1 / std::max(scale, 1e-3);
        for (const Line& line : m_lines)
            if (line.bounds.intersects(shown))
                drawLink(painter, line.corners, std::max(1.4, hairline));
        // Boxes come after the links and so cover any line that passes beneath them.
        for (const Box& box : m_boxes)
            if (box.place.intersects(shown) && scale * titleHeight < smallestTitle)
                painter.fillRect(box.place, box.isView ? viewBand : tableBand);
            else if (box.place.intersects(shown))
                drawBox(painter, box, scale);
    }

private:
    static void drawBox(gui::Painter& painter, const Box& box, double scale)
    {
        constexpr gui::TextFormat oneLine{gui::Align::Start, gui::Align::Center, gui::Overflow::ElideEnd};
        constexpr int radius = 6;
        const gui::Color band = box.isView ? viewBand : tableBand;
        const gui::Rect title{box.place.left, box.place.top, box.place.right, box.place.top + titleHeight};

        painter.drawRoundedRect(box.place, radius, {band.withAlpha(frameAlpha)}, box.isView ? viewBody : tableBody);
        painter.drawRoundedRect(title, radius, gui::noPen, band);
        // Squares off the lower corners of the title band, so that it meets the body in a straight
        // edge.
        painter.fillRect({title.left, title.bottom - radius, title.right, title.bottom}, band);
        painter.drawText(title.inflated(-padding, 0), box.name, titleFont, gui::white, oneLine);
        if (scale * rowHeight < smallestRow)
            return;

        gui::Rect line = gui::Rect::at({box.place.left + padding + keyWidth, title.bottom + 2},
                                       {box.place.width() - 2 * padding - keyWidth, rowHeight});
        for (const Row& row : box.rows)
        {
            const gui::Rect mark = gui::Rect::at({box.place.left + padding, line.center().y - 3}, {7, 7});
            // A filled dot marks a primary key and a ring a column that refers to another; a
            // column that is both gets the dot.
            if (row.key == eGenreCle::Primaire)
                painter.drawEllipse(mark, gui::noPen, gui::Color::fromRgb(0xE09A1B));
            else if (row.refers)
                painter.drawEllipse(mark, {lineColor, 1.5});
            painter.drawText(line, row.name, rowFont, ink, oneLine);
            line = line.translated({0, rowHeight});
        }
        if (box.hiddenRows > 0)
            painter.drawText(line, os::format(u"… et %d autres", box.hiddenRows), rowFont, lineColor, oneLine);
    }

    // The arrow points at the key.
    static void drawLink(gui::Painter& painter, const std::vector<gui::Point>& line, double width)
    {
        painter.drawPolyline(line, {lineColor, width}, 5);
        const gui::Point tip = line.front();
        // The arrow's base lies on the side the line comes from. If the second corner is right of
        // the tip, the arrow points left; otherwise, also when both share the same x, it points
        // right.
        const int back = line[1].x > tip.x ? 8 : -8;
        painter.drawPolygon(std::array{tip, tip + gui::Point{back, -4}, tip + gui::Point{back, 4}}, gui::noPen,
                            lineColor);
    }

    gui::Size m_size;
    std::vector<Box> m_boxes;
    std::vector<Line> m_lines;
    Text m_note;
};

// A link from a table to itself gives that same table, and an end that the schema lacks gives
// null; the caller's `take` ignores both.
Table* otherEnd(Schema& schema, const stLiaison& link, const Table& table)
{
    Table* first = schema.findTable(link.stPremiere.sFichier);
    return first != &table ? first : schema.findTable(link.stSeconde.sFichier);
}

// All of them when they are few. Otherwise a walk along the links from the focus takes the nearest first, then
// goes on from the first tables not taken, until the limit.
std::vector<Table*> chooseTables(Schema& schema, std::span<const Text> focus, std::size_t limit)
{
    std::vector<Table*> chosen;
    std::deque<Table>& tables = schema.tables();
    if (tables.size() <= limit)
    {
        for (Table& table : tables)
            chosen.push_back(&table);
        return chosen;
    }

    std::unordered_map<const Table*, bool> taken;
    std::deque<Table*> waiting;
    const auto take = [&](Table* table)
    {
        // The limit is tested before the table is marked, and the exchange marks and tests in one
        // go, so a table enters once however many links lead to it.
        if (table && chosen.size() < limit && !std::exchange(taken[table], true))
        {
            chosen.push_back(table);
            waiting.push_back(table);
        }
    };
    const auto walk = [&]
    {
        // The front is popped only after its links are read, because the body still uses it. First
        // in, first out makes the walk go outwards by distance.
        for (; !waiting.empty() && chosen.size() < limit; waiting.pop_front())
            for (const stLiaison* link : schema.linksOf(waiting.front()->pszGetNom()))
                take(otherEnd(schema, *link, *waiting.front()));
    };
    for (const Text& name : focus)
        take(schema.findTable(name));
    walk();
    // Reaches the tables that no link joins to the focus. With four tables, a limit of 3, no focus
    // and a link from the first to the fourth, the choice is first, fourth, second.
    for (auto table = tables.begin(); table != tables.end() && chosen.size() < limit; ++table)
    {
        take(&*table);
        walk();
    }
    return chosen;
}

// In threes, as French writes numbers: "10 000".
Text grouped(std::size_t number)
{
    Text digits = os::format(u"%d", number);
    // Works from the right, so the positions still to come stay valid: 1234567 is cut at 4, then
    // at 1.
    for (std::size_t end = digits.size(); end > 3; end -= 3)
        digits.insert(end - 3, 1, u'\u202F');
    return digits;
}

Text noteOf(std::size_t shown, std::size_t all, bool hasFocus)
{
    if (shown == all)
        return {};
    return hasFocus
               ? os::format(u"%s tables et vues sur %s : celles que lit la requête et leurs voisines. Les autres sont "
                            u"omises.",
                            grouped(shown), grouped(all))
               : os::format(u"%s tables et vues sur %s. Les autres sont omises.", grouped(shown), grouped(all));
}

}  // namespace

PGrapheAnalyse drawSchemaGraph(Schema& schema, std::span<const Text> focus, std::size_t limit)
{
    const std::vector<Table*> chosen = chooseTables(schema, focus, limit);
    std::unordered_map<const Table*, std::size_t> numbers;
    std::vector<Box> boxes;
    for (Table* table : chosen)
    {
        numbers.emplace(table, boxes.size());
        Box& box = boxes.emplace_back(Box{Text(table->pszGetNom()), table->nGetTypeFichier() == eGenreFichier::Vue});
        for (const Column& column : table->columns())
            if (box.rows.size() < maxRows)
                box.rows.push_back({Text(column.pszGetNom()), column.eGetGenreCle()});
            else
                ++box.hiddenRows;
    }

    std::vector<GraphEdge> edges;
    for (const stLiaison& link : schema.links())
    {
        // An end missing from the schema is looked up as null, which is never in `numbers`, so its
        // link is dropped like one to a table left out.
        const auto key = numbers.find(schema.findTable(link.stPremiere.sFichier));
        const auto referrer = numbers.find(schema.findTable(link.stSeconde.sFichier));
        if (key != numbers.end() && referrer != numbers.end())
            edges.push_back({key->second, boxes[key->second].attach(link.stPremiere.sRubrique, false), referrer->second,
                             boxes[referrer->second].attach(link.stSeconde.sRubrique, true)});
    }

    std::vector<gui::Size> sizes;
    for (const Box& box : boxes)
        sizes.push_back(box.size());
    // Names that the schema does not know do not count, so the note speaks of the query only when
    // one of its tables was found.
    const bool hasFocus = std::ranges::any_of(focus, [&](const Text& name) { return schema.findTable(name); });
    Text note = noteOf(chosen.size(), schema.tables().size(), hasFocus);
    return std::make_shared<SchemaPicture>(std::move(boxes), layOutGraph(sizes, edges), std::move(note));
}

}  // namespace host
