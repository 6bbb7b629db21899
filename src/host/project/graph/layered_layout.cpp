#include "host/project/graph/layered_layout.h"

#include <cmath>
#include <optional>

namespace host
{
namespace
{

constexpr int margin = 24;
constexpr int boxGap = 24;
constexpr int lineGap = 10;
constexpr int channelStep = 7;
constexpr int channelMargin = 20;
constexpr int sweeps = 12;

// A box, or the place where a line crosses a column.
struct Node
{
    gui::Size size;
    int column = 0;
    int top = 0;
    std::vector<std::size_t> steps = {};  // those that touch it
};

// The part of an edge that lies between two neighbouring columns.
struct Step
{
    GraphEdge ends;
    int channel = 0;
};

class Layout
{
public:
    Layout(const std::vector<gui::Size>& boxes, const std::vector<GraphEdge>& edges)
        : m_boxCount(boxes.size()), m_edges(edges)
    {
        for (const gui::Size size : boxes)
            m_nodes.push_back({size});
    }

    GraphLayout run()
    {
        assignColumns();
        cutIntoSteps();
        for (int sweep = 0; sweep < sweeps; ++sweep)
            for (std::size_t i = 0; i < m_columns.size(); ++i)
                arrange(m_columns[sweep % 2 ? m_columns.size() - 1 - i : i]);
        moveToTop();
        placeColumns();

        GraphLayout result;
        for (std::size_t box = 0; box < m_boxCount; ++box)
            result.boxes.push_back(isLinked(box) ? rectOf(box) : gui::Rect{});
        for (std::size_t edge = 0; edge < m_edges.size(); ++edge)
            result.lines.push_back(lineOf(edge));
        packLoneBoxes(result);
        return result;
    }

private:
    bool isLinked(std::size_t box) const { return !m_neighbours[box].empty(); }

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
        m_neighbours.resize(m_boxCount);
        for (std::size_t edge = 0; edge < m_edges.size(); ++edge)
            for (const std::size_t box : {m_edges[edge].from, m_edges[edge].to})
                m_neighbours[box].push_back(edge);

        std::vector<bool> seen(m_boxCount);
        std::vector<std::size_t> finished;
        for (std::size_t box = 0; box < m_boxCount; ++box)
            visit(box, seen, finished);
        std::vector<std::size_t> rank(m_boxCount);
        for (std::size_t i = 0; i < m_boxCount; ++i)
            rank[finished[i]] = m_boxCount - i;

        const auto forEachLater = [&](std::size_t box, auto&& action)
        {
            for (const std::size_t edge : m_neighbours[box])
                if (const std::size_t other = m_edges[edge].from + m_edges[edge].to - box; rank[other] > rank[box])
                    action(m_nodes[other].column);
        };
        for (auto box = finished.rbegin(); box != finished.rend(); ++box)
            forEachLater(*box, [&](int& column) { column = std::max(column, m_nodes[*box].column + 1); });
        // Each box then closes up on the nearest of those that follow it, which keeps lines short.
        for (const std::size_t box : finished)
        {
            std::optional<int> nearest;
            forEachLater(box, [&](int column) { nearest = std::min(nearest.value_or(column), column); });
            m_nodes[box].column = nearest ? *nearest - 1 : m_nodes[box].column;
        }
    }

    void enter(std::size_t node)
    {
        const auto column = static_cast<std::size_t>(m_nodes[node].column);
        m_columns.resize(std::max(m_columns.size(), column + 1));
        m_columns[column].push_back(node);
    }

    void addStep(std::size_t edge, const GraphEdge& ends)
    {
        m_stepsOfEdge[edge].push_back(m_steps.size());
        if (ends.from != ends.to)
            for (const std::size_t node : {ends.from, ends.to})
                m_nodes[node].steps.push_back(m_steps.size());
        m_steps.push_back({ends});
    }

    bool goesBack(const GraphEdge& edge) const { return m_nodes[edge.from].column > m_nodes[edge.to].column; }

    void cutIntoSteps()
    {
        for (std::size_t box = 0; box < m_boxCount; ++box)
            if (isLinked(box))
                enter(box);

        m_stepsOfEdge.resize(m_edges.size());
        for (std::size_t edge = 0; edge < m_edges.size(); ++edge)
        {
            const GraphEdge& given = m_edges[edge];
            GraphEdge rest =
                goesBack(given) ? GraphEdge{given.to, given.toOffset, given.from, given.fromOffset} : given;
            while (m_nodes[rest.from].column + 1 < m_nodes[rest.to].column)
            {
                const std::size_t crossing = m_nodes.size();
                m_nodes.push_back({{}, m_nodes[rest.from].column + 1});
                enter(crossing);
                addStep(edge, {rest.from, rest.fromOffset, crossing, 0});
                rest.from = crossing;
                rest.fromOffset = 0;
            }
            addStep(edge, rest);
        }
    }

