// Comparing two shapes of a schema.

#include "host/project/sync/schema_shape.h"

#include "host/sql/syntax/names.h"

namespace host
{

namespace
{

using Changes = std::vector<stChangementAnalyse>;
using Kind = stChangementAnalyse::eGenre;
using Member = SchemaShape::Member;
using Table = SchemaShape::Table;

// Names are matched by sameName, not by plain equality. The pointer leads into the vector, which
// must outlive it unchanged.
template <class Named>
const Named* findByName(const std::vector<Named>& all, TextView name)
{
    const auto found = std::ranges::find_if(all, [name](const Named& each) { return sameName(each.name, name); });
    return found == all.end() ? nullptr : &*found;
}

// The elements of all whose name is not in others, in their original order. The pointers lead into
// all, and successorOf relies on this to compare addresses.
template <class Named>
std::vector<const Named*> missingFrom(const std::vector<Named>& others, const std::vector<Named>& all)
{
    NameMap<bool> known;
    for (const Named& other : others)
        known[other.name] = true;
    std::vector<const Named*> missing;
    for (const Named& each : all)
        if (!known.contains(each.name))
            missing.push_back(&each);
    return missing;
}

// The candidate with the highest likeness; null when none is above 0, or when two are as good.
template <class Named, class Likeness>
const Named* clearBest(const std::vector<const Named*>& candidates, const Likeness& likeness)
{
    const Named* best = nullptr;
    int highest = 0;
    for (const Named* candidate : candidates)
    {
        const int score = likeness(*candidate);
        // A tie at the top clears the winner but keeps the score to beat: after 2 and 2 there is
        // no best, a 1 changes nothing, and a 3 wins. As highest starts at 0, a score of 0 never
        // wins.
        if (score >= highest)
            best = score > highest ? candidate : nullptr;
        highest = std::max(highest, score);
    }
    return best;
}

// The newcomer that is the best for this one, and for which this one is the best.
template <class Named, class Likeness>
const Named* successorOf(const Named& former, const std::vector<const Named*>& gone,
                         const std::vector<const Named*>& came, const Likeness& likeness)
{
    // Asking both ways keeps one newcomer from succeeding two elements: if two dropped columns
    // suit it equally, the second search ties, and neither is called renamed.
    const Named* successor = clearBest(came, [&](const Named& newcomer) { return likeness(former, newcomer); });
    const bool mutual =
        successor && clearBest(gone, [&](const Named& rival) { return likeness(rival, *successor); }) == &former;
    return mutual ? successor : nullptr;
}

// Columns of the same types in the same order, or mostly the same columns.
int likenessOfTables(const Table& before, const Table& after)
{
    const auto isKept = [&after](const Member& column) { return findByName(after.columns, column.name) != nullptr; };
    const auto kept = std::ranges::count_if(before.columns, isKept);
    const bool sameTypes = std::ranges::equal(before.columns, after.columns, {}, &Member::shape, &Member::shape);
    // Strictly more than half of the larger table: 3 columns kept out of 4 pass, as 6 > 4, but 2
    // out of 4 do not.
    const bool mostlyKept = 2 * kept > std::max(std::ssize(before.columns), std::ssize(after.columns));
    // Kept names weigh double and identical types add 1. Three kept columns out of 4 give 6, or 7
    // with the same types; a table whose columns were all renamed but kept their types still gets
    // 1, enough to be a candidate.
    return sameTypes || mostlyKept ? 2 * static_cast<int>(kept) + sameTypes : 0;
}

// Where a column stands among those that both tables have: after how many of them, and how far into the gap.
struct Place
{
    int gap = 0;
    int rank = 0;
    int gapSize = 0;
};

// The column must be an element of table.columns itself, since it is recognised by its address,
// and must be absent from the other table. With A, X, Y, B here and A, B there, Y has gap 1 (after
// A), rank 1 (after X) and gapSize 2 (X and Y).
Place placeOf(const Member& column, const Table& table, const Table& other)
{
    Place place;
    bool passed = false;
    for (const Member& each : table.columns)
    {
        if (!findByName(other.columns, each.name))
        {
            passed = passed || &each == &column;
            place.rank += !passed;
            ++place.gapSize;
        }
        else if (passed)
            break;
        else
            place = {place.gap + 1};
    }
    // The loop stops at the first shared column after the one sought, so gapSize covers the whole
    // gap, including what follows the column.
    return place;
}

Text qualified(const Table& table, const Member& member)
{
    return table.name + u'.' + member.name;
}

void compareColumns(const Table& before, const Table& after, Changes& changes)
{
    // A renamed column stays where it was. Its rank in the gap only tells something when no neighbour was dropped.
    const auto likeness = [&](const Member& former, const Member& newcomer)
    {
        const Place was = placeOf(former, before, after);
        const Place is = placeOf(newcomer, after, before);
        // A different type, or a place between other neighbours, rules a renaming out.
        if (former.shape != newcomer.shape || was.gap != is.gap)
            return 0;
        // When A, X, Y, B becomes A, N, B with equal types, the gap has shrunk from 2 to 1, so X
        // and Y both score 1 and tie: both are reported as dropped. When it becomes A, N, P, B,
        // equal ranks score 2 and pair X with N and Y with P.
        return was.rank == is.rank && was.gapSize <= is.gapSize ? 2 : 1;
    };
    const std::vector<const Member*> gone = missingFrom(after.columns, before.columns);
    const std::vector<const Member*> came = missingFrom(before.columns, after.columns);
    // Only losses are reported: a newcomer that succeeds no column adds no change.
    for (const Member* column : gone)
    {
        if (const Member* successor = successorOf(*column, gone, came, likeness))
            changes.push_back({Kind::SuppressionOuRenommage, qualified(before, *column), qualified(after, *successor)});
        else
            changes.push_back({Kind::Suppression, qualified(before, *column)});
    }
}

void compareFullTextIndexes(const Table& before, const Table& after, Changes& changes)
{
    // A renamed index is recognised only by an identical list of columns.
    const auto likeness = [](const Member& former, const Member& newcomer)
    { return int{former.shape == newcomer.shape}; };
    const std::vector<const Member*> gone = missingFrom(after.fullTextIndexes, before.fullTextIndexes);
    const std::vector<const Member*> came = missingFrom(before.fullTextIndexes, after.fullTextIndexes);
    for (const Member& index : before.fullTextIndexes)
    {
        // An index that kept its name is never taken for a renamed one. It is reported if its
        // columns changed, as is one that vanished without a successor.
        const Member* same = findByName(after.fullTextIndexes, index.name);
        if (const Member* successor = same ? nullptr : successorOf(index, gone, came, likeness))
            changes.push_back({Kind::SuppressionOuRenommage, qualified(before, index), qualified(after, *successor)});
        else if (!same || same->shape != index.shape)
            changes.push_back({Kind::IndexFullText, qualified(before, index)});
    }
}

}  // namespace

Changes changesBetween(const SchemaShape& before, const SchemaShape& after)
{
    NameMap<const Table*> current;
    for (const Table& table : after.tables)
        current[table.name] = &table;
    const std::vector<const Table*> gone = missingFrom(after.tables, before.tables);
    const std::vector<const Table*> came = missingFrom(before.tables, after.tables);

    Changes changes;
    for (const Table& table : before.tables)
    {
        const auto same = current.find(table.name);
        // The same name settles it; likeness is only tried for a table whose name is gone.
        const Table* now = same != current.end() ? same->second : successorOf(table, gone, came, likenessOfTables);
        if (!now)
            changes.push_back({Kind::Suppression, table.name});
        else if (same == current.end())
            changes.push_back({Kind::SuppressionOuRenommage, table.name, now->name});

        // A dropped table gives a single entry, without its columns. A renamed one is also
        // searched for inner changes, each side under its own table name, such as clients.nom
        // becoming customers.name.
        if (now && *now != table)
        {
            compareColumns(table, *now, changes);
            compareFullTextIndexes(table, *now, changes);
        }
    }
    return changes;
}

}  // namespace host
