#pragma once

#include "dialogs/optimiseur/optim_requete.h"

// The proposals of several queries, in one of three views.
class COptimAffichage : public CTQDialogOptim
{
protected:
    // The planes of the panel that follow those of the views.
    enum class ePlanMessage
    {
        RienAnalyse = 4,
        EnCours = 5,
        AucuneProposition = 6,
    };

    COptimAffichage(TextView sFenetre, gui::WindowHandle hParent);

    void AfficheVue();
    void AfficheMessage(ePlanMessage ePlan);
    void SauveCoches() override;

private:
    void Copie() override;
    void Imprime() override;
    void OnSelChangePlan();
    void OnCoche();
    void CocheTout(bool bCoche);

    TextView sGetTable() const;
    CTString sColonne(TextView sNom) const { return sConcatenePoint(sGetTable(), sNom); }
    int nGetIdentifiant(int nLigne) const;

    eVueOptim m_eVue = eVueOptim::Pertinence;
};

// Lets the user choose among the project's queries, and analyses those.
class CTQOptimRequeteProjet : public COptimAffichage
{
public:
    CTQOptimRequeteProjet(IProjet& iProjet, gui::WindowHandle hParent);

private:
    void vInit() override;
    void ESC() override;
    COptimiseRequete& clGetMoteur() override { return m_clMoteur; }

    void OnAnalyser();
    void SignaleProgression(TextView sNom, int nIndice);
    void ColorieObjets();

    IProjet& m_iProjet;
    COptimiseRequete m_clMoteur;
    bool m_bEnCours = false;
};

// Shows what the audit's engine has found.
class CFOptimRequeteAudit : public COptimAffichage
{
public:
    CFOptimRequeteAudit(COptimiseRequete& clMoteur, gui::WindowHandle hParent)
        : COptimAffichage(u"OptimRequeteAudit", hParent), m_clMoteur(clMoteur)
    {
    }

private:
    void vInit() override;
    COptimiseRequete& clGetMoteur() override { return m_clMoteur; }

    COptimiseRequete& m_clMoteur;
};
