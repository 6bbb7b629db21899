#include "lib/buffer/controle.h"

#include <array>

namespace
{

constexpr std::uint32_t POLYNOME_INVERSE = 0xEDB88320;

constexpr std::array<std::uint32_t, 256> tabTable = []
{
    std::array<std::uint32_t, 256> tabValeurs{};
    for (std::uint32_t nOctet = 0; nOctet < tabValeurs.size(); ++nOctet)
    {
        std::uint32_t dwValeur = nOctet;
        for (int nBit = 0; nBit < 8; ++nBit)
            dwValeur = (dwValeur & 1) != 0 ? (dwValeur >> 1) ^ POLYNOME_INVERSE : dwValeur >> 1;
        tabValeurs[nOctet] = dwValeur;
    }
    return tabValeurs;
}();

}  // namespace

std::uint32_t dwCRC32(ByteView tabOctets)
{
    std::uint32_t dwValeur = 0xFFFFFFFF;
    for (const std::uint8_t nOctet : tabOctets)
        dwValeur = tabTable[(dwValeur ^ nOctet) & 0xFF] ^ (dwValeur >> 8);
    return ~dwValeur;
}