    int startOf(const Step& step) const { return m_nodes[step.ends.from].top + step.ends.fromOffset; }
    int endOf(const Step& step) const { return m_nodes[step.ends.to].top + step.ends.toOffset; }

    // Where the node's lines would be, on average, level.
    int wantedTop(std::size_t node) const
    {
        const Node& self = m_nodes[node];
        int pull = 0;
        for (const std::size_t step : self.steps)
            pull += (endOf(m_steps[step]) - startOf(m_steps[step])) * (m_steps[step].ends.from == node ? 1 : -1);
        return self.top + (self.steps.empty() ? 0 : pull / static_cast<int>(self.steps.size()));
    }

    // Sorts the column by where its nodes want to be. Those that would overlap are stacked, and move as one.
    void arrange(std::vector<std::size_t>& column)
    {
        for (const std::size_t node : column)
            m_nodes[node].top = wantedTop(node);
        const auto middle = [this](std::size_t node) { return m_nodes[node].top + m_nodes[node].size.height / 2; };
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
        for (const std::size_t node : column)
        {
            const int room = (node < m_boxCount ? boxGap : lineGap) / 2;
            stacks.push_back({m_nodes[node].top - stacked - room, 1});
            m_nodes[node].top = stacked + room;
            stacked += m_nodes[node].size.height + 2 * room;
            for (; stacks.size() > 1 && stacks[stacks.size() - 2].shift() > stacks.back().shift(); stacks.pop_back())
            {
                stacks[stacks.size() - 2].shiftSum += stacks.back().shiftSum;
                stacks[stacks.size() - 2].count += stacks.back().count;
            }
        }

        auto node = column.begin();
        for (const Stack& stack : stacks)
            for (int i = 0; i < stack.count; ++i)
                m_nodes[*node++].top += stack.shift();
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

    // After each column comes a gap, in which the lines that leave one row share a vertical channel of their own.
    void placeColumns()
    {
        std::vector<std::vector<Step*>> gaps(m_columns.size());
        for (Step& step : m_steps)
            gaps[m_nodes[step.ends.from].column].push_back(&step);

        int x = margin;
        for (std::size_t column = 0; column < m_columns.size(); ++column)
        {
            int width = 0;
            for (const std::size_t node : m_columns[column])
                width = std::max(width, m_nodes[node].size.width);
            m_spans.emplace_back(x, width);

            x += width + channelMargin;
            std::stable_sort(gaps[column].begin(), gaps[column].end(),
                             [this](const Step* a, const Step* b) { return startOf(*a) > startOf(*b); });
            const Step* previous = nullptr;
            for (Step* step : gaps[column])
            {
                x += previous && startOf(*previous) != startOf(*step) ? channelStep : 0;
                step->channel = x;
                previous = step;
            }
            x += channelMargin + channelStep;
        }
    }

    gui::Rect rectOf(std::size_t node) const
    {
        const auto [left, width] = m_spans[m_nodes[node].column];
        return gui::Rect::at({left, m_nodes[node].top}, {width, m_nodes[node].size.height});
    }

    std::vector<gui::Point> lineOf(std::size_t edge) const
    {
        const Step& first = m_steps[m_stepsOfEdge[edge].front()];
        const Step& last = m_steps[m_stepsOfEdge[edge].back()];
        std::vector<gui::Point> line{{rectOf(first.ends.from).right, startOf(first)}};
        for (const std::size_t index : m_stepsOfEdge[edge])
            if (const Step& step = m_steps[index]; startOf(step) != endOf(step) || step.ends.from == step.ends.to)
                line.insert(line.end(), {{step.channel, startOf(step)}, {step.channel, endOf(step)}});

        const gui::Rect arrival = rectOf(last.ends.to);
        line.push_back({last.ends.from == last.ends.to ? arrival.right : arrival.left, endOf(last)});
        if (goesBack(m_edges[edge]))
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
        const int right = std::max(used.right, static_cast<int>(std::sqrt(m_boxCount) + 1) * usualBoxSide);
        gui::Point corner{margin, used.bottom + (used.isEmpty() ? margin : 2 * boxGap)};
        for (std::size_t box = 0; box < m_boxCount; ++box)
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

    std::size_t m_boxCount;
    const std::vector<GraphEdge>& m_edges;
    std::vector<std::vector<std::size_t>> m_neighbours;  // the edges of each box
    std::vector<Node> m_nodes;                           // the boxes, then the crossings
    std::vector<std::vector<std::size_t>> m_columns;
    std::vector<std::pair<int, int>> m_spans;  // left and width of each column
    std::vector<Step> m_steps;
    std::vector<std::vector<std::size_t>> m_stepsOfEdge;
};

}  // namespace

GraphLayout layOutGraph(const std::vector<gui::Size>& boxes, const std::vector<GraphEdge>& edges)
{
    return Layout(boxes, edges).run();
}

}  // namespace host
