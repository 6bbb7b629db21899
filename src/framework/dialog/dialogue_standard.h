#pragma once

#include "framework/dialog/dialogue_pilote.h"

#include <variant>

// Drives any window of the library that needs no class of its own: fields are written when it opens, and read back
// when it ends by "RET", "RETRY" or "YES".
class CFDialogStd : public CTQDialogPilot
{
public:
    // What nOuvre answers beside nVALIDE and nANNULE.
    static constexpr int nABANDON = 3;
    static constexpr int nREESSAYER = 4;
    static constexpr int nIGNORER = 5;
    static constexpr int nOUI = 6;
    static constexpr int nNON = 7;
    static constexpr int nAIDE = 9;

    using CValeurChamp = std::variant<int, CTString>;

    // Plane 0 leaves the window's own.
    CFDialogStd(TextView sFenetre, gui::WindowHandle hParent, int nPlan = 0);

    void AjouteChampTexte(TextView sChamp, TextView sTexte, bool bRelire);
    void AjouteChampEntier(TextView sChamp, int nValeur, bool bRelire);
    // The integer 0 for a field that was not added.
    CValeurChamp ValeurChamp(TextView sChamp) const;
    // n of the last event "SELn".
    int nGetSelection() const { return m_nSelection; }

protected:
    void vInit() override;
    void RET() override;
    bool vbTraiteEvenement(TextView sEvenement) override;
    void AideFenetre() override { Termine(nAIDE); }

private:
    struct stChampToVal
    {
        CTString sChamp;
        CValeurChamp clValeur;
        bool bRelire;
    };

    void RelitEtTermine(int nResultat);

    int m_nPlan;
    int m_nSelection = 0;
    std::vector<stChampToVal> m_tabChamps;
};
