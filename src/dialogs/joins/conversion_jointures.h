#pragma once

#include "dialogs/base/dialogue_requete.h"

// Lets the user tick the queries whose joins are to be converted.
class CFenConvertionJointure16En17 : public CTQDialogRequete
{
public:
    CFenConvertionJointure16En17(CTStringArray tabRequetes, gui::WindowHandle hParent);

    const CTStringArray& tabGetCochees() const { return m_tabCochees; }

protected:
    void vInit() override;
    void RET() override;

private:
    CTStringArray m_tabRequetes;
    CTStringArray m_tabCochees;
};
