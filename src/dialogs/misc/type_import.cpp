/*
 * Remembers the import choice in a module parameter, read when the window is built and written
 * back on validation.
 */
#include "dialogs/misc/type_import.h"

#include "lib/parametres.h"

namespace
{
// Counts from 0, where the window's options count from 1.
constexpr TextView sCLE_MODE = u"ImportClassMode";
}  // namespace

// A stored 0 selects option 1; other values select option 2.
CFTypeImport::CFTypeImport(TextView sMessage, gui::WindowHandle hParent)
    : CTQDialogPilot(u"TypeImport", hParent), m_sMessage(sMessage),
      m_nOption(nOPTION_COPIE + (nLitParametreModule(sCLE_MODE, 0) != 0))
{
    Lie(u"Message_Affiche", m_sMessage);
    Lie(u"Mode", m_nOption);
}

void CFTypeImport::RET()
{
    CTQDialogPilot::RET();
    EcritParametreModule(sCLE_MODE, m_nOption - nOPTION_COPIE);
}
