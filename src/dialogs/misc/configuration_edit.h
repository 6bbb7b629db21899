/*
 * Declares the editor's options window, which loads its fields on opening and stores them on
 * validation.
 */
#pragma once

#include "framework/dialog/dialogue_pilote.h"

// The options of the editor.
class CTQConfigurationEdit : public CTQDialogPilot
{
public:
    explicit CTQConfigurationEdit(gui::WindowHandle hParent) : CTQDialogPilot(u"ConfigurationRequete", hParent) {}

private:
    void vInit() override;
    void RET() override;
};
