/*
 * Derives possible index keys from the way a statement uses its tables. The text is parsed and
 * resolved first, because the walk relies on the sources and aliases that names then carry.
 * UseFinder gathers columns per table by role, TableUse::keys combines them into column lists, and
 * addCandidateKeys drops those that are empty, already served or already proposed. The uses point
 * into the statement, which must stay alive until they have been read.
 */
#include "host/sql/optimiser/candidates.h"

#include "host/sql/meaning/resolver.h"
#include "host/sql/syntax/parse.h"
#include "host/sql/syntax/walk.h"
#include "lib/tableau.h"

namespace host::sql
{
namespace
{

using Columns = CTTableau<Text>;

// A union that keeps the order of first appearance: {a, b} + {b, c} gives {a, b, c}.
Columns operator+(Columns first, const Columns& second)
{
    for (const Text& column : second)
        first.bAjouteUnique(column);
    return first;
}

// What a statement asks of one table of a FROM clause.
struct TableUse
{
    const Source* source;
    Columns equalities = {};
    Columns joins = {};
    Columns ranges = {};
    Columns alternatives = {};         // tested under an OR
    std::vector<Columns> orders = {};  // of sorts and of groups

    // A key serves equalities first, and then one range or one order.
    std::vector<Columns> keys() const
    {
        // With equality a, join j and range r, the starts are {a}, {j, a} and {j, a} again; the
        // ranges add {a, r} and {j, a, r}, and the single columns {j} and {r}. Repeats, and empty
        // lists when there is no equality, are left for addCandidateKeys to drop.
        std::vector<Columns> starts{equalities, joins + equalities};
        for (const Text& join : joins)
            starts.push_back(Columns{join} + equalities);

        std::vector<Columns> found = starts;
        for (const Columns& start : starts)
        {
            for (const Text& range : ranges)
                found.push_back(start + Columns{range});
            for (const Columns& order : orders)
                found.push_back(start + order);
        }
        // Each branch of an OR is searched on its own.
        for (const Text& column : equalities + joins + ranges + alternatives)
            found.push_back({column});
        return found;
    }
};

// Null unless the value is a plain column of a table that can take a key.
const Expr* tableColumn(const Expr& value)
{
    const Expr& inner = withoutParentheses(value);
    if (inner.kind != ExprKind::Name)
        return nullptr;
    // A result alias stands for its expression, so ORDER BY on the alias of a plain column still
    // leads to that column.
    if (inner.alias && inner.alias->value)
        return tableColumn(*inner.alias->value);
    // Requiring a file here is what lets nameOf and addCandidateKeys dereference source->file
    // without a test.
    const bool isOfTable = inner.isItem && inner.source && inner.source->file &&
                           inner.source->file->nGetTypeFichier() == eGenreFichier::Normal;
    return isOfTable ? &inner : nullptr;
}

Text nameOf(const Expr& column)
{
    // Taking the table's own spelling matters because hasKeyStartingWith compares names with those
    // of the existing keys.
    const TRef<IRubriqueGenerique> item = column.source->file->piGetRubrique(column.text);
    return item ? Text(item->pszGetNom()) : column.text;
}

class UseFinder : public Walker
{
public:
    using Walker::walk;

    const std::vector<TableUse>& uses() const { return m_uses; }

    void walk(const Query& query) override
    {
        Walker::walk(query);
        for (const Select& part : query.parts)
            noteOrder(part.groups, part);
        // With several parts, the order applies to their combined rows, which no single table's
        // key can deliver.
        if (query.parts.size() == 1)
            noteOrder(query.order, query.parts.front());
    }

