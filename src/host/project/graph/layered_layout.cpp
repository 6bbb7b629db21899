#include "host/project/graph/layered_layout.h"

#include <cmath>
#include <optional>
#include <queue>

namespace host
{
namespace
{

constexpr int margin = 24;
constexpr int boxGap = 24;
constexpr int channelStep = 7;
constexpr int channelMargin = 20;
constexpr int laneStep = 7;
constexpr int sweeps = 12;

struct Node
{
    gui::Size size;
    int column = 0;
    int top = 0;
};

// An edge with its ends put so that it runs from left to right, or back into its own box. One that leaps over
// columns climbs to a lane of its own above every box, so that no line needs a point for each column it crosses.
struct Run
{
    GraphEdge ends;
    bool reversed = false;
    int leaving = 0;   // its channel in the gap after its first box
    int arriving = 0;  // that in the gap before its last box, for a run that leaps
    int lane = 0;
};

class Layout
{
public:
    Layout(const std::vector<gui::Size>& boxes, const std::vector<GraphEdge>& edges) : m_edges(edges)
    {
        for (const gui::Size size : boxes)
            m_nodes.push_back({size});
    }

    GraphLayout run()
    {
        assignColumns();
        fillColumns();
        for (int sweep = 0; sweep < sweeps; ++sweep)
            for (std::size_t i = 0; i < m_columns.size(); ++i)
                arrange(m_columns[sweep % 2 ? m_columns.size() - 1 - i : i]);
        moveToTop();
        assignLanes();
        placeColumns();

        GraphLayout result;
        for (std::size_t box = 0; box < m_nodes.size(); ++box)
            result.boxes.push_back(isLinked(box) ? rectOf(box) : gui::Rect{});
        for (const Run& run : m_runs)
            result.lines.push_back(lineOf(run));
        packLoneBoxes(result);
        return result;
    }

private:
    bool isLinked(std::size_t box) const { return !m_neighbours[box].empty(); }
    bool leaps(const Run& run) const { return m_nodes[run.ends.to].column - m_nodes[run.ends.from].column > 1; }

    // A walk that ignores the edges which close a cycle puts each box after all those that lead to it.
    void visit(std::size_t box, std::vector<bool>& seen, std::vector<std::size_t>& finished) const
    {
        if (seen[box])
            return;
        seen[box] = true;
        for (const std::size_t edge : m_neighbours[box])
            if (m_edges[edge].from == box)
                visit(m_edges[edge].to, seen, finished);
        finished.push_back(box);
    }

    void assignColumns()
    {
        const std::size_t count = m_nodes.size();
        m_neighbours.resize(count);
        for (std::size_t edge = 0; edge < m_edges.size(); ++edge)
            for (const std::size_t box : {m_edges[edge].from, m_edges[edge].to})
                m_neighbours[box].push_back(edge);

        std::vector<bool> seen(count);
        std::vector<std::size_t> finished;
        for (std::size_t box = 0; box < count; ++box)
            visit(box, seen, finished);
        std::vector<std::size_t> rank(count);
        for (std::size_t i = 0; i < count; ++i)
            rank[finished[i]] = count - i;

        const auto forEachLater = [&](std::size_t box, auto&& action)
        {
            for (const std::size_t edge : m_neighbours[box])
                if (const std::size_t other = m_edges[edge].from + m_edges[edge].to - box; rank[other] > rank[box])
                    action(m_nodes[other].column);
        };
        for (auto box = finished.rbegin(); box != finished.rend(); ++box)
            forEachLater(*box, [&](int& column) { column = std::max(column, m_nodes[*box].column + 1); });
        // Each box then closes up on the nearest of those that follow it, which keeps lines short. Two boxes
        // that an edge joins are never in the same column.
        for (const std::size_t box : finished)
        {
            std::optional<int> nearest;
            forEachLater(box, [&](int column) { nearest = std::min(nearest.value_or(column), column); });
            m_nodes[box].column = nearest ? *nearest - 1 : m_nodes[box].column;
        }
    }

