/*
 * Declares the object that implements ICode2TQx for queries. Its state is small: two borrowed
 * services, an optional project, and the references taken for the host. The operations take a name
 * and look it up afresh on each call, so the host keeps no pointer between calls except those it
 * asks for.
 */
#pragma once

#include "contract/operations_element.h"
#include "contract/ref.h"
#include "lib/chaine.h"

class CDocRequete;
class CDocTQTemplateRequete;
class CManipObjetTQ;
class CRequete;

// Serves the host that names a query in code: finds its element or its document, and passes the operation on.
class CCode2TQR final : public ICode2TQx
{
public:
    CCode2TQR(CManipObjetTQ& clManip, CDocTQTemplateRequete& clTemplate);
    // Defined in the .cpp because it destroys references to CRequete, which is only declared here.
    ~CCode2TQR();

    int nGetVersion() const override { return 12; }
    bool bOuvreElement(TextView sNom, TextView sChemin, bool bEcriture, TextView sCheminAlternatif) override;
    void LibereElement(TextView sNom) override;
    std::optional<std::vector<std::uint8_t>> tabLitPartieHote(TextView sNom) override;
    bool bEcritPartieHote(TextView sNom, std::span<const std::uint8_t> tabOctets) override;
    bool bSauveElement(TextView sNom) override;
    bool bADocument(TextView sNom) const override;
    Text sGetSQLActif() const override;
    bool bVersionAnterieureActive() const override;
    gui::Answer nDemandeSauvegarde(TextView sNom) override;
    bool bDeclareAuProjet(TextView sNom) override;
    bool bSauveDocument(TextView sNom, bool bDemande) override;
    Text sGetErreur() const override;
    bool bPrepareDemande(eDemandeElement eDemande, TextView sNom) override;
    bool bExecuteDemande(eDemandeElement eDemande, TextView sNom) override;
    bool bPasseEnEcriture(TextView sNom, bool bRechargementAutorise) override;
    std::optional<stDroitsElement> stGetDroits(TextView sNom) const override;
    bool bLibereEcriture(TextView sNom) override;
    IEdObjet* piGetObjet(TextView sNom) const override;
    IProjet* piGetProjetElement(TextView sNom) const override;
    // Hands back the previous project, so that a caller can set its own for a while and then
    // restore the old one.
    IProjet* piSetProjet(IProjet* piProjet) override { return std::exchange(m_piProjet, piProjet); }
    IProjet* piGetProjet() const override { return m_piProjet; }

private:
    // Null for a name that the manager does not know; callers must test it.
    CRequete* pclCherche(TextView sNom) const;
    bool bPrepareCodeSQL(TextView sNom);
    bool bChangeMode(TextView sNom, bool bEcriture);
    bool bOuvreEditeur(eDemandeElement eDemande, TextView sNom);
    bool bBasculeFichier(TextView sNom, bool bExtraction);

    // This and the template are borrowed: both must outlive this object.
    CManipObjetTQ& m_clManip;
    CDocTQTemplateRequete& m_clTemplate;
    // Null means that the current project is used.
    IProjet* m_piProjet = nullptr;
    std::vector<TRef<CRequete>> m_tabOuvertes;  // once for each open that the host has not released
};
