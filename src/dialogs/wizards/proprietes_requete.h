#pragma once

#include "dialogs/base/dialogue_requete.h"
#include "dialogs/base/sans_correction.h"
#include "framework/undo/fonc_util.h"

class CRequete;

// What the descriptions of a modification query and of a typed query share: name, label, connection and encoding.
// Nothing changes before OK, whose commands go straight to the document.
class CTQProprietesRequete : public CTQDialogRequete
{
public:
    // Once validated: the user wants to see the SQL text next.
    bool bCodeDemande() const { return m_bCodeDemande; }

protected:
    CTQProprietesRequete(TextView sFenetre, IDocumentRequete& iDocument, gui::WindowHandle hParent);

    void vInit() override;

    // One for each of these settings that the user has changed. Nothing, after a message, when the name is refused.
    std::optional<std::vector<PFoncUtil>> tabCommandesProprietes() const;
    // Stops at the first command that is not done, and answers why.
    eExecution nExecute(std::vector<PFoncUtil> tabCommandes) const;

    CRequete& clGetRequete() const;

    IDocumentRequete& m_iDocument;

private:
    void OnAfficheCode();

    CQBRequeteSansCorrection m_clConnexion;
    bool m_bCodeDemande = false;
};
