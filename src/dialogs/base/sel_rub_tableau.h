#pragma once

#include "dialogs/base/dialogue_requete.h"

// Asks which element of an array item is meant. Indexes count from 1.
class CTQSelRubTableau : public CTQDialogRequete
{
public:
    CTQSelRubTableau(TextView sRubrique, int nIndice, int nIndiceMax, bool bModifiable, gui::WindowHandle hParent);

    int nGetIndice() const { return m_nIndice; }

private:
    void vInit() override;
    void RET() override;

    CTString m_sRubrique;
    int m_nIndiceMax;
    int m_nIndice;
};