    void fillColumns()
    {
        for (std::size_t box = 0; box < m_nodes.size(); ++box)
            if (isLinked(box))
            {
                const auto column = static_cast<std::size_t>(m_nodes[box].column);
                m_columns.resize(std::max(m_columns.size(), column + 1));
                m_columns[column].push_back(box);
            }
        for (const GraphEdge& edge : m_edges)
        {
            const bool back = m_nodes[edge.from].column > m_nodes[edge.to].column;
            m_runs.push_back({back ? GraphEdge{edge.to, edge.toOffset, edge.from, edge.fromOffset} : edge, back});
        }
    }

    int startOf(const Run& run) const { return m_nodes[run.ends.from].top + run.ends.fromOffset; }
    int endOf(const Run& run) const { return m_nodes[run.ends.to].top + run.ends.toOffset; }

    // Where the box's lines would be, on average, level.
    int wantedTop(std::size_t box) const
    {
        int pull = 0;
        int count = 0;
        for (const std::size_t edge : m_neighbours[box])
            if (const GraphEdge& ends = m_edges[edge]; ends.from != ends.to)
            {
                const int from = m_nodes[ends.from].top + ends.fromOffset;
                const int to = m_nodes[ends.to].top + ends.toOffset;
                pull += ends.from == box ? to - from : from - to;
                ++count;
            }
        return m_nodes[box].top + (count == 0 ? 0 : pull / count);
    }

    // Sorts the column by where its boxes want to be. Those that would overlap are stacked, and move as one.
    void arrange(std::vector<std::size_t>& column)
    {
        for (const std::size_t box : column)
            m_nodes[box].top = wantedTop(box);
        const auto middle = [this](std::size_t box) { return m_nodes[box].top + m_nodes[box].size.height / 2; };
        std::stable_sort(column.begin(), column.end(),
                         [&](std::size_t a, std::size_t b) { return middle(a) < middle(b); });

        struct Stack
        {
            int shiftSum;
            int count;
            int shift() const { return shiftSum / count; }
        };
        std::vector<Stack> stacks;
        int stacked = 0;
        constexpr int room = boxGap / 2;
        for (const std::size_t box : column)
        {
            stacks.push_back({m_nodes[box].top - stacked - room, 1});
            m_nodes[box].top = stacked + room;
            stacked += m_nodes[box].size.height + 2 * room;
            for (; stacks.size() > 1 && stacks[stacks.size() - 2].shift() > stacks.back().shift(); stacks.pop_back())
            {
                stacks[stacks.size() - 2].shiftSum += stacks.back().shiftSum;
                stacks[stacks.size() - 2].count += stacks.back().count;
            }
        }

        auto box = column.begin();
        for (const Stack& stack : stacks)
            for (int i = 0; i < stack.count; ++i)
                m_nodes[*box++].top += stack.shift();
    }

    void moveToTop()
    {
        std::optional<int> highest;
        for (const std::vector<std::size_t>& column : m_columns)
            if (!column.empty())
                highest = std::min(highest.value_or(m_nodes[column.front()].top), m_nodes[column.front()].top);
        for (Node& node : m_nodes)
            node.top += margin - highest.value_or(0);
    }

    // Runs whose leaps share no gap share a lane. The boxes then go down below the lanes.
    void assignLanes()
    {
        std::vector<Run*> leaping;
        for (Run& run : m_runs)
            if (leaps(run))
                leaping.push_back(&run);
        std::ranges::stable_sort(leaping, {}, [this](const Run* run) { return m_nodes[run->ends.from].column; });

        using Free = std::pair<int, int>;  // the last gap that a lane crosses, and its number
        std::priority_queue<Free, std::vector<Free>, std::greater<>> lanes;
        int laneCount = 0;
        for (Run* run : leaping)
        {
            const int first = m_nodes[run->ends.from].column;
            const int last = m_nodes[run->ends.to].column - 1;
            if (!lanes.empty() && lanes.top().first < first)
            {
                run->lane = lanes.top().second;
                lanes.pop();
            }
            else
                run->lane = laneCount++;
            lanes.push({last, run->lane});
        }

        m_lanesTop = margin;
        if (laneCount > 0)
            for (Node& node : m_nodes)
                node.top += laneCount * laneStep + channelMargin;
    }

