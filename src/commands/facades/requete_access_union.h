#pragma once

#include "commands/facades/requete_access_resultat.h"

// The facade of a union. Its rows are the result items, then the parameter items; its parts are its source files.
class CRequeteAccessUnion : public CRequeteAccessResultat
{
public:
    explicit CRequeteAccessUnion(IDocumentRequete& iDocument, int nLangue = nGetLangueAffichage())
        : CRequeteAccessResultat(iDocument, nLangue)
    {
    }

    void Charge() override;

    bool bAjouteRequeteUNION(TextView sRequete);
    bool bSupprimeRequeteUNION(int nIndice);
    bool bModifieOrdreRequeteUNION(int nAncien, int nNouveau);

private:
    std::optional<IdTexte> eGetAide() const override;
};
