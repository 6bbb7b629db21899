#include "host/sql/optimiser/optimiser.h"

#include "host/sql/optimiser/candidates.h"
#include "host/sql/sqlite/quoting.h"
#include "host/sql/substitution.h"
#include "host/sql/syntax/lexer.h"
#include "host/sql/translation/translate.h"
#include "host/sql/translation/write.h"

#include <algorithm>
#include <optional>

namespace host
{
namespace
{

// The plan does not depend on the values; this one passes for a number, a text or a date.
constexpr TextView anyValue = u"20000101";

// Reading a whole table, once or to index it on the fly, costs more than any number of sorts.
constexpr int scanCost = 100;
constexpr int sortCost = 1;

// The caption goes into a comment, which SQLite keeps with the index's definition: whoever reads the schema later
// learns why the index is there.
Text createIndexStatement(TextView name, const stCleProposee& key, TextView caption = {})
{
    Text statement = os::format(u"CREATE INDEX %s ON %s (%s)", quoteName(name), quoteName(key.sFichier),
                                sql::joined(key.tabRubriques, u", ", quoteName));
    if (!caption.empty())
    {
        Text comment(caption);
        for (std::size_t end = comment.find(u"*/"); end != Text::npos; end = comment.find(u"*/", end))
            comment.insert(end + 1, u" ");
        statement += u" /* " + comment + u" */";
    }
    return statement;
}

// What cannot be copied, such as the table of a module that is not here, only fails the queries that use it.
Database emptyCopyOf(TextView path)
{
    Database source(path, Database::Access::ReadOnly);
    Database copy = Database::inMemory();
    Cursor definitions = source.prepare(u"SELECT sql FROM sqlite_schema WHERE sql NOT NULL AND type <> 'trigger' "
                                        u"ORDER BY type <> 'table', rowid");
    while (definitions.next())
    {
        try
        {
            copy.prepare(definitions.text(0)).next();
        }
        catch (const DatabaseError&)
        {
            continue;
        }
    }
    return copy;
}

Text withAnyValues(TextView text, IAnalyse& analysis)
{
    std::vector<stValeurParametre> values;
    for (const sql::Token& token : sql::tokenize(text))
    {
        if (token.kind == sql::TokenKind::Parameter)
            values.push_back({token.value(), Text(anyValue)});
    }
    return sql::substitute(text, analysis, values);
}

Text sqliteTextOf(const stDemandeOptimisation& request, IAnalyse& analysis)
{
    std::vector<sql::NamedQuery> sources;
    for (const auto& [name, text] : request.tabSources)
        sources.push_back({name, withAnyValues(text, analysis)});
    return sql::translate(withAnyValues(request.sSQL, analysis), analysis, sources).sqlite;
}

// Asks the planner what it would do with a statement, given some more indexes.
class Trial
{
public:
    Trial(Database& emptyCopy, Text statement, const std::function<bool()>& shouldStop)
        : m_database(emptyCopy), m_statement(std::move(statement)), m_shouldStop(shouldStop)
    {
    }

    // All are tried together, since one index of a join is often of no use without the other.
    std::vector<stCleProposee> usefulKeys(const std::vector<stCleProposee>& candidates)
    {
        const int presentCost = planWith({}).cost;
        Plan best = planWith(candidates);
        if (best.cost >= presentCost)
            return {};

        // The planner also takes an index that merely does as well as one that exists.
        std::vector<stCleProposee> keys = best.usedKeys;
        for (std::size_t i = keys.size(); i-- > 0;)
        {
            std::vector<stCleProposee> others = keys;
            others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
            if (planWith(others).cost <= best.cost)
                keys = others;
        }
        for (std::size_t i = 0; i < keys.size(); ++i)
            keys[i].tabGains = gainsOf(keys, i);
        return keys;
    }

private:
    struct Plan
    {
        int cost = 0;
        std::vector<stCleProposee> usedKeys;
        std::vector<eGainCle> work;

        std::ptrdiff_t count(eGainCle kind) const { return std::count(work.begin(), work.end(), kind); }
    };

    // The dots keep the name of candidate 1 from being found in that of candidate 12.
    static Text nameOfCandidate(std::size_t number) { return os::format(u"tqreq.candidate.%u.", number); }

    static std::optional<eGainCle> workOf(TextView step)
    {
        if (step.find(u" USING AUTOMATIC ") != TextView::npos)
            return eGainCle::IndexTemporaire;
        if (step.starts_with(u"SCAN "))
            return eGainCle::LectureTable;
        if (step.starts_with(u"USE TEMP B-TREE FOR GROUP BY"))
            return eGainCle::Regroupement;
        if (step.starts_with(u"USE TEMP B-TREE"))
            return eGainCle::Tri;
        return std::nullopt;
    }

