#include "lib/messages.h"

#include "lib/erreur.h"
#include "lib/hote.h"

void AfficheErreurHote(const CXError& clErreur)
{
    if (IApplicationHote* pclHote = pclGetApplicationHote(); pclHote && clErreur.bEstLevee())
        pclHote->afficheErreur(clErreur.sGetMessage(), clErreur.sGetTrace());
}
