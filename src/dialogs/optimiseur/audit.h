#pragma once

#include "analysis/optimiseur/optimise_requete.h"
#include "contract/audit.h"

// The module's entry in the host's static audit: the optimiser, run over every query of the project.
// The queries are read at the first run only.
class CIAS_OptimRequetes final : public IInfoAuditStatique
{
public:
    explicit CIAS_OptimRequetes(IAuditStatique& iAudit) : m_iAudit(iAudit) {}

    Text sGetTitre() const override;
    bool bAQuelqueChoseAAuditer() const override { return !m_iAudit.elements(eTypeElement::Requete).empty(); }
    void Execute() override;

    // Queries that could not be read are something to report.
    bool bRienASignaler() const override
    {
        return m_clMoteur.tabGetListeTriee().empty() && !m_clMoteur.bAucuneEtudiee();
    }
    Text sGetResume() const override;
    Text sGetConseil() const override;
    Text sGetLien() const override;
    bool bAfficheDetails(gui::WindowHandle hParent) override;

private:
    void ChargeRequetes(IProjet& iProjet);

    IAuditStatique& m_iAudit;
    COptimiseRequete m_clMoteur;
    bool m_bRequetesChargees = false;
};
