#pragma once

// The syntax tree. The parser builds it; the resolver then fills in the fields marked "resolved".

#include "contract/analyse.h"
#include "contract/blocs_recycles.h"
#include "host/sql/syntax/lexer.h"

#include <memory>
#include <optional>

namespace host::sql
{

struct Expr;
struct Query;
struct ResultColumn;
struct Source;
using ExprPtr = std::unique_ptr<Expr>;
using QueryPtr = std::unique_ptr<Query>;
// Most lists of a tree are short: they come from blocks recycled.
template <class T>
using ShortList = std::vector<T, TAllocateurOperandes<T>>;
using Operands = ShortList<ExprPtr>;

// Each says what it keeps in `text` and in `operands`.
enum class ExprKind
{
    Null,
    Integer,     // as written, with its minus sign
    Real,        // the same
    String,      // its value
    Blob,        // its hexadecimal digits
    Parameter,   // its name
    Name,        // a column's or an alias's name
    Today,       // SYSDATE
    Keyword,     // TRUE, CURRENT_DATE...
    Group,       // between parentheses: one operand, or the several of a row
    Prefix,      // - + ~ and its operand
    Not,         // its operand
    And,         // two operands
    Or,          // two operands
    Comparison,  // = <> < <= > >= and two operands
    Binary,      // any other operator, IS and IS NOT among them, and two operands
    IsNull,      // the tested value
    Between,     // the tested value and the bounds
    In,          // the tested value, then the list; or the tested value and `query`
    Like,        // LIKE, GLOB, REGEXP or MATCH; the tested value, the pattern, perhaps an escape character
    Quantified,  // a comparison operator; the tested value; ALL (`all`) or ANY of `query`
    Exists,      // `query`
    Subquery,    // `query`
    Case,        // perhaps a subject, then WHEN and THEN in turn, then perhaps ELSE
    Cast,        // the type and the operand
    Collate,     // the collation and the operand
    Call,        // the function's name in capitals and its arguments
    FullText,    // the searched columns, then the searched value
};

struct SortKey
{
    ExprPtr value;
    Span span;
    bool descending = false;
    Span nulls;  // NULLS FIRST or NULLS LAST
    bool nullsFirst = false;
    int position = -1;  // resolved: the result column that it designates
};

struct FrameBound
{
    ExprPtr distance;  // may be null
    Text words;        // PRECEDING, CURRENT ROW...
};

struct Window
{
    Text name;          // that a WINDOW clause gives it
    Text base;          // the window that it refines
    bool bare = false;  // OVER name, without parentheses
    Operands partition;
    ShortList<SortKey> order;
    Text frameUnit;
    std::vector<FrameBound> frame;  // one bound, or two
    Text exclusion;
};

struct Expr
{
    // Each field has its value from the start: a node made with `()` needs no clearing first.
    Expr() {}

    ExprKind kind = ExprKind::Null;
    Span span;
    int height = 1;
    Text text;
    Operands operands;
    QueryPtr query;

    bool negated = false;
    bool all = false;

    // Name
    Text qualifier;
    bool quoted = false;
    bool doubleQuoted = false;
    bool outerMark = false;  // (+)
    int index = 0;           // name[3]; the span stops before it

    // Parameter, as the pattern of a LIKE: %{name}%
    bool anyBefore = false;
    bool anyAfter = false;

    // Case
    bool hasSubject = false;
    bool hasElse = false;

    // Call
    bool distinct = false;
    bool star = false;
    ExprPtr filter;
    std::unique_ptr<Window> over;

    // Resolved. A parameter has the type of what it is compared with.
    eQBTYPES type = eQBTYPES::Inconnu;
    const Source* source = nullptr;       // whose column a name is
    const ResultColumn* alias = nullptr;  // or the result column that it names
    bool isItem = false;                  // a column that its source is known to have
    bool aggregate = false;               // a call that sums up rows
    const stIndexFullText* fullTextIndex = nullptr;

