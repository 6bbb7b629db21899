#pragma once

// The inner working of report.h.

#include "host/sql/report/report.h"

namespace host::sql
{

class Reporter
{
public:
    explicit Reporter(TextView source) : m_source(source) {}

    stInstructionSQL statement(const Statement& whole);
    stNoeudSQL node(const Expr& written);

private:
    // report_expression.cpp
    stNoeudSQL negation(const Expr& whole);
    void describeLiteral(const Expr& literal, stNoeudSQL& shown) const;
    stColonneSQL column(const Expr& name) const;
    void describeSubquery(const Expr& test, stNoeudSQL& shown);

    // report_statement.cpp
    stInstructionSQL query(const Query& whole);
    stInstructionSQL part(const Select& select);
    void addResults(const Select& select, stInstructionSQL& shown);
    void addSources(const std::vector<SourcePtr>& sources, stInstructionSQL& shown);
    stCoteJointureSQL addSource(const Source& source, stInstructionSQL& shown);
    std::optional<stNoeudSQL> joinCondition(const Source& join, stInstructionSQL& shown);
    void addOrder(const Query& whole, stInstructionSQL& shown);
    void addLimit(const Limit& limit, stInstructionSQL& shown) const;
    void addInsertedValues(const Statement& insertion, stInstructionSQL& shown);
    std::optional<stNoeudSQL> condition(const Filter& filter);
    void leaveOut(Span span, stInstructionSQL& shown) const;
    Text fileName(const Source& table) const;

    TextView m_source;
};

}  // namespace host::sql
