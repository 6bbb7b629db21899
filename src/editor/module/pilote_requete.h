/*
 * Declares the pilot that links script commands to the query template and to the active query. The
 * base class receives the command table and the refusals through the two protected overrides, and
 * the private functions are the targets of that table.
 */
#pragma once

#include "framework/undo/pilote_editeur.h"

class CDocRequete;
class CDocTQTemplateRequete;
class CViewRequete;
enum class eTypeRequete;

// The script commands that create, open and inspect queries. docs/scripts.md lists them.
class CPilotEditeurRequete : public CPiloteEditeur
{
public:
    CPilotEditeurRequete(const IRegistreFonc& clRegistre, CDocTQTemplateRequete& clTemplate);

    Text versionModule() const override;

protected:
    CTablePilotage clGetTableDerivee() override;
    // Empty when the command is not one that needs a query.
    std::optional<Text> sRefusSansDocument(TextView sNom) const override;

private:
    bool bCreeRequete(ICommandePilotage& clCommande);
    bool bCreeRequeteSimple(ICommandePilotage& clCommande);
    bool bCreeRequeteCalcul(ICommandePilotage& clCommande);
    bool bCreeRequeteModif(eTypeRequete eType, ICommandePilotage& clCommande);
    // Passes bCreee through unchanged, so that a creation command can return this call directly.
    bool bAnnonceNom(ICommandePilotage& clCommande, bool bCreee) const;
    bool bOuvreRequete(ICommandePilotage& clCommande);
    bool bPatchToutRequete(ICommandePilotage& clCommande);
    bool bGetInfoRequete(ICommandePilotage& clCommande);
    bool bGenereGraphique(ICommandePilotage& clCommande);
    bool bSelectionneJointure(ICommandePilotage& clCommande);
    bool bDeselectionneTout(ICommandePilotage& clCommande);

    // Null, and the command has its error, when no query is active.
    CDocRequete* pclRequeteActive(ICommandePilotage& clCommande) const;

    // Held by reference and not owned: the template must outlive the pilot.
    CDocTQTemplateRequete& m_clTemplate;
};
