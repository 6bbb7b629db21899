/*
 * Reads and writes integer settings through the host's store; writes go under the module's root,
 * the place that reads try first.
 */
#include "lib/parametres.h"

#include "contract/hote/environnement.h"
#include "lib/hote.h"

int nLitParametreModule(TextView sCle, int nDefaut)
{
    const IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    if (!piEnvironnement)
        return nDefaut;
    // A stored 0 counts as found, since the optional is tested and not its value.
    if (const std::optional<int> nValeur = piEnvironnement->litEntier(sCle, piEnvironnement->racineParametres()))
        return *nValeur;
    return piEnvironnement->litEntier(sCle, {}).value_or(nDefaut);
}

void EcritParametreModule(TextView sCle, int nValeur)
{
    if (IEnvironnementHote* piEnvironnement = piGetEnvironnementHote())
        piEnvironnement->ecritEntier(sCle, nValeur, piEnvironnement->racineParametres());
}
