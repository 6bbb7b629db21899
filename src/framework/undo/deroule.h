#pragma once

#include "platform/gui/window.h"

// A window that drops from a toolbar button and stays until the user chooses, presses Escape or clicks elsewhere.
// Its right and bottom edges resize it, and the next one opens at the size it was left.
class CDeroule : public gui::Window
{
public:
    // True when it was validated.
    bool bDeroule();

    void onMouseDown(const gui::MouseEvent& stSouris) override;
    void onMouseMove(const gui::MouseEvent& stSouris) override;
    void onMouseUp(const gui::MouseEvent& stSouris) override;
    bool onKeyDown(const gui::KeyEvent& stTouche) override;

protected:
    void Valide();
    void Annule() { hide(); }

    virtual gui::Size clGetTailleMin() const { return {50, 50}; }
    // The width that shows the whole content; it opens at least that wide, up to a bound, and may then be narrowed.
    virtual int nGetLargeurContenu() const { return 0; }
    // The mouse, when it is not resizing the window.
    virtual void OnSurvol(gui::Point pt) = 0;
    virtual void OnClic(gui::Point pt) = 0;

private:
    struct stBords
    {
        bool bDroit = false;
        bool bBas = false;

        bool bUn() const { return bDroit || bBas; }
    };

    stBords stBordsSous(gui::Point pt) const;
    gui::Size clAuMoinsMinimum(gui::Size clTaille) const;

    stBords m_stBordsTires;
    bool m_bValide = false;
};
