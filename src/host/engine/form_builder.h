#pragma once

#include "host/engine/library.h"

namespace host::engine
{

class Form;

// Gives a form an element for each widget, group and variable of its description, and of those that it includes.
void buildElements(Form& form, const LoadedWidgets& body);

// Makes a body cover its holder.
void embed(QWidget& body, QWidget& holder);

}  // namespace host::engine
