#include "host/runtime/conversion.h"

#include "host/runtime/decimal.h"
#include "lib/valeur/monetaire.h"
#include "lib/valeur/types_valeur.h"

#include <charconv>
#include <cmath>
#include <limits>

// Every conversion goes through the exact text of the value, so each type needs one writer and one reader.

namespace host
{
namespace
{

using Family = eFamilleValeur;

constexpr std::size_t dateLength = 8;
constexpr std::size_t dateTimeLength = 17;

// The shortest text that reads back as the same number, without an exponent.
Text textOfReal(double real)
{
    std::array<char, 512> digits;
    const auto written = std::to_chars(digits.begin(), digits.end(), real, std::chars_format::fixed);
    return Text(digits.begin(), written.ptr);
}

struct TextWriter
{
    std::optional<Text> operator()(std::monostate) const { return std::nullopt; }
    std::optional<Text> operator()(std::int64_t number) const { return os::toText(number); }
    std::optional<Text> operator()(std::uint64_t number) const { return os::format(u"%u", number); }
    std::optional<Text> operator()(double number) const { return textOfReal(number); }
    std::optional<Text> operator()(stMonetaire amount) const { return sMonetaireVersTexte(amount); }
    std::optional<Text> operator()(const IDecimalRV::Octets& bytes) const { return Decimal::fromBytes(bytes).text(); }
    std::optional<Text> operator()(const std::string& bytes) const { return os::fromCodePage(bytes, os::codePage1252); }
    std::optional<Text> operator()(const Text& text) const { return text; }
};

bool isTime(eTypeValeur type)
{
    return type == eTypeValeur::HeureA || type == eTypeValeur::HeureW;
}

// A date-time is the number AAAAMMJJHHMMSSCCC; a date or a time is a part of those digits.
Text adjustDateAndTime(Text text, eTypeValeur sourceType, eTypeValeur targetType)
{
    if (sourceType == eTypeValeur::DateHeure)
    {
        text.insert(0, dateTimeLength - std::min(text.size(), dateTimeLength), u'0');
        if (isTime(targetType))
            text.erase(0, dateLength);
    }
    if (targetType == eTypeValeur::DateHeure)
        text.resize(dateTimeLength, u'0');
    else if (isTime(targetType))
        text.resize(dateTimeLength - dateLength, u'0');
    return text;
}

// The text as plain digits. Unless strict, it counts for the number it starts with, or 0.
std::optional<Text> numberText(TextView text, bool isStrict)
{
    text = os::trimmed(text);
    if (Decimal::parse(text))
        return Text(text);
    if (const std::optional<double> real = os::parseDouble(text))
        return textOfReal(*real);
    return isStrict ? std::nullopt : std::optional(textOfReal(os::leadingDouble(text)));
}

eResultatRV storeInteger(const Decimal& number, const stDescriptionType& type, ValeurRV& result)
{
    if (type.eType == eTypeValeur::Booleen)
    {
        result = std::int64_t{number.digits != 0};
        return eResultatRV::Succes;
    }

    const Decimal::Digits exact = number.integerPart();
    const std::int64_t wrapped = type.nTronque(static_cast<std::int64_t>(exact));
    if (type.eFamille == Family::Entier)
    {
        result = wrapped;
        return wrapped == exact ? eResultatRV::Succes : eResultatRV::Depassement;
    }
    result = static_cast<std::uint64_t>(wrapped);
    return static_cast<std::uint64_t>(wrapped) == exact ? eResultatRV::Succes : eResultatRV::Depassement;
}

eResultatRV storeNumber(TextView digits, const stDescriptionType& type, ValeurRV& result)
{
    if (type.eFamille == Family::Reel)
    {
        const double real = os::leadingDouble(digits);
        result = real;
        const bool fits = type.nTaille == sizeof(double) || std::abs(real) <= std::numeric_limits<float>::max();
        return fits ? eResultatRV::Succes : eResultatRV::TropGrand;
    }
    if (type.eFamille == Family::Monetaire)
    {
        const std::optional<stMonetaire> amount = stMonetaireDepuisTexte(digits);
        result = amount.value_or(stMonetaire());
        return amount ? eResultatRV::Succes : eResultatRV::TropGrand;
    }

    const std::optional<Decimal> number = Decimal::parse(digits);
    if (!number)
        return eResultatRV::TropGrand;
    if (type.bEstEntier())
        return storeInteger(*number, type, result);
    result = number->bytes();
    return eResultatRV::Succes;
}

eResultatRV store(const Text& text, const stDescriptionType& type, bool isStrict, ValeurRV& result)
{
    switch (type.eFamille)
    {
    case Family::TexteW:
    case Family::ChaineW:
        result = text;
        return eResultatRV::Succes;
    case Family::TexteA:
    case Family::ChaineA:
    case Family::Binaire:
        result = os::toCodePage(text, os::codePage1252);
        return eResultatRV::Succes;
    case Family::Entier:
    case Family::Naturel:
    case Family::Reel:
    case Family::Monetaire:
    case Family::Decimal:
        if (const std::optional<Text> digits = numberText(text, isStrict))
            return storeNumber(*digits, type, result);
        return eResultatRV::NonConvertible;
    default:
        return eResultatRV::NonConvertible;
    }
}

}  // namespace

std::optional<Text> textOf(const ValeurRV& value)
{
    return std::visit(TextWriter(), value);
}

std::optional<double> realOf(const ValeurRV& value)
{
    return os::parseDouble(os::trimmed(textOf(value).value_or(u"")));
}

eResultatRV convert(const ValeurRV& source, eTypeValeur sourceType, ValeurRV& result, eTypeValeur targetType,
                    std::uint32_t options)
{
    const std::optional<Text> text = textOf(source);
    if (!text)
        return sourceType == eTypeValeur::Vide ? eResultatRV::SansValeur : eResultatRV::NonConvertible;

    // Only a text may be read leniently: an infinite real must not turn into 0.
    const bool isStrict = (options & dwConversionStricte) != 0 || std::holds_alternative<double>(source);
    const eResultatRV outcome =
        store(adjustDateAndTime(*text, sourceType, targetType), stGetDescriptionType(targetType), isStrict, result);
    if (outcome == eResultatRV::Depassement && (options & dwConversionSignaleDepassement) == 0)
        return eResultatRV::Succes;
    return outcome;
}

}  // namespace host

extern "C" eResultatRV nConversionDepassementExt(const ValeurRV& source, eTypeValeur sourceType, ValeurRV& result,
                                                 eTypeValeur targetType, std::uint32_t options, int /*parameter*/)
{
    return host::convert(source, sourceType, result, targetType, options);
}

extern "C" void FinConversion(ValeurRV& result, eTypeValeur /*targetType*/)
{
    result = std::monostate();
}
