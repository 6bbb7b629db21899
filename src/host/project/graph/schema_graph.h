#pragma once

#include "platform/gui/image.h"

class IAnalyse;

namespace host
{

// The tables and views with their columns, and a line from each key to the columns that refer to it.
gui::VectorPicture drawSchemaGraph(IAnalyse& analysis);

}  // namespace host
