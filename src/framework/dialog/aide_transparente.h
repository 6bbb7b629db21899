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
    // The controls that the notes speak of, in the owner's client area. Each note stands beside its own.
    void SetCibles(const std::array<gui::Rect, nNB_ZONES>& tabCibles);
    // Where the notes go in the area that the bubble covers: beside their controls, covering none of them, no other
    // text or button of the owner, nor each other where there is room for it, and inside the area.
    std::array<gui::Rect, nNB_ZONES> tabPlaceNotes() const;

    // Covers the client area of the owner: at once when bVisible, else after a first rest of the mouse.
    void Cree(gui::WindowHandle hProprietaire, bool bVisible);
    void Detruit();
    bool bEstCreee() const { return m_eEtat != eEtat::Absente; }
    bool bEstAffichee() const { return m_eEtat == eEtat::Affichee || m_eEtat == eEtat::EnDisparition; }
    // Whether the notes have been shown at least once.
    bool bAEteVue() const { return m_bVue; }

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
    gui::Size clTailleNote(int nZone) const;
    void DessineZone(gui::Painter& clPeintre, int nZone, const gui::Rect& rcNote) const;

    eEtat m_eEtat = eEtat::Absente;
    gui::WindowHandle m_hProprietaire;
    std::array<IdTexte, nNB_ZONES> m_tabTextes{};
    std::array<gui::Rect, nNB_ZONES> m_tabCibles{};
    gui::Point m_ptCurseur;
    gui::Timer m_clTimer;
    bool m_bVue = false;
};
