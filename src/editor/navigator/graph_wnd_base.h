#pragma once

#include "platform/gui/timer.h"
#include "platform/gui/window.h"

#include <array>

// A window with thin scroll bars of its own, which leave a small pane most of its surface.
// A derived class draws and handles the zone that the bars leave, and says how big its content is.
class CGraphWndBase : public gui::Window
{
public:
    static constexpr int nEpaisseurBarre = 10;

    // The client area less the bars that show.
    gui::Rect clGetRectZone() const;
    gui::Point GetScrollPos() const { return {m_tabBarres[0].nPosition, m_tabBarres[1].nPosition}; }
    // Kept within the content.
    void SetScrollPos(gui::Point pt);

    // Both are empty while that bar is hidden.
    gui::Rect clGetRectBarre(gui::Orientation eSens) const;
    gui::Rect clGetRectCurseur(gui::Orientation eSens) const;

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rSale) final;
    void onMouseDown(const gui::MouseEvent& stSouris) final;
    void onMouseMove(const gui::MouseEvent& stSouris) final;
    void onMouseUp(const gui::MouseEvent& stSouris) final;
    void onMouseLeave() override;
    bool onWheel(const gui::WheelEvent& stMolette) override;

protected:
    // After a change to the size of the content or of the window: shows the bars that are needed.
    void RecalculeBarres(gui::Size clContenu);

    virtual void OnDessineZone(gui::Painter& clPeintre) = 0;
    // The left button, when it was not pressed on a bar.
    virtual void OnLButtonDown(gui::Point pt) = 0;
    virtual void OnMouseMove(gui::Point pt) = 0;
    virtual void OnLButtonUp(gui::Point pt) = 0;

private:
    struct stBarre
    {
        gui::Orientation eSens;
        int nLimite = 0;  // the highest position; the bar shows when it is not 0
        int nPosition = 0;
    };

    enum class ePartie
    {
        Aucune,
        FlecheDebut,
        PisteAvant,
        Curseur,
        PisteApres,
        FlecheFin
    };
    struct stCible
    {
        stBarre* pstBarre = nullptr;
        ePartie eLaquelle = ePartie::Aucune;

        bool operator==(const stCible&) const = default;
    };

    // Distances along a bar, from its start.
    struct stMesures
    {
        int nLongueur;
        int nFleche;
        int nDebutCurseur;
        int nLongueurCurseur;
        int nUnites;  // of scrolling, for 100 pixels of the thumb
    };

    const stBarre& stGetBarre(gui::Orientation eSens) const { return m_tabBarres[eSens == gui::Orientation::Vertical]; }
    stMesures stMesure(const stBarre& stLaquelle) const;
    gui::Rect rTroncon(const stBarre& stLaquelle, int nDebut, int nLongueur) const;
    stCible stCibleSous(gui::Point pt);
    void Positionne(stBarre& stLaquelle, int nPosition);
    void TireCurseur(gui::Point pt);
    void Defile(int nPasFleche);
    void Repete(gui::Milliseconds clDelai);

    void DessineBarre(gui::Painter& clPeintre, stBarre& stLaquelle) const;
    void DessineFleche(gui::Painter& clPeintre, stBarre& stLaquelle, ePartie eFleche) const;

    std::array<stBarre, 2> m_tabBarres{{{gui::Orientation::Horizontal}, {gui::Orientation::Vertical}}};
    stCible m_stSurvolee;
    stCible m_stPressee;
    gui::Point m_ptSouris;
    gui::Point m_ptDepart;
    int m_nPositionDepart = 0;
    gui::Timer m_clRepetition;
};
