#pragma once

#include "dialogs/base/dialogue_requete.h"

class CRequeteAccess;

// Asks for a data file or a query whose records are to be counted, and adds it to the query's source files.
class CTQReqSelectSelFichierEx : public CTQDialogRequete
{
public:
    CTQReqSelectSelFichierEx(CRequeteAccess& clAcces, gui::WindowHandle hParent);

    // Once validated. The alias is empty for none.
    const CTString& sGetFichier() const { return m_sFichier; }
    const CTString& sGetAlias() const { return m_sAlias; }

private:
    void vInit() override;
    void RET() override;

    CRequeteAccess& m_clAcces;
    CTString m_sFichier;
    CTString m_sAlias;
};
