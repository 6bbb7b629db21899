#include "host/project/graph/schema_graph.h"

#include "contract/analyse.h"
#include "host/project/graph/layered_layout.h"

#include <array>
#include <map>

namespace host
{
namespace
{

constexpr int titleHeight = 24;
constexpr int rowHeight = 17;
constexpr int padding = 9;
constexpr int keyWidth = 14;
constexpr int maxBoxWidth = 260;
constexpr std::size_t maxRows = 16;

constexpr gui::Color ink = gui::Color::fromRgb(0x1F2D3D);
constexpr gui::Color lineColor = gui::Color::fromRgb(0x5C88B4);

const gui::Font titleFont{.pixelSize = 12, .bold = true};
const gui::Font rowFont{.pixelSize = 11};

struct Row
{
    Text name;
    eGenreCle key = eGenreCle::Aucune;
    bool refers = false;
};

struct Table
{
    Text name;
    bool isView = false;
    std::vector<Row> rows = {};

    int shownRows() const { return static_cast<int>(std::min(rows.size(), maxRows)); }

    gui::Size size() const
    {
        int width = gui::measureText(titleFont, name).width;
        for (int i = 0; i < shownRows(); ++i)
            width = std::max(width, keyWidth + gui::measureText(rowFont, rows[i].name).width);
        return {std::min(width + 2 * padding + 4, maxBoxWidth),
                titleHeight + (shownRows() + (rows.size() > maxRows)) * rowHeight + 6};
    }

    // The middle of that column's row; that of the title when the row does not show.
    int attach(TextView column, bool refers)
    {
        for (int i = 0; i < shownRows(); ++i)
            if (rows[i].name == column)
            {
                rows[i].refers |= refers;
                return titleHeight + 2 + i * rowHeight + rowHeight / 2;
            }
        return titleHeight / 2;
    }
};

std::vector<Table> readTables(IAnalyse& analysis)
{
    std::vector<Table> tables;
    for (int i = 0; i < analysis.nGetNbFichier(); ++i)
    {
        const TRef<IFichierGenerique> file = analysis.piGetFichier(i);
        if (!file || !file->bEstUtilisable())
            continue;
        Table& table =
            tables.emplace_back(Table{Text(file->pszGetNom()), file->nGetTypeFichier() == eGenreFichier::Vue});
        for (int j = 0; j < file->nGetNbRubrique(); ++j)
        {
            const TRef<IRubriqueGenerique> item = file->piGetRubriqueIndice(j);
            table.rows.push_back({Text(item->pszGetNom()), item->eGetGenreCle()});
        }
    }
    return tables;
}

std::vector<GraphEdge> readLinks(const IAnalyse& analysis, std::vector<Table>& tables)
{
    std::map<TextView, std::size_t> numbers;
    for (const Table& table : tables)
        numbers.emplace(table.name, numbers.size());

    std::vector<GraphEdge> edges;
    for (int i = 0; i < analysis.nGetNbLiaisons(); ++i)
    {
        const stLiaison& link = *analysis.pclGetLiaison(i);
        const auto key = numbers.find(link.stPremiere.sFichier);
        const auto referrer = numbers.find(link.stSeconde.sFichier);
        if (key != numbers.end() && referrer != numbers.end())
            edges.push_back({key->second, tables[key->second].attach(link.stPremiere.sRubrique, false),
                             referrer->second, tables[referrer->second].attach(link.stSeconde.sRubrique, true)});
    }
    return edges;
}

void drawTable(gui::Painter& painter, const Table& table, const gui::Rect& box)
{
    constexpr gui::TextFormat oneLine{gui::Align::Start, gui::Align::Center, gui::Overflow::ElideEnd};
    constexpr int radius = 6;
    const gui::Color band = gui::Color::fromRgb(table.isView ? 0xC26A2B : 0x3D5A78);
    const gui::Rect title{box.left, box.top, box.right, box.top + titleHeight};

    painter.drawRoundedRect(box, radius, {band.withAlpha(130)},
                            gui::Color::fromRgb(table.isView ? 0xFFF6EE : 0xF1F8FD));
    painter.drawRoundedRect(title, radius, gui::noPen, band);
    painter.fillRect({title.left, title.bottom - radius, title.right, title.bottom}, band);
    painter.drawText(title.inflated(-padding, 0), table.name, titleFont, gui::white, oneLine);

    gui::Rect line = gui::Rect::at({box.left + padding + keyWidth, title.bottom + 2},
                                   {box.width() - 2 * padding - keyWidth, rowHeight});
    for (int i = 0; i < table.shownRows(); ++i, line = line.translated({0, rowHeight}))
    {
        const Row& row = table.rows[i];
        const gui::Rect mark = gui::Rect::at({box.left + padding, line.center().y - 3}, {7, 7});
        if (row.key == eGenreCle::Primaire)
            painter.drawEllipse(mark, gui::noPen, gui::Color::fromRgb(0xE09A1B));
        else if (row.refers)
            painter.drawEllipse(mark, {lineColor, 1.5});
        painter.drawText(line, row.name, rowFont, ink, oneLine);
    }
    if (table.rows.size() > maxRows)
        painter.drawText(line, os::format(u"… et %d autres", table.rows.size() - maxRows), rowFont, lineColor, oneLine);
}

// The arrow points at the key.
void drawLink(gui::Painter& painter, const std::vector<gui::Point>& line)
{
    painter.drawPolyline(line, {lineColor, 1.4}, 5);
    const gui::Point tip = line.front();
    const int back = line[1].x > tip.x ? 8 : -8;
    painter.drawPolygon(std::array{tip, tip + gui::Point{back, -4}, tip + gui::Point{back, 4}}, gui::noPen, lineColor);
}

}  // namespace

gui::VectorPicture drawSchemaGraph(IAnalyse& analysis)
{
    std::vector<Table> tables = readTables(analysis);
    const std::vector<GraphEdge> links = readLinks(analysis, tables);
    std::vector<gui::Size> sizes;
    for (const Table& table : tables)
        sizes.push_back(table.size());

    const GraphLayout layout = layOutGraph(sizes, links);
    return gui::VectorPicture::record(layout.size,
                                      [&](gui::Painter& painter)
                                      {
                                          for (const std::vector<gui::Point>& line : layout.lines)
                                              drawLink(painter, line);
                                          for (std::size_t i = 0; i < tables.size(); ++i)
                                              drawTable(painter, tables[i], layout.boxes[i]);
                                      });
}

}  // namespace host
