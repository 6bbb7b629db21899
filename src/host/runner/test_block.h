#pragma once

#include "contract/programme_test.h"
#include "platform/os/file.h"

#include <optional>

namespace host
{

// None unless the block is whole, of the known version, and holds nothing more.
std::optional<stDemandeTest> readTestBlock(ByteView block);

}  // namespace host
