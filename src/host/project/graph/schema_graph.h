#pragma once

#include "contract/projet/graphe_analyse.h"
#include "platform/os/text.h"

#include <span>

namespace host
{

class Schema;

// Beyond this many tables and views, a graph shows only the neighbourhood of those it is asked about.
inline constexpr std::size_t graphTableLimit = 250;

// The tables and views with their columns, and a line from each key to the columns that refer to it. Past the
// limit, those that the links bring nearest to the focus (names of tables), then to the first tables; the picture
// says how many it leaves out. It reads only the schema, which never changes, so any thread may draw one.
PGrapheAnalyse drawSchemaGraph(Schema& schema, std::span<const Text> focus, std::size_t limit = graphTableLimit);

}  // namespace host
