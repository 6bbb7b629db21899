#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The number of an entry of the string table. The build turns each file resources/strings/SUBJECT.txt
// into a header "textes/SUBJECT.h" that names its entries in the namespace eTexte.
enum class IdTexte : std::uint32_t
{
};

struct stEntreeTexte
{
    IdTexte eId;
    std::u16string_view sTexte;
};

// Every entry of the string table, by rising number. Its definition is generated.
std::span<const stEntreeTexte> tabTableTextes();
