// The runtime's calculation exports: the type of an operation's result, and the operations themselves.

#include "host/runtime/conversion.h"
#include "lib/valeur/types_valeur.h"

#include <cmath>
#include <functional>

namespace host
{
namespace
{

using Type = eTypeValeur;

// The numeric kinds come first, from the narrowest: an operation gives the wider of its operands.
enum class Kind
{
    Integer,
    LongInteger,
    Real,
    Currency,
    Decimal,
    Text,
    Moment,
    Duration,
    Other,
};

Kind kindOf(Type type)
{
    switch (type)
    {
    case Type::DateA:
    case Type::DateW:
    case Type::HeureA:
    case Type::HeureW:
    case Type::DateHeure:
        return Kind::Moment;
    case Type::Duree:
        return Kind::Duration;
    case Type::Naturel32:
    case Type::NaturelSysteme:
    case Type::Naturel64:
    case Type::Entier64:
        return Kind::LongInteger;
    default:
        break;
    }

    switch (stGetDescriptionType(type).eFamille)
    {
    case eFamilleValeur::Entier:
    case eFamilleValeur::Naturel:
        return Kind::Integer;
    case eFamilleValeur::Reel:
        return Kind::Real;
    case eFamilleValeur::Monetaire:
        return Kind::Currency;
    case eFamilleValeur::Decimal:
        return Kind::Decimal;
    case eFamilleValeur::TexteA:
    case eFamilleValeur::TexteW:
    case eFamilleValeur::ChaineA:
    case eFamilleValeur::ChaineW:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

bool isNumeric(Type type)
{
    return kindOf(type) <= Kind::Decimal;
}

Type numericResult(Type left, Type right, Kind atLeast = Kind::Integer)
{
    constexpr Type typeOfKind[] = {Type::Entier32, Type::Entier64, Type::Reel64, Type::Monetaire, Type::Decimal};
    if (!isNumeric(left) || !isNumeric(right))
        return Type::Vide;
    return typeOfKind[static_cast<int>(std::max({kindOf(left), kindOf(right), atLeast}))];
}

// A moment or a duration moved by a duration or a number.
bool isShift(Type moved, Type by)
{
    return (kindOf(moved) == Kind::Moment || kindOf(moved) == Kind::Duration) &&
           (kindOf(by) == Kind::Duration || isNumeric(by));
}

Type sumType(Type left, Type right)
{
    if (kindOf(left) == Kind::Other || kindOf(right) == Kind::Other)
        return Type::Vide;
    if (kindOf(left) == Kind::Text || kindOf(right) == Kind::Text)
        return Type::ChaineW;
    if (isShift(left, right))
        return left;
    return isShift(right, left) ? right : numericResult(left, right);
}

Type differenceType(Type left, Type right)
{
    if (kindOf(left) == Kind::Moment && kindOf(right) == Kind::Moment)
        return Type::Duree;
    return isShift(left, right) ? left : numericResult(left, right);
}

template <class Operation>
eResultatRV calculate(const ValeurRV& left, const ValeurRV& right, ValeurRV& result, Operation operation)
{
    const std::optional<double> a = realOf(left);
    const std::optional<double> b = realOf(right);
    if (!a || !b)
        return eResultatRV::NonConvertible;
    const double value = operation(*a, *b);
    result = value;
    return std::isfinite(value) ? eResultatRV::Succes : eResultatRV::TropGrand;
}

bool isText(const ValeurRV& value)
{
    return std::holds_alternative<Text>(value) || std::holds_alternative<std::string>(value);
}

// Two texts compare as texts, anything else as numbers.
template <class Test>
eResultatRV compare(const ValeurRV& left, const ValeurRV& right, ValeurRV& result, os::Ignore ignore, Test test)
{
    const auto outcome = [test](double a, double b) { return test((a > b) - (a < b), 0); };
    if (!isText(left) || !isText(right))
        return calculate(left, right, result, outcome);
    result = static_cast<double>(outcome(os::compare(*textOf(left), *textOf(right), ignore), 0));
    return eResultatRV::Succes;
}

eResultatRV startsWith(const ValeurRV& left, const ValeurRV& right, ValeurRV& result, os::Ignore ignore)
{
    const std::optional<Text> text = textOf(left);
    const std::optional<Text> start = textOf(right);
    if (!text || !start)
        return eResultatRV::NonConvertible;
    result = static_cast<double>(os::equal(text->substr(0, start->size()), *start, ignore));
    return eResultatRV::Succes;
}

}  // namespace

extern "C"
{
    using Value = const ValeurRV&;
    using os::Ignore;

    Type wAjouteEx(Type left, Type right, std::uint32_t)
    {
        return sumType(left, right);
    }
    Type wSoustraitEx(Type left, Type right, std::uint32_t)
    {
        return differenceType(left, right);
    }
    Type wMultiplieEx(Type left, Type right, std::uint32_t)
    {
        return numericResult(left, right);
    }
    Type wDiviseEx(Type left, Type right, std::uint32_t)
    {
        return numericResult(left, right, Kind::Real);
    }
    Type wModuloEx(Type left, Type right, std::uint32_t)
    {
        return numericResult(left, right);
    }

    bool bCanCompareEx(Type left, Type right)
    {
        return (isNumeric(left) && isNumeric(right)) || (kindOf(left) == kindOf(right) && kindOf(left) != Kind::Other);
    }

    // The operations answer a real; truth is 1 or 0, an order -1, 0 or 1.
    eResultatRV nComparaisonEx(Value a, Value b, ValeurRV& result)
    {
        return compare(a, b, result, Ignore::Nothing, std::minus());
    }
    eResultatRV nEgaliteEx(Value a, Value b, ValeurRV& result)
    {
        return compare(a, b, result, Ignore::Nothing, std::equal_to());
    }
    eResultatRV nSuperieurEx(Value a, Value b, ValeurRV& result)
    {
        return compare(a, b, result, Ignore::Nothing, std::greater());
    }
    eResultatRV nInferieurEx(Value a, Value b, ValeurRV& result)
    {
        return compare(a, b, result, Ignore::Nothing, std::less());
    }
    eResultatRV nPresqueEgalEx(Value a, Value b, ValeurRV& result)
    {
        return compare(a, b, result, Ignore::Case, std::equal_to());
    }
    eResultatRV nSoupleEgalEx(Value a, Value b, ValeurRV& result)
    {
        return compare(a, b, result, Ignore::CaseAndAccents, std::equal_to());
    }
    eResultatRV nCommencePar(Value a, Value b, ValeurRV& result)
    {
        return startsWith(a, b, result, Ignore::Nothing);
    }
    eResultatRV nCommenceParSoupleEx(Value a, Value b, ValeurRV& result)
    {
        return startsWith(a, b, result, Ignore::Case);
    }
    eResultatRV nCommenceParTresSoupleEx(Value a, Value b, ValeurRV& result)
    {
        return startsWith(a, b, result, Ignore::CaseAndAccents);
    }
    eResultatRV nETLogiqueEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, std::logical_and());
    }
    eResultatRV nOULogiqueEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, std::logical_or());
    }
    eResultatRV nNONLogiqueEx(Value a, ValeurRV& result)
    {
        return calculate(a, 0.0, result, std::equal_to());
    }
    eResultatRV nNegationEx(Value a, ValeurRV& result)
    {
        return calculate(0.0, a, result, std::minus());
    }
    eResultatRV nAdditionEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, std::plus());
    }
    eResultatRV nSoustractionEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, std::minus());
    }
    eResultatRV nMultiplicationEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, std::multiplies());
    }
    eResultatRV nDivisionEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, std::divides());
    }
    eResultatRV nModuloEx(Value a, Value b, ValeurRV& result)
    {
        return calculate(a, b, result, [](double x, double y) { return std::fmod(x, y); });
    }
}

}  // namespace host
