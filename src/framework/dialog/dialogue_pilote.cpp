/*
 * Reports a dialog's events to the host and, when the host drives the module, plays the user's
 * part. vOnCreation then runs a loop that sends events to the dialog, taken from the host's script
 * or else the default event of each plane, for as long as the dialog is running. Ferme completes
 * the record before the window goes.
 */
#include "framework/dialog/dialogue_pilote.h"

#include "contract/hote/pilotage.h"
#include "lib/hote.h"

#include <set>

bool CTQDialogPilot::bSansUtilisateur()
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    return pclHote && pclHote->estPilote();
}

void CTQDialogPilot::vOnEvenement(TextView sEvenement)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    // Kept now, for the event may close the window and clear the handle, and both notes must name
    // the same one.
    const gui::WindowHandle hFenetre = hGetHWnd();
    if (pclHote)
        pclHote->journalPilotage().debutEvenement(hFenetre);
    CTQDialog::vOnEvenement(sEvenement);
    if (pclHote)
        pclHote->journalPilotage().finEvenement(hFenetre);
}

void CTQDialogPilot::vOnCreation()
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (!pclHote)
        return;
    if (!pclHote->estPilote())
        return pclHote->journalPilotage().fenetreOuverte(hGetHWnd());

    pclHote->journalMessages().ecritTrace(os::format(u"< (CTQDialogPilot) Ouvre '%s'", sGetNomFenetre()));
    if (!bEnCours())
        return;

    m_bSuitLeScript = pclHote->journalMessages().piloteFenetre();
    m_bDansBoucle = true;
    AfficheChamp(sMA_FENETRE);
    TraiteEvenementsRV();
    if (m_bSuitLeScript)
        SuitLeScript();
    else
        JoueEvenementsDefaut();
    m_bDansBoucle = false;
}

void CTQDialogPilot::vEvenementInconnu(TextView sEvenement)
{
    // A name unknown to the dialog is reported only when the script sent it.
    if (m_bSuitLeScript && sEvenement == m_sEvenementDuScript)
        pclGetApplicationHote()->journalMessages().evenementInconnu(sEvenement);
}

void CTQDialogPilot::SuitLeScript()
{
    IJournalMessages& clScript = pclGetApplicationHote()->journalMessages();
    // Lets RET be tried once when the script runs out; if the dialog is still running after that,
    // it is abandoned.
    bool bValidationTentee = false;
    while (bEnCours())
    {
        if (const std::optional<Text> sEvenement = clScript.prochainEvenement())
        {
            m_sEvenementDuScript = *sEvenement;
            if (*sEvenement == u"ESC")
                Abandonne();
            else
                vOnEvenement(*sEvenement);
        }
        else if (!std::exchange(bValidationTentee, true))
            vOnEvenement(u"RET");
        else
            Abandonne();
    }
}

// An event that leads to no new page would be refused for ever.
void CTQDialogPilot::JoueEvenementsDefaut()
{
    std::set<int> setPlansVus;
    while (bEnCours())
    {
        // A dialog that stays on plane 0 gets its default event once, and is abandoned on the
        // second round.
        if (setPlansVus.insert(nGetPlan()).second)
            vOnEvenement(pszGetEvenementDefaut());
        else
            Abandonne();
    }
}

void CTQDialogPilot::Abandonne()
{
    vOnEvenement(u"ESC");
    // An ESC handler may keep the window open, so the end is then marked here.
    if (!bFinDemandee())
        Termine(nANNULE);
}

void CTQDialogPilot::Ferme()
{
    // Once the handle is cleared no host is taken, so a second call records nothing.
    IApplicationHote* pclHote = hGetHWnd() ? pclGetApplicationHote() : nullptr;
    if (pclHote && pclHote->estPilote())
    {
        IJournalMessages& clJournal = pclHote->journalMessages();
        if (std::exchange(m_bSuitLeScript, false))
            clJournal.finFenetre();
        if (nGetErreurRV() != eCodeRV::Succes)
            clJournal.ecritErreur(os::format(u"Erreur Rivelle : %s", pszGetErreurRV()));
        RepriseRV();
        clJournal.ecritTrace(os::format(u"> (CTQDialogPilot) Ferme '%s'", sGetNomFenetre()));
    }
    else if (pclHote)
        pclHote->journalPilotage().fenetreFermee(hGetHWnd());
    CTQDialog::Ferme();
}
