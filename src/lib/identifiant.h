#pragma once

#include <cstdint>

// Added to the time part of every identifier, so that the modules of a host do not make the same ones.
void SetBaseIdentifiants(std::uint32_t dwBase);

// A new 64-bit identifier, made of the time, a counter and the tick count.
std::uint64_t qwNouvelIdentifiant();
