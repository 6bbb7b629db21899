/*
 * Loads the rows of a union and passes changes to its parts on to commands.
 */
#include "commands/facades/requete_access_union.h"

#include "commands/requete/unions.h"
#include "model/requete.h"
#include "textes/facades.h"

void CRequeteAccessUnion::Charge()
{
    // The results come first, because loading them clears the rows.
    ChargeResultats();
    ChargeParametres();
}

bool CRequeteAccessUnion::bAjouteRequeteUNION(TextView sRequete)
{
    return bExecute<CFAjouteRequeteUNION>(sRequete);
}

bool CRequeteAccessUnion::bSupprimeRequeteUNION(int nIndice)
{
    return bExecute<CFSupprimeRequeteUNION>(nIndice);
}

bool CRequeteAccessUnion::bModifieOrdreRequeteUNION(int nAncien, int nNouveau)
{
    return bExecute<CFModifieOrdreRequeteUNION>(nAncien, nNouveau);
}

std::optional<IdTexte> CRequeteAccessUnion::eGetAide() const
{
    // A union with fewer than two parts has nothing to unite yet, so the help text is offered.
    if (clGetRequete().nGetNbFichiersSource() < 2)
        return eTexte::AideUnionVide;
    return std::nullopt;
}
