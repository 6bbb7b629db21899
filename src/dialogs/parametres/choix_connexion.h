#pragma once

#include "dialogs/base/dialogue_requete.h"
#include "dialogs/base/sans_correction.h"

// Asks on which connection a query is run as it is written. The choice stays in the query, as an undo step.
class CTQWQBReqSansCorrection : public CTQDialogRequete
{
public:
    CTQWQBReqSansCorrection(IDocumentRequete& iDocument, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;

    IDocumentRequete& m_iDocument;
    CQBRequeteSansCorrection m_clConnexions;
};
