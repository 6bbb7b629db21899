#pragma once

#include "analysis/jointures/determine_jointure.h"
#include "contract/chemins_fichiers.h"
#include "lib/interface.h"

// The joins between files that the host names. Make it with clCree: the search, which is silent, runs at once.
class CDetermineJointureFichier : public CImplInterfaceAddRefRelease<IListeCheminsFichiers>, public CDetermineJointure
{
public:
    CDetermineJointureFichier(std::span<const Text> tabNoms, IGlobalAnalyse& iAnalyse);

    int nGetNbChemins() const override { return std::ssize(tabGetPropositions()); }
    TRef<ICheminFichiers> piGetChemin(int nIndice) const override;
};
