/*
 * Types an expression tree from the leaves up, one node per call of inferType. The operands must
 * have been typed first, since a node's type is worked out from theirs, and a name keeps the type
 * it already carries. Once the node has its type, one is handed back down to the parameters
 * directly among its operands. Inconnu stands for a type that cannot be told, and the search for a
 * peer skips it.
 */
#include "host/sql/meaning/typing.h"

#include "host/sql/meaning/declared_type.h"
#include "host/sql/meaning/functions.h"
#include "host/sql/syntax/names.h"

#include <span>

namespace host::sql
{
namespace
{

// The first known type decides, even if later values have another. For ?1 = price, the unknown
// parameter is skipped and price gives the type.
eQBTYPES firstKnownType(std::span<const ExprPtr> values, std::size_t first = 0, std::size_t step = 1)
{
    for (std::size_t i = first; i < values.size(); i += step)
        if (values[i]->type != eQBTYPES::Inconnu)
            return values[i]->type;
    return eQBTYPES::Inconnu;
}

eQBTYPES arithmeticType(const Expr& node)
{
    const auto isInteger = [](const ExprPtr& operand) { return isIntegerType(operand->type); };
    return std::all_of(node.operands.begin(), node.operands.end(), isInteger) ? eQBTYPES::Entier8 : eQBTYPES::Reel8;
}

eQBTYPES binaryType(const Expr& node)
{
    if (node.text == u"||")
        return eQBTYPES::ChaineUnicode;
    if (node.text.starts_with(u"IS"))
        return eQBTYPES::Booleen;
    // What -> and ->> extract depends on the JSON value, so no type can be given beforehand.
    return node.text.starts_with(u"->") ? eQBTYPES::Inconnu : arithmeticType(node);
}

eQBTYPES callType(const Expr& node)
{
    if (isOneOf(node.text, {u"SUM", u"ABS"}))
        return arithmeticType(node);
    if (const std::optional<eQBTYPES> type = resultType(node.text))
        return *type;
    const eQBTYPES type = firstKnownType(node.operands);
    // The result of a call is a plain integer, even when its argument is an automatic identifier.
    return type == eQBTYPES::IdAuto8 ? eQBTYPES::Entier8 : type;
}

eQBTYPES typeOf(const Expr& node)
{
    switch (node.kind)
    {
    case ExprKind::Null:
    case ExprKind::Parameter:
        return eQBTYPES::Inconnu;
    case ExprKind::Name:
        return node.type;
    case ExprKind::Integer:
        return eQBTYPES::Entier8;
    case ExprKind::Real:
    case ExprKind::FullText:
        return eQBTYPES::Reel8;
    case ExprKind::String:
    case ExprKind::Today:  // it is digits already, not an ISO date to be read as digits
        return eQBTYPES::ChaineUnicode;
    case ExprKind::Blob:
        return eQBTYPES::MemoBinaire;
    case ExprKind::Keyword:
        return isOneOf(node.text, {u"TRUE", u"FALSE"}) ? eQBTYPES::Booleen : eQBTYPES::ChaineUnicode;
    case ExprKind::Group:
    case ExprKind::Collate:
        return node.operands.front()->type;
    case ExprKind::Prefix:
        return node.text == u"+" ? node.operands.front()->type : arithmeticType(node);
    case ExprKind::Binary:
        return binaryType(node);
    case ExprKind::Subquery:
        return node.query->shape.columns.empty() ? eQBTYPES::Inconnu : node.query->shape.columns.front().type;
    case ExprKind::Case:
        // Reads operands 1, 3, 5 and so on, or 2, 4, 6 after a subject, which steps over the
        // subject and the conditions.
        return firstKnownType(node.operands, node.hasSubject ? 2 : 1, 2);
    case ExprKind::Cast:
    {
        const eQBTYPES type = readDeclaredType(node.text).code;
        return bEstTypeTemporel(type) ? eQBTYPES::Decimal : type;  // SQLite makes a number of it
    }
    case ExprKind::Call:
        return callType(node);
    default:
        // Each kind without a case of its own counts as a condition, so a new kind that yields
        // another value needs a case above.
        return eQBTYPES::Booleen;
    }
}

// The type that the parameters among a node's operands must have.
eQBTYPES peerType(const Expr& node)
{
    switch (node.kind)
    {
    case ExprKind::Comparison:
    case ExprKind::Between:
    case ExprKind::In:
        return firstKnownType(node.operands);
    case ExprKind::Like:
    case ExprKind::FullText:
        return eQBTYPES::ChaineUnicode;
    case ExprKind::Binary:
        // Here node.type is the result type that inferType has just set: in name || ?1 the
        // parameter becomes text.
        return node.text.starts_with(u"IS") ? firstKnownType(node.operands) : node.type;
    default:
        return eQBTYPES::Inconnu;
    }
}

}  // namespace

void inferType(Expr& node)
{
    // This must come before peerType, which reads node.type for a binary operator.
    node.type = typeOf(node);
    const eQBTYPES peer = peerType(node);
    for (const ExprPtr& operand : node.operands)
        expectType(*operand, peer);
}

void expectType(Expr& node, eQBTYPES type)
{
    if (node.kind == ExprKind::Parameter)
        node.type = type;
    else if (node.kind == ExprKind::Group && node.operands.size() == 1)
        expectType(*node.operands.front(), type);
}

}  // namespace host::sql
