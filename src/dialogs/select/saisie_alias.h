#pragma once

#include "dialogs/base/dialogue_requete.h"

class CRequeteAccess;

// Asks whether what the facade has selected is in the result, and under which name.
class CTQReqSelectSaisieAlias : public CTQDialogRequete
{
public:
    CTQReqSelectSaisieAlias(CRequeteAccess& clAcces, bool bModifiable, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    void OnModifieNomLogique();
    bool bVerifieNom(TextView sNom) const;

    CRequeteAccess& m_clAcces;
};