    static int costOf(TextView step)
    {
        const std::optional<eGainCle> work = workOf(step);
        if (!work)
            return 0;
        return *work == eGainCle::LectureTable || *work == eGainCle::IndexTemporaire ? scanCost : sortCost;
    }

    // What the plan does without that key, the others staying, and no longer does with it.
    std::vector<eGainCle> gainsOf(const std::vector<stCleProposee>& keys, std::size_t index)
    {
        std::vector<stCleProposee> others = keys;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(index));
        const Plan without = planWith(others);
        const Plan with = planWith(keys);
        std::vector<eGainCle> gains;
        for (const eGainCle gain :
             {eGainCle::LectureTable, eGainCle::IndexTemporaire, eGainCle::Tri, eGainCle::Regroupement})
        {
            if (without.count(gain) > with.count(gain))
                gains.push_back(gain);
        }
        return gains;
    }

    Plan planWith(const std::vector<stCleProposee>& keys)
    {
        m_database.execute(u"BEGIN");
        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            if (m_shouldStop())
                throw DatabaseError{{}, true};
            m_database.prepare(createIndexStatement(nameOfCandidate(i), keys[i])).next();
        }

        constexpr int detailColumn = 3;
        Plan plan;
        Text steps;
        for (Cursor cursor = m_database.prepare(u"EXPLAIN QUERY PLAN " + m_statement); cursor.next();)
        {
            const Text step = cursor.text(detailColumn);
            plan.cost += costOf(step);
            if (const std::optional<eGainCle> work = workOf(step))
                plan.work.push_back(*work);
            steps += step;
        }
        m_database.execute(u"ROLLBACK");

        for (std::size_t i = 0; i < keys.size(); ++i)
        {
            if (steps.find(nameOfCandidate(i)) != Text::npos)
                plan.usedKeys.push_back(keys[i]);
        }
        return plan;
    }

    Database& m_database;
    Text m_statement;
    const std::function<bool()>& m_shouldStop;
};

// Tables, views and indexes share their names, whatever the case.
Text freeName(Database& database, const Text& wanted)
{
    Cursor homonyms = database.prepare(u"SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
    Text name = wanted;
    for (int number = 1; homonyms.restart({name}).next(); ++number)
        name = os::format(u"%s_%d", wanted, number);
    return name;
}

bool canTake(const Schema& schema, const stCleProposee& key)
{
    const Table* table = schema.findTable(key.sFichier);
    return table && !sql::hasKeyStartingWith(*table, key.tabRubriques) &&
           std::all_of(key.tabRubriques.begin(), key.tabRubriques.end(),
                       [table](const Text& item) { return table->bExisteRubrique(item); });
}

}  // namespace

void Optimiser::followSchema(const Text& path)
{
    if (m_emptyCopy && m_path == path && !m_catalog->isStale())
        return;

    m_emptyCopy.reset();
    const Catalog::Opened opened = Catalog::open(path);
    if (!opened.catalog)
        throw DatabaseError{opened.error};
    m_path = path;
    m_catalog = opened.catalog;
    m_emptyCopy = emptyCopyOf(path);
}

std::optional<std::vector<stCleProposee>> Optimiser::proposeCles(const stDemandeOptimisation& request,
                                                                 const std::function<bool()>& shouldStop)
{
    try
    {
        followSchema(request.sCheminAnalyse);
        std::vector<stCleProposee> candidates;
        sql::addCandidateKeys(request.sSQL, *m_catalog, candidates);
        for (const auto& [name, text] : request.tabSources)
            sql::addCandidateKeys(text, *m_catalog, candidates);
        return Trial(*m_emptyCopy, sqliteTextOf(request, *m_catalog), shouldStop).usefulKeys(candidates);
    }
    catch (const DatabaseError&)
    {
        m_emptyCopy.reset();  // a trial may have been left in it
    }
    catch (const sql::Error&)
    {
        return std::nullopt;
    }
    return std::nullopt;
}

// After a failure, closing the connection rolls the transaction back.
stClesEcrites createIndexes(TextView databasePath, std::span<const stNouvelleCle> keys,
                            std::vector<stNouvelleCle>* created)
{
    std::vector<stNouvelleCle> written;
    try
    {
        Database database(databasePath, Database::Access::ReadWrite);
        const TRef<Schema> schema = Schema::read(database, databasePath);
        database.execute(u"BEGIN IMMEDIATE");
        int count = 0;
        for (const auto& [key, name, caption] : keys)
        {
            if (!canTake(*schema, key))
                continue;
            const Text taken = freeName(database, name);
            database.prepare(createIndexStatement(taken, key, caption)).next();
            written.push_back({key, taken, caption});
            ++count;
        }
        database.execute(u"COMMIT");
        if (created)
            created->insert(created->end(), written.begin(), written.end());
        return {count};
    }
    catch (const DatabaseError& error)
    {
        return {0, error.message};
    }
}

}  // namespace host
