#pragma once

#include "framework/dialog/dialogue_pilote.h"

// A wizard: one window whose planes are its pages. This class owns the navigation and its buttons; a derived class
// says what each page needs. Page 0 is the part common to all pages.
class CTQAssist : public CTQDialogPilot
{
public:
    // What vnGetPageSuivante may answer instead of a page.
    static constexpr int nPAGE_RESTER = -1;
    static constexpr int nPAGE_TERMINER = -2;

    CTQAssist(TextView sFenetre, gui::WindowHandle hParent);

protected:
    void vInit() override;
    void RET() override;
    TextView pszGetEvenementDefaut() const override;

    virtual void PRE();
    virtual void SUI();
    virtual void AffichePage(int nPage);

    // In the order of a step forward. False refuses the step.
    virtual bool vbVerifiePage(int /*nPage*/) { return true; }
    virtual bool vbQuittePage(int /*nPage*/) { return true; }
    virtual int vnGetPageSuivante(int nPage) { return nPage + 1; }
    virtual bool vbInitPage(int /*nPage*/, bool /*bEnAvant*/) { return true; }
    virtual void vOnEntreePage(int /*nPage*/, bool /*bEnAvant*/) {}
    virtual bool vbTermine() { return true; }
    // "Précédent" on the first page, when m_bPrecedentSurPremierePage allows it.
    virtual void vAvantPremierePage() {}

    void ActiveTerminer();
    void GriseTerminer();

    int nGetPageCourante() const { return m_nPageCourante; }
    int nGetPageQuittee() const { return m_nPageQuittee; }  // by the last "Précédent"; 0 before any
    const std::vector<int>& tabGetHistorique() const { return m_tabHistorique; }
    void AjouteHistorique(int nPage) { m_tabHistorique.push_back(nPage); }
    void SupprimeHistorique(int nIndice);

    int m_nPremierePage = 1;
    int m_nDernierePage = 20;
    bool m_bPrecedentSurPremierePage = false;

private:
    void MajBoutons(int nPage);
    void AvanceVers(int nPage);
    void Refuse();

    int m_nPageCourante = 0;
    int m_nPageQuittee = 0;
    std::vector<int> m_tabHistorique;  // the pages left by "Suivant", the most recent last
};
