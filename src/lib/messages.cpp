/*
 * Sends errors to the host, or into the innermost living CErreursRetenues, found through one
 * global pointer.
 */
#include "lib/messages.h"

#include "lib/erreur.h"
#include "lib/hote.h"

namespace
{

CErreursRetenues* pclRetenues = nullptr;

}  // namespace

void AfficheErreurHote(const CXError& clErreur)
{
    // The test for a raised error comes first, or the message of one not raised would be retained.
    if (!clErreur.bEstLevee() || bRetientErreur(clErreur.sGetMessage()))
        return;
    if (IApplicationHote* pclHote = pclGetApplicationHote())
        pclHote->afficheErreur(clErreur.sGetMessage(), clErreur.sGetTrace());
}

bool bRetientErreur(TextView sMessage)
{
    if (!pclRetenues)
        return false;
    Text& sMessages = pclRetenues->m_sMessages;
    sMessages += (sMessages.empty() ? u"" : u"\r\n") + Text(sMessage);
    return true;
}

CErreursRetenues::CErreursRetenues() : m_pclEnglobante(std::exchange(pclRetenues, this)) {}

CErreursRetenues::~CErreursRetenues()
{
    // Collectors nest like a stack, so they must be destroyed in the reverse order of their
    // creation.
    pclRetenues = m_pclEnglobante;
}
