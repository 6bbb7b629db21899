#pragma once

#include "platform/os/file.h"

// The LZW streams of compressed buffers. The engine keeps nothing between calls, so any thread may use it.
class CZLWCompresseur
{
public:
    // Short or incompressible input is stored as it is, behind a 5-byte header.
    static Bytes tabCompresse(ByteView tabEntree);

    // Nothing for a damaged stream. Bytes after the end of the stream are ignored.
    static std::optional<Bytes> tabDecompresse(ByteView tabFlux);
};
