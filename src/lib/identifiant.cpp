/*
 * Packs the time into the high half of an identifier, and a counter and the ticks into the low
 * half.
 */
#include "lib/identifiant.h"

#include "platform/os/clock.h"

namespace
{

constexpr std::uint32_t dwMasqueSecondes = 0x0FFFFFFF;

std::uint32_t gdwBase = 0;
std::uint16_t gwCompteur = 0;

}  // namespace

void SetBaseIdentifiants(std::uint32_t dwBase)
{
    gdwBase = dwBase;
}

std::uint64_t qwNouvelIdentifiant()
{
    // With base 0x10000000, second 0x65000001 is masked to 0x05000001 and gives 0x15000001.
    const std::uint32_t dwHaut = (static_cast<std::uint32_t>(os::nowSeconds()) & dwMasqueSecondes) + gdwBase;
    // The counter tells apart calls within one tick; it wraps to 0 after 65535.
    const std::uint32_t dwBas = std::uint32_t{gwCompteur++} << 16 | static_cast<std::uint16_t>(os::tickCount());
    return std::uint64_t{dwHaut} << 32 | dwBas;
}
