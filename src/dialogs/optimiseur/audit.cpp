/*
 * Runs the optimiser over the project's queries for the host's audit and words the outcome.
 * Execute resets the engine, loads the queries if that is not yet done, studies them and then
 * frees the database context. The summary and the details window read what m_clMoteur has kept, so
 * they depend on an earlier Execute.
 */
#include "dialogs/optimiseur/audit.h"

#include "contract/projet/projet.h"
#include "dialogs/optimiseur/optim_projet.h"
#include "lib/hote.h"
#include "lib/jauge.h"
#include "lib/ressources.h"
#include "textes/optimiseur.h"

Text CIAS_OptimRequetes::sGetTitre() const
{
    return sChargeChaine(eTexte::AuditOptimTitre);
}

Text CIAS_OptimRequetes::sGetConseil() const
{
    return sChargeChaine(eTexte::AuditOptimConseil);
}

Text CIAS_OptimRequetes::sGetLien() const
{
    return sChargeChaine(eTexte::AuditOptimLien);
}

Text CIAS_OptimRequetes::sGetResume() const
{
    if (bRienASignaler())
        return {};
    // Reached with no proposal only when no query could be studied, so this message takes the
    // place of a count of 0.
    if (m_clMoteur.bAucuneEtudiee())
        return sChargeChaine(eTexte::OptimAucuneEtudiee);
    const int nNombre = m_clMoteur.nGetNbRequetesAOptimiser();
    return clFormateMessageRes(nNombre < 2 ? eTexte::AuditOptimUneRequete : eTexte::AuditOptimPlusieursRequetes,
                               nNombre);
}

void CIAS_OptimRequetes::ChargeRequetes(IProjet& iProjet)
{
    const std::vector<Text> tabNoms = m_iAudit.elements(eTypeElement::Requete);
    CJaugeProgression clJauge(eTexte::AuditOptimTitre, static_cast<int>(tabNoms.size()));
    for (const Text& sNom : tabNoms)
    {
        // The step lasts for one turn of the loop, so it covers the reading of this query.
        const CEtapeJauge clEtape(clJauge, sNom);
        m_clMoteur.bAjouteObjet(&iProjet, sNom);
    }
}

void CIAS_OptimRequetes::Execute()
{
    m_clMoteur.Reinitialise();
    IProjet* piProjet = piGetProjetCourant();
    if (!piProjet)
        return;
    // The flag is set after the project test: a run without a project leaves the loading to a
    // later run.
    if (!std::exchange(m_bRequetesChargees, true))
        ChargeRequetes(*piProjet);

    // Over nothing to study, a gauge would only flash on the screen.
    const int nObjets = static_cast<int>(m_clMoteur.tabGetObjets().size());
    const std::unique_ptr<IJauge> piJauge =
        nObjets > 0 ? pclGetApplicationHote()->creeJauge(
                          clFormateMessageRes(eTexte::OptimAnalyseProjet, piProjet->nom()), nObjets)
                    : nullptr;
    m_clMoteur.bLance(
        [&](TextView sNom, int nIndice)
        {
            // Calls without a name have nothing to display, and there is no gauge when the engine
            // holds no queries.
            if (!piJauge || sNom.empty())
                return;
            piJauge->setPosition(nIndice);
            piJauge->setTexte(clFormateMessageRes(eTexte::OptimAnalyseObjet, sNom));
        });
    // The audit's findings may stay for the rest of the session: they must not keep the database's context meanwhile.
    m_clMoteur.LibereContexte();
}

bool CIAS_OptimRequetes::bAfficheDetails(gui::WindowHandle hParent)
{
    return CFOptimRequeteAudit(m_clMoteur, hParent).bOptimise();
}
