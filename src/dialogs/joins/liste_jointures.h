#pragma once

// dialogs/joins shows how the files of a query join, and lets the user change that or choose among proposals.

#include "dialogs/base/dialogue_requete.h"

class CRequeteAccessMultiJointure;

// The conditions of some joins, and for each join the sides that keep their rows without a match.
// OK hands the facade's history to the document; Cancel undoes it.
class CFenListeJointureEx : public CTQDialogRequete
{
public:
    CFenListeJointureEx(CRequeteAccessMultiJointure& clAcces, bool bModifiable, gui::WindowHandle hParent);

    CContremaitre* pclGetContremaitre() override;

private:
    void vInit() override;
    void RET() override;
    void ESC() override;

    void AjouteJointure();
    void ModifieJointure();
    void SupprimeJointure();
    void ReinitJointure();
    void SelectJointure();

    void Remplit(int nLigne);
    void AppliqueChoixExterne();

    CRequeteAccessMultiJointure& m_clAcces;
};
