#pragma once

#include "analysis/jointures/graphe_liaisons.h"

// One way to join some files: links that connect them, perhaps through others.
class CPropositionJointure
{
public:
    const CTTableau<CReqLiaison>& tabGetLiaisons() const { return m_tabLiaisons; }

    void AjouteLiaison(CReqLiaison clLiaison) { m_tabLiaisons.push_back(std::move(clLiaison)); }
    void AjouteLiaisons(const CPropositionJointure& clAutre);
    bool bContientLiaison(const CReqLiaison& clLiaison) const;

    // "Client.Id <-> Commande.IdClient, Produit"
    CTString GetLibelle() const;

    // The links that can be followed one after the other from that file come first, in that order.
    void OrdonneDepuis(TextView sFichier);

private:
    CTTableau<CReqLiaison> m_tabLiaisons;
};
