#pragma once

#include "analysis/jointures/groupe_fichiers.h"
#include "framework/dialog/dialogue.h"

// Shows the search for joins, and lets the user stop it. Most searches end at once: the window opens only for one
// that lasts, and blocks the others until this object goes.
class CTQJaugeJointure final : public IJaugeJointure, private CTQDialog
{
public:
    explicit CTQJaugeJointure(gui::WindowHandle hParent);

    void SetNbGroupes(int nNombre) override;
    void SetPosition(int nGroupe) override;
    void AvanceJauge() override;
    void AjouteProposition() override;
    bool bArretDemande() const override { return m_bArret; }

private:
    void vInit() override;
    void OnStopJointure() { m_bArret = true; }
    void EcritCompteurs() const;

    std::uint64_t m_nDebut;
    int m_nPas = 1;
    int m_nNbGroupes = 1;
    int m_nGroupe = 1;
    int m_nNbPropositions = 0;
    bool m_bArret = false;
};
