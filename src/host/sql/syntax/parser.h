#pragma once

// The recursive-descent parser, private to this folder. No word is reserved: each rule decides, from the
// tokens that follow, whether a word is its keyword or a name.

#include "host/sql/syntax/names.h"
#include "host/sql/syntax/tree.h"

#include <array>

namespace host::sql
{

class Parser
{
public:
    explicit Parser(TextView source);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    Statement wholeStatement();
    ExprPtr wholeExpression();

private:
    // SQLite's, from the loosest to the tightest.
    enum class Precedence
    {
        None,
        Or,
        And,
        Not,
        Equality,
        Ordering,
        Bitwise,
        Sum,
        Product,
        Concatenation,
        Collate,
        Prefix,
    };

    // Counts one level of recursion for as long as it lives.
    class Nesting
    {
    public:
        explicit Nesting(Parser& parser);
        ~Nesting() { --m_parser.m_depth; }

    private:
        Parser& m_parser;
    };

    // parser.cpp: tokens and names
    // Past the end, the End token.
    const Token& peek(std::size_t ahead = 0) const { return token(m_at + ahead); }
    const Token& token(std::size_t at) const { return m_tokens[std::min(at, m_tokens.size() - 1)]; }
    const Token& advance()
    {
        const Token& current = peek();
        m_previousEnd = current.span.end;
        ++m_at;
        return current;
    }
    int here() const { return peek().span.begin; }
    Span spanFrom(int begin) const { return {begin, m_previousEnd}; }
    bool at(Keyword keyword, std::size_t ahead = 0) const { return peek(ahead).keyword == keyword; }
    bool atOneOf(KeywordSet keywords, std::size_t ahead = 0) const { return keywords.has(peek(ahead).keyword); }
    bool accept(Keyword keyword)
    {
        if (!at(keyword))
            return false;
        advance();
        return true;
    }
    bool accept(Keyword first, Keyword second);
    void expect(Keyword keyword);
    // The one that is read.
    Keyword expectOneOf(std::initializer_list<Keyword> keywords);
    [[noreturn]] void failExpecting(TextView what) const;
    [[noreturn]] void failTooComplex() const;
    bool atName(std::size_t ahead = 0) const;
    bool atStructuralWord() const;
    bool atClauseWord() const;
    bool atJoin() const;
    Text name(TextView what);
    std::vector<Text> nameList();
    // None when no alias is written; AS "" writes an empty one.
    std::optional<Text> optionalAlias();

    // parse_expression.cpp
    ExprPtr expression(Precedence above = Precedence::None);
    Operands expressionList();
    ExprPtr start(ExprKind kind, TextView text = {}) const;
    ExprPtr startAfter(ExprPtr left, ExprKind kind, TextView text = {}) const;
    ExprPtr finish(ExprPtr node);
    Precedence infixPrecedence() const;
    ExprPtr infix(ExprPtr left, Precedence precedence);
    ExprPtr comparison(ExprPtr left, Precedence precedence);
    ExprPtr predicate(ExprPtr left);
    ExprPtr identityTest(ExprPtr left);
    ExprPtr likePattern();
    ExprPtr prefixed();
    ExprPtr primary();
    ExprPtr literal(ExprKind kind);
    ExprPtr parenthesised();
    ExprPtr startingWithWord();
    ExprPtr columnName();
    ExprPtr caseExpression();
    ExprPtr cast();
    ExprPtr call();
    void fullTextSearch(Expr& node);
    void subquery(Expr& node);
    void windowBody(Window& window);
    FrameBound frameBound();

    // parse_query.cpp
    bool atQuery(std::size_t ahead = 0) const;
    QueryPtr query();
    QueryPtr queryAfter(With with, int begin);
    With withClause();
    std::optional<SetOperator> setOperator();
    void queryPart(Select& part, Limit& limit);
    void selectBody(Select& part, Limit& limit);
    void topClause(Limit& limit);
    void limitClause(Limit& limit);
    void resultColumn(ResultColumn& result);
    Filter filter(Keyword keyword);
    ShortList<SortKey> sortKeys();
    void sourceList(Sources& sources);
    SourcePtr joinedSources();
    SourcePtr startJoin(SourcePtr left);
    void joinOperator(Source& join);
    SourcePtr singleSource();
    SourcePtr tableName();

    // parse_statement.cpp
    void conflictClause(Statement& statement);
    void insertion(Statement& statement);
    void update(Statement& statement);
    void deletion(Statement& statement);

    std::vector<Token> m_tokens;     // the whole text's, End last
    std::vector<Text> m_parameters;  // each name once, in the order of the text
    std::size_t m_at = 0;
    int m_previousEnd = 0;
    int m_depth = 0;
    int m_tallest = 0;  // the height of the tallest expression of the sub-query being read
    int m_joins = 0;
};

}  // namespace host::sql
