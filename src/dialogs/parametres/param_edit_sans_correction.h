#pragma once

#include "dialogs/base/dialogue_requete.h"

// Asks for a text to put in place of each {marker} of an SQL text. The values go in as they are typed, unquoted:
// a marker may stand inside quotes, or for any fragment. Without a marker the window validates itself unseen.
class CTQParamEditSansCorrection : public CTQDialogRequete
{
public:
    CTQParamEditSansCorrection(TextView sSQL, IDocumentRequete& iDocument, gui::WindowHandle hParent);

    const CTString& sGetTexteFinal() const { return m_sTexteFinal; }

private:
    void vInit() override;
    void RET() override;

    CTString m_sSQL;
    CTStringArray m_tabMarqueurs;  // in the order of the rows
    CTString m_sTexteFinal;
};
