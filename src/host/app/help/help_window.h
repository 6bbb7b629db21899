#pragma once

#include "host/app/help/guide.h"

class QWidget;

namespace host::help
{

// The guide's folder, beside the program.
QString folder();

// Opens the help window at the part that explains the window of that key, else at the guide's start. The help window
// stays open beside the others, and answers input even while a window is modal. False when there is no guide.
bool showKey(TextView key);
// The part of that window or topic, else the guide's start.
bool showPlaceOf(const QString& window);

// F1 in that window shows its part.
void attach(QWidget& window, TextView name);

}  // namespace host::help
