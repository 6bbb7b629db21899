#pragma once

#include "platform/gui/window_handle.h"

class CRequeteAccess;
class CTQListeAnalyseEx;

// Adds to the result what is selected in the analysis panel: items, whole files, full-text searches. The user is asked
// for whatever is missing: an alias, the element of an array, the text to look for. The last addition is selected.
void AjouteSelectionAnalyse(CRequeteAccess& clAcces, const CTQListeAnalyseEx& clListe, gui::WindowHandle hParent);
