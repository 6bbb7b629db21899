#pragma once

#include "framework/dialog/dialogue_pilote.h"

class CBarHelpFactory;

// The settings of the advice bar and the advice that was forbidden: a panel, which any window can embed.
class CTQConfigNUX : public CTQDialog
{
public:
    explicit CTQConfigNUX(CBarHelpFactory& clFabrique);

    // Makes this object the one behind the next panel shown, and answers the name of its window.
    TextView pszAttache();
    void Valide();

private:
    void vInit() override;
    void RET() override;

    void RemplitTable() const;
    void AppliqueLigne(int nLigne) const;

    CBarHelpFactory& m_clFabrique;
};

class CTQConfigurationNUX : public CTQDialogPilot
{
public:
    CTQConfigurationNUX(CBarHelpFactory& clFabrique, gui::WindowHandle hParent)
        : CTQDialogPilot(u"ConfigurationNUX", hParent), m_clPanneau(clFabrique)
    {
    }

private:
    void vInit() override;
    void RET() override;

    CTQConfigNUX m_clPanneau;
};