    // A statement makes and drops its nodes by the thousand: they come from blocks recycled.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;
};

// A column as those outside a query or a table see it.
struct Output
{
    Text name;
    eQBTYPES type = eQBTYPES::Inconnu;
};

struct Shape
{
    std::vector<Output> columns;
    bool open = false;  // it may have other columns, which only SQLite knows
};

// A project's query that a statement uses as a table, ready to be run.
struct DeclaredQuery
{
    Text sqlite;
    Shape shape;
};

struct CommonTable
{
    Text name;
    std::vector<Text> columns;
    Text materialization;
    QueryPtr query;
    Shape shape;  // resolved
};

struct With
{
    Span span;
    bool recursive = false;
    std::vector<CommonTable> tables;
};

enum class SourceKind
{
    Table,
    Function,  // json_each(...)
    Subquery,
    Join,
};

enum class JoinKind
{
    Inner,
    Cross,
    Left,
    Right,
    Full,
};

using SourcePtr = std::unique_ptr<Source>;
using Sources = ShortList<SourcePtr>;

// An element of FROM.
struct Source
{
    Source() {}  // as Expr

    SourceKind kind = SourceKind::Table;
    Span span;
    Text name;
    bool inMain = false;  // main.name: the database's own, whatever else has that name
    Text alias;
    Operands arguments;
    QueryPtr query;

    JoinKind join = JoinKind::Inner;
    bool natural = false;
    SourcePtr left;
    SourcePtr right;
    ExprPtr on;
    std::vector<Text> usingColumns;

    // Resolved: a file of the analysis, or else a shape.
    TRef<IFichierGenerique> file;
    Shape shape;
    const CommonTable* common = nullptr;
    const DeclaredQuery* declared = nullptr;
    std::vector<Text> mergedColumns;     // those that USING or NATURAL shows only on the left
    std::vector<ExprPtr> impliedEquals;  // what USING or NATURAL stands for

    const Text& visibleName() const { return alias.empty() ? name : alias; }

    static void* operator new(std::size_t size);
    static void operator delete(void* source, std::size_t size) noexcept;
};

struct ResultColumn
{
    ResultColumn() {}  // as Expr

    ExprPtr value;  // null for "*"
    Span span;
    Text alias;
    bool hasAlias = false;  // the alias may be written, and empty
    Text starQualifier;

    // Resolved.
    Text name;
    std::vector<ExprPtr> expansion;  // of "*"
    bool expansionIsOpen = false;
};

// WHERE or HAVING.
struct Filter
{
    int begin = 0;  // of its keyword
    ExprPtr condition;
};

struct GroupKey
{
    ExprPtr value;
    int position = -1;  // resolved: the result column that it designates
};

enum class SetOperator
{
    Union,
    UnionAll,
    Intersect,
    Except,
};

// One part of a query: a SELECT, a VALUES list, or a whole query that has its own order or limit.
struct Select
{
    Select() {}  // as Expr

    Span span;
    SetOperator joinedBy = SetOperator::Union;  // to the parts before it
    bool distinct = false;
    ShortList<ResultColumn> results;
    Sources from;
    Span fromSpan;  // from the keyword; empty without FROM
    Filter where;
    ShortList<GroupKey> groups;
    Filter having;
    std::vector<Window> windows;

    std::vector<ExprPtr> rows;  // VALUES: each is a Group
    QueryPtr nested;
};

enum class LimitKind
{
    None,
    Top,
    Bottom,
    Limit,
};

struct Limit
{
    LimitKind kind = LimitKind::None;
    Span span;
    ExprPtr count;
    ExprPtr offset;
    bool percent = false;
};

struct Query
{
    Query() {}  // as Expr

    Span span;
    With with;
    ShortList<Select> parts;
    int orderBegin = 0;  // of the keyword
    ShortList<SortKey> order;
    Limit limit;
    Shape shape;  // resolved

    static void* operator new(std::size_t size);
    static void operator delete(void* query, std::size_t size) noexcept;
};

enum class StatementKind
{
    Select,
    Insert,
    Update,
    Delete,
};

struct Assignment
{
    ExprPtr column;
    ExprPtr value;
};

struct Statement
{
    StatementKind kind = StatementKind::Select;
    Span span;
    QueryPtr query;  // what a SELECT reads or an INSERT adds; null for DEFAULT VALUES

    With with;
    Text onConflict;  // REPLACE, IGNORE...
    Span onConflictSpan;
    Sources tables;                // the target, then what an UPDATE reads
    std::vector<ExprPtr> columns;  // INSERT
    bool columnsImplied = false;   // resolved: none is written, so `columns` has them all
    std::vector<Assignment> assignments;
    Filter where;

    std::vector<Text> parameters;  // each name once, in the order of the text
};

}  // namespace host::sql
