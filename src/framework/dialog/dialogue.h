#pragma once

// framework/dialog stands between the module and the window engine: the binding (moteur_rv.h), the functions that drive
// controls by name (champs.h, listes.h), the base classes of dialogs and wizards, and the general questions.
// docs/windows.md shows how to add a window.

#include "framework/dialog/listes.h"

#include <functional>
#include <vector>

// The object behind one window of the library. It opens the window, receives its events by name and ends it.
class CTQDialog
{
public:
    // What nOuvre answers, unless Termine was given something else.
    static constexpr int nNON_OUVERT = 0;
    static constexpr int nVALIDE = 1;
    static constexpr int nANNULE = 2;

    // With sSousFenetre the window is known under that name while it is open.
    explicit CTQDialog(TextView sFenetre, gui::WindowHandle hParent = {}, TextView sSousFenetre = {},
                       TextView sPrefixe = {});
    CTQDialog(const CTQDialog&) = delete;
    CTQDialog& operator=(const CTQDialog&) = delete;
    // Closes the window if it is still open.
    virtual ~CTQDialog();

    int nOuvre();
    bool bOuvre() { return nOuvre() == nVALIDE; }
    void OuvreNonModal();
    // Makes this object the one behind the next panel that ChangeFenetreInterne shows.
    void AttacheCommeModule();

    // The window closes when the running event returns. From vInit, it never shows.
    void Termine(int nResultat);
    virtual void Ferme();

    const CTString& sGetNomFenetre() const { return m_sNom; }
    gui::WindowHandle hGetHWnd() const { return m_hFenetre; }
    int nGetResultat() const { return m_nResultat; }
    int nGetPlan() const;

    // Makes control names designate this window's from outside its events. Give the answer back to RestaureContexte.
    HContexteElement ReactiveContexte() const;
    static void RestaureContexte(HContexteElement hPrecedent);

    virtual void vOnEvenement(TextView sEvenement);

    // Binds an event to its handler, replacing any earlier one. The case of the name does not count.
    void Associe(TextView sEvenement, std::function<void()> fnTraitement);
    template <class TDialogue>
    void Associe(TextView sEvenement, void (TDialogue::*pfnTraitement)())
    {
        Associe(sEvenement, [this, pfnTraitement] { (static_cast<TDialogue*>(this)->*pfnTraitement)(); });
    }

protected:
    // Fills the controls. An override calls its base.
    virtual void vInit();
    // OK and Cancel. An override calls its base to end the window, and just returns to keep it open.
    virtual void RET();
    virtual void ESC();

    // Ties a control to a variable, which must outlive the window: vInit writes the control, RET reads it back.
    void Lie(TextView sChamp, CTString& sValeur);
    void Lie(TextView sChamp, int& nValeur);
    void EchangeDonnees(bool bSauve);

    // True when the event needs no other handler.
    virtual bool vbTraiteEvenement(TextView /*sEvenement*/) { return false; }
    virtual void vEvenementInconnu(TextView /*sEvenement*/) {}
    // After vInit.
    virtual void vOnCreation() {}
    virtual bool vbFermeSurFin() const { return true; }
    virtual void AideFenetre();
    // The help that the window gives by itself: asked for with "CtxHelp", and given when the guide has none.
    virtual void AideContextuelle() {}

    bool bFinDemandee() const { return m_bFinDemandee; }

private:
    struct stEvenement
    {
        CTString sNom;
        std::function<void()> fnTraitement;
    };

    struct stEchange
    {
        std::function<void()> fnCharge;
        std::function<void()> fnSauve;
    };

    static void RecoitEvenement(void* pDialogue, TextView sEvenement);
    void Ouvre(eFonctionRV eOuverture);
    void Cree();
    void Distribue(TextView sEvenement);
    bool bTraiteAide(TextView sEvenement);
    void AideParCle(TextView sSujet);
    void FermeFenetre();

    CTString m_sNom;
    CTString m_sTexteOuverture;
    gui::WindowHandle m_hParent;
    gui::WindowHandle m_hFenetre;
    HContexteElement m_hContexte = 0;
    int m_nResultat = nNON_OUVERT;
    int m_nLangueMoteur = 0;  // to put back at the close
    bool m_bFinDemandee = false;
    bool m_bModule = false;
    std::vector<stEvenement> m_tabEvenements;
    std::vector<stEchange> m_tabEchanges;
};