    void walk(const Expr& node) override
    {
        // The flag covers everything below an OR, including an AND inside it, and is put back
        // afterwards so that conditions beside the OR keep their normal role.
        const bool wasUnderOr = std::exchange(m_isUnderOr, m_isUnderOr || node.kind == ExprKind::Or);
        Walker::walk(node);
        m_isUnderOr = wasUnderOr;
        // NOT IN, NOT BETWEEN or IS NOT NULL picks no narrow stretch of a key. The operands have
        // been walked already, so uses inside them still count.
        if (node.negated)
            return;
        if (node.kind == ExprKind::Comparison && node.text != u"<>")
        {
            // Each side is tried as the column: a.x = b.y notes a join for both tables, and 5 <
            // a.x a range for a.
            noteComparison(node, *node.operands[0], *node.operands[1]);
            noteComparison(node, *node.operands[1], *node.operands[0]);
        }
        else if (node.kind == ExprKind::In || node.kind == ExprKind::IsNull)
            note(*node.operands.front(), &TableUse::equalities);
        else if (node.kind == ExprKind::Between)
            note(*node.operands.front(), &TableUse::ranges);
    }

private:
    TableUse& useOf(const Source* source)
    {
        const auto found =
            std::find_if(m_uses.begin(), m_uses.end(), [source](const TableUse& use) { return use.source == source; });
        // Uses are told apart by source, so a table joined to itself has two. The reference lasts
        // only until the next call, as adding a use may move the others.
        return found != m_uses.end() ? *found : m_uses.emplace_back(TableUse{source});
    }

    void note(const Expr& value, Columns TableUse::*role)
    {
        if (const Expr* column = tableColumn(value))
            (useOf(column->source).*(m_isUnderOr ? &TableUse::alternatives : role)).bAjouteUnique(nameOf(*column));
    }

    void noteComparison(const Expr& comparison, const Expr& side, const Expr& otherSide)
    {
        if (comparison.text != u"=")
            return note(side, &TableUse::ranges);
        // Any name on the other side makes it a join, even within an expression: a.x = b.y + 1 is
        // one, whereas a.x = 5 is an equality.
        const bool isJoin = holds(otherSide, [](const Expr& part) { return part.kind == ExprKind::Name; });
        note(side, isJoin ? &TableUse::joins : &TableUse::equalities);
    }

    // A key gives an order only when all of it is on one table.
    template <class Key>
    void noteOrder(const ShortList<Key>& keys, const Select& part)
    {
        const std::vector<const Expr*> results = resultValues(part);
        const Source* source = nullptr;
        Columns order;
        for (const Key& key : keys)
        {
            // Position 0 is the first result; a position outside the results falls back on the
            // key's own expression.
            const bool isResult = key.position >= 0 && key.position < std::ssize(results);
            const Expr* column = tableColumn(isResult ? *results[key.position] : *key.value);
            if (!column || (source && column->source != source))
                return;
            source = column->source;
            order.bAjouteUnique(nameOf(*column));
        }
        if (source)
            useOf(source).orders.push_back(order);
    }

    std::vector<TableUse> m_uses;
    bool m_isUnderOr = false;
};

}  // namespace

bool hasKeyStartingWith(const IFichierGenerique& file, std::span<const Text> items)
{
    const auto startsSo = [items](const stCle& key) {
        // An existing key (a, b, c) covers (a, b) but neither (b) nor (b, a). The size test comes
        // first because std::equal reads as many items from the key as it is given.
        return key.tabRubriques.size() >= items.size() &&
               std::equal(items.begin(), items.end(), key.tabRubriques.begin());
    };
    return std::any_of(file.tabCles().begin(), file.tabCles().end(), startsSo);
}

void addCandidateKeys(TextView text, IAnalyse& analysis, std::vector<stCleProposee>& candidates)
{
    Statement statement;
    try
    {
        statement = parseStatement(text);
        Resolver(text, analysis, Resolver::Unknown::IsLeftToSqlite).resolve(statement);
    }
    catch (const Error&)
    {
        // Nothing has been added yet, so the caller's list stays as it was.
        return;
    }

    UseFinder finder;
    finder.walk(statement);
    for (const TableUse& use : finder.uses())
    {
        const IFichierGenerique& table = *use.source->file;
        for (const Columns& columns : use.keys())
        {
            const stCleProposee key{Text(table.pszGetNom()), columns};
            // The list may already hold keys from earlier statements, so the search for a
            // duplicate covers those too.
            if (!columns.empty() && !hasKeyStartingWith(table, columns) &&
                std::find(candidates.begin(), candidates.end(), key) == candidates.end())
                candidates.push_back(key);
        }
    }
}

}  // namespace host::sql
