#pragma once

#include "contract/analyse.h"
#include "lib/chaine.h"

class IDocumentRequete;

// Drives the controls that choose the connection on which a query runs as it is written.
class CQBRequeteSansCorrection
{
public:
    // The check box enables the combo, and the label describes the connection; either may be left out.
    CQBRequeteSansCorrection(IDocumentRequete& iDocument, TextView sCombo, TextView sCase = {}, TextView sLibelle = {});

    // False, with the combo untouched, when the document has no analysis. Without a name, selects the first connection.
    bool RemplitConnexions(TextView sConnexion);
    void MajEtat(bool bActif) const;
    void MajEtatDepuisCase() const;
    void AfficheDescription() const;

private:
    IDocumentRequete& m_iDocument;
    CTString m_sCombo;
    CTString m_sCase;
    CTString m_sLibelle;
    std::vector<stConnexion> m_tabConnexions;
};
