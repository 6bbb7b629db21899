#pragma once

#include "lib/chaine.h"
#include "platform/gui/timer.h"
#include "platform/gui/window.h"

// A picture that fades in over the middle of a window, stays a moment, then fades out.
class CStaticTransparent : public gui::Window
{
public:
    enum class eEtat
    {
        Cache,
        Apparition,
        Affiche,
        Disparition
    };

    explicit CStaticTransparent(gui::Window& clProprietaire) : m_clProprietaire(clProprietaire) {}

    // A value below 1 stands for the default.
    void SetEtapesApparition(int nEtapes) { m_nEtapesApparition = nEtapes < 1 ? nEtapesApparitionDefaut : nEtapes; }
    void SetEtapesDisparition(int nEtapes) { m_nEtapesDisparition = nEtapes < 1 ? nEtapesDisparitionDefaut : nEtapes; }
    void SetPeriode(int nMs) { m_nPeriode = nMs < 1 ? nPeriodeDefaut : nMs; }
    void SetDureeAffichage(int nMs) { m_nDureeAffichage = nMs < 1 ? nDureeAffichageDefaut : nMs; }

    // Replaces at once what was showing.
    void Affiche(gui::Size clTaille, gui::Drawing Dessine);
    void Cache();

    eEtat eGetEtat() const { return m_eEtat; }
    // From 0, when only the owner is seen, to 1.
    double dGetOpacite() const;

    void onPaint(gui::Painter& clPeintre, const gui::Rect& rSale) override;

protected:
    gui::Window& m_clProprietaire;

private:
    static constexpr int nEtapesApparitionDefaut = 4;
    static constexpr int nEtapesDisparitionDefaut = 16;
    static constexpr int nPeriodeDefaut = 25;
    static constexpr int nDureeAffichageDefaut = 600;

    void Attend(int nMs);
    void OnTimer();

    int m_nEtapesApparition = nEtapesApparitionDefaut;
    int m_nEtapesDisparition = nEtapesDisparitionDefaut;
    int m_nPeriode = nPeriodeDefaut;
    int m_nDureeAffichage = nDureeAffichageDefaut;

    gui::Drawing m_Dessine;
    eEtat m_eEtat = eEtat::Cache;
    int m_nEtape = 0;  // how far from being wholly seen
    gui::Timer m_clMinuterie;
};

// The same, for a text in a frame.
class CLibelleTransparent : public CStaticTransparent
{
public:
    using CStaticTransparent::CStaticTransparent;

    void AfficheTexte(TextView sTexte);
    // Empty while hidden.
    CTString sGetTexte() const { return eGetEtat() == eEtat::Cache ? CTString() : m_sTexte; }

private:
    CTString m_sTexte;
};
