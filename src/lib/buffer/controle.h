#pragma once

#include "platform/os/file.h"

// The CRC-32 of the bytes (the polynomial of zip and PNG): a check value that tells a damaged byte, not a forged one.
std::uint32_t dwCRC32(ByteView tabOctets);
