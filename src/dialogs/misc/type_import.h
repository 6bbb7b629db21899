#pragma once

#include "framework/dialog/dialogue_pilote.h"

// Asks whether imported files are copied into the project's folder, and remembers the answer.
class CFTypeImport : public CTQDialogPilot
{
public:
    CFTypeImport(TextView sMessage, gui::WindowHandle hParent);

    bool bCopie() const { return m_nOption == nOPTION_COPIE; }

protected:
    void RET() override;

private:
    static constexpr int nOPTION_COPIE = 1;

    CTString m_sMessage;
    int m_nOption;
};