    // After each column comes a gap: the runs that leave one row of it share a vertical channel, and each run that
    // comes down from its lane into the next column has one of its own.
    void placeColumns()
    {
        std::vector<std::vector<Run*>> leaving(m_columns.size());
        std::vector<std::vector<Run*>> arriving(m_columns.size());
        for (Run& run : m_runs)
        {
            leaving[m_nodes[run.ends.from].column].push_back(&run);
            if (leaps(run))
                arriving[m_nodes[run.ends.to].column - 1].push_back(&run);
        }

        int x = margin;
        for (std::size_t column = 0; column < m_columns.size(); ++column)
        {
            int width = 0;
            for (const std::size_t box : m_columns[column])
                width = std::max(width, m_nodes[box].size.width);
            m_spans.emplace_back(x, width);

            x += width + channelMargin;
            std::ranges::stable_sort(leaving[column], std::greater<>(),
                                     [this](const Run* run) { return startOf(*run); });
            const Run* previous = nullptr;
            for (Run* run : leaving[column])
            {
                x += previous && startOf(*previous) != startOf(*run) ? channelStep : 0;
                run->leaving = x;
                previous = run;
            }
            for (Run* run : arriving[column])
                run->arriving = x += channelStep;
            x += channelMargin + channelStep;
        }
    }

    gui::Rect rectOf(std::size_t box) const
    {
        const auto [left, width] = m_spans[m_nodes[box].column];
        return gui::Rect::at({left, m_nodes[box].top}, {width, m_nodes[box].size.height});
    }

    std::vector<gui::Point> lineOf(const Run& run) const
    {
        const int start = startOf(run);
        const int end = endOf(run);
        const gui::Rect arrival = rectOf(run.ends.to);
        std::vector<gui::Point> line{{rectOf(run.ends.from).right, start}};
        if (leaps(run))
        {
            const int lane = m_lanesTop + run.lane * laneStep;
            line.insert(line.end(),
                        {{run.leaving, start}, {run.leaving, lane}, {run.arriving, lane}, {run.arriving, end}});
        }
        else if (start != end || run.ends.from == run.ends.to)
            line.insert(line.end(), {{run.leaving, start}, {run.leaving, end}});
        line.push_back({run.ends.from == run.ends.to ? arrival.right : arrival.left, end});
        if (run.reversed)
            std::reverse(line.begin(), line.end());
        return line;
    }

    void packLoneBoxes(GraphLayout& result) const
    {
        gui::Rect used;
        for (const gui::Rect& box : result.boxes)
            used = used.united(box);
        for (const std::vector<gui::Point>& line : result.lines)
            for (const gui::Point corner : line)
                used = used.united(gui::Rect::at(corner, {1, 1}));

        constexpr int usualBoxSide = 200;
        const int right = std::max(used.right, static_cast<int>(std::sqrt(m_nodes.size()) + 1) * usualBoxSide);
        gui::Point corner{margin, used.bottom + (used.isEmpty() ? margin : 2 * boxGap)};
        for (std::size_t box = 0; box < m_nodes.size(); ++box)
        {
            if (isLinked(box))
                continue;
            if (corner.x > margin && corner.x + m_nodes[box].size.width > right)
                corner = {margin, used.bottom + boxGap};
            result.boxes[box] = gui::Rect::at(corner, m_nodes[box].size);
            used = used.united(result.boxes[box]);
            corner.x = result.boxes[box].right + boxGap;
        }
        result.size = {used.right + margin, used.bottom + margin};
    }

    const std::vector<GraphEdge>& m_edges;
    std::vector<Node> m_nodes;
    std::vector<std::vector<std::size_t>> m_neighbours;  // the edges of each box
    std::vector<std::vector<std::size_t>> m_columns;
    std::vector<std::pair<int, int>> m_spans;  // left and width of each column
    std::vector<Run> m_runs;                   // one for each edge, in the same order
    int m_lanesTop = 0;
};

}  // namespace

GraphLayout layOutGraph(const std::vector<gui::Size>& boxes, const std::vector<GraphEdge>& edges)
{
    return Layout(boxes, edges).run();
}

}  // namespace host
