#pragma once

#include "lib/id_texte.h"
#include "platform/gui/timer.h"
#include "platform/gui/window.h"

#include <array>

// The see-through help that floats over a dialog: three numbered notes and a footer. It stays out of the way: it
// appears once the mouse has rested, goes as soon as the mouse moves, and takes neither clicks nor the focus.
class CAideTrans : public gui::Window
{
public:
    static constexpr int nNB_ZONES = 4;  // the last one is the footer

    void SetTextes(IdTexte eZone1, IdTexte eZone2, IdTexte eZone3, IdTexte ePied);
    // The top left corners of the notes, in the owner's client area. A note that would stick out is moved back in.
    void SetPositions(const std::array<gui::Point, nNB_ZONES>& tabPositions);

    // Covers the client area of the owner: at once when bVisible, else after a first rest of the mouse.
    void Cree(gui::WindowHandle hProprietaire, bool bVisible);
    void Detruit();
    bool bEstCreee() const { return m_eEtat != eEtat::Absente; }
    bool bEstAffichee() const { return m_eEtat == eEtat::Affichee || m_eEtat == eEtat::EnDisparition; }

    // Covers that part of the owner's client area from now on, and waits for the next rest of the mouse.
    void SetZoneCible(const gui::Rect& rcZone);

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rcARedessiner) override;

private:
    enum class eEtat
    {
        Absente,
        EnAttente,
        Affichee,
        EnDisparition,
    };

    void Passe(eEtat eNouvelEtat, gui::Milliseconds nDelai);
    void OnTimer();
    void DessineZone(gui::Painter& clPeintre, int nZone) const;

    eEtat m_eEtat = eEtat::Absente;
    gui::WindowHandle m_hProprietaire;
    std::array<IdTexte, nNB_ZONES> m_tabTextes{};
    std::array<gui::Point, nNB_ZONES> m_tabPositions{};
    gui::Point m_ptCurseur;
    gui::Timer m_clTimer;
};
