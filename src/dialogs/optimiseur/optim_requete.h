#pragma once

// dialogs/optimiseur shows the keys that the optimiser proposes: for one query, for the project, or for the audit.

#include "analysis/optimiseur/optimise_requete.h"
#include "dialogs/base/dialogue_requete.h"

// What the three windows share. Each is validated only when it has written keys into an analysis.
class CTQDialogOptim : public CTQDialogRequete
{
public:
    // Runs the window and, when keys were written, offers to generate their analyses. True in that case.
    bool bOptimise();

protected:
    CTQDialogOptim(TextView sFenetre, gui::WindowHandle hParent);

    virtual COptimiseRequete& clGetMoteur() = 0;

    // From the check boxes on the screen into the proposals. It comes before each of the next two, and the write.
    virtual void SauveCoches() = 0;
    virtual void Copie() = 0;
    virtual void Imprime() = 0;

    void RET() override { ESC(); }

private:
    void AssocieApresCoches(TextView sEvenement, void (CTQDialogOptim::*pfnTraitement)());
    void ModifieAnalyse();
};

class CTQOptimRequete : public CTQDialogOptim
{
public:
    CTQOptimRequete(CRequete& clRequete, gui::WindowHandle hParent);

private:
    void vInit() override;
    CTString sGetExplication() const;
    COptimiseRequete& clGetMoteur() override { return m_clMoteur; }
    void SauveCoches() override;
    void Copie() override;
    void Imprime() override;

    CRequete& m_clRequete;
    COptimiseRequete m_clMoteur;
};
