#pragma once

// The inner working of report.h.

#include "host/sql/report/report.h"

#include <array>

namespace host::sql
{

class Reporter
{
public:
    Reporter(TextView source, CNomsArbreSQL& names) : m_source(source), m_names(names) {}

    // Each fills an instruction that is still as it was made.
    // The result columns' names are taken from the statement rather than copied.
    void statement(const Statement& whole, stInstructionSQL& shown);
    // Fills a node that is still as it was made: the nodes are large, and are built where they are kept.
    void node(const Expr& written, stNoeudSQL& shown);
    stNoeudSQL node(const Expr& written);

private:
    // report_expression.cpp
    void negation(const Expr& whole, stNoeudSQL& shown);
    void describeLiteral(const Expr& literal, stNoeudSQL& shown) const;
    void describeColumn(const Expr& name, stColonneSQL& shown);
    void describeSubquery(const Expr& test, stNoeudSQL& shown);

    // report_statement.cpp
    void query(Query& whole, stInstructionSQL& shown);
    void part(Select& select, stInstructionSQL& shown);
    std::shared_ptr<const stInstructionSQL> subquery(Query& whole);
    void addResults(Select& select, stInstructionSQL& shown);
    void addSources(const Sources& sources, stInstructionSQL& shown);
    stCoteJointureSQL addSource(const Source& source, stInstructionSQL& shown);
    void describeJoin(const Source& join, stJointureSQL& shown, stInstructionSQL& statement);
    void joinCondition(const Source& join, stJointureSQL& shown, stInstructionSQL& statement);
    void addOrder(const Query& whole, stInstructionSQL& shown);
    void addLimit(const Limit& limit, stInstructionSQL& shown) const;
    void addInsertedValues(const Statement& insertion, stInstructionSQL& shown);
    void condition(const Filter& filter, std::optional<stNoeudSQL>& shown);
    void leaveOut(Span span, stInstructionSQL& shown) const;
    Text fileName(const Source& table) const;
    // Its file's name and what the statement calls it, kept in the tree's names.
    std::pair<TextView, TextView> namesOf(const Source& table);

    TextView m_source;
    CNomsArbreSQL& m_names;
    // The names of the tables last met, kept once for all their columns.
    struct KeptNames
    {
        const Source* table = nullptr;
        std::pair<TextView, TextView> names;
    };
    std::array<KeptNames, 8> m_kept;
    std::size_t m_keptCount = 0;  // the next to be replaced is at this count modulo the size
};

}  // namespace host::sql
