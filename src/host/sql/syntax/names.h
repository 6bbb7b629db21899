#pragma once

// SQL compares names and keywords without regard to the case of ASCII letters, and of no others.

#include "platform/os/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <unordered_map>

namespace host
{

constexpr char16_t upperAscii(char16_t unit)
{
    return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

inline Text upperAscii(TextView name)
{
    Text upper(name);
    for (char16_t& unit : upper)
        unit = upperAscii(unit);
    return upper;
}

constexpr bool sameName(TextView a, TextView b)
{
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    // Most names compared are spelt alike: four units at a time, up to the first difference.
    if (!std::is_constant_evaluated())
        for (std::uint64_t x = 0, y = 0; i + 4 <= a.size(); i += 4)
        {
            std::memcpy(&x, a.data() + i, sizeof x);
            std::memcpy(&y, b.data() + i, sizeof y);
            if (x != y)
                break;
        }
    for (; i < a.size(); ++i)
        if (a[i] != b[i] && upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

constexpr bool isOneOf(TextView name, std::initializer_list<TextView> names)
{
    for (const TextView other : names)
        if (sameName(name, other))
            return true;
    return false;
}

// FNV-1a. Identifiers made from it are stored, so it never changes.
constexpr std::uint64_t hashName(TextView name, std::uint64_t hash = 0xCBF29CE484222325)
{
    for (const char16_t unit : name)
        hash = (hash ^ upperAscii(unit)) * 0x100000001B3;
    return hash;
}

struct NameHash
{
    using is_transparent = void;
    // Faster than hashName, and it agrees with sameName: that folds less than the case of every letter.
    std::size_t operator()(TextView name) const { return os::hash(name, os::Ignore::Case); }
};

struct NameEqual
{
    using is_transparent = void;
    bool operator()(TextView a, TextView b) const { return sameName(a, b); }
};

template <class Value>
using NameMap = std::unordered_map<Text, Value, NameHash, NameEqual>;

}  // namespace host
