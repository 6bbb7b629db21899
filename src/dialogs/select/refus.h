#pragma once

#include "commands/facades/requete_access_base.h"

#include <functional>

// A command that the facade refused, in a message box: its reason, or a plain word when it gave none.
void SignaleRefus(const CIssue& clIssue);

// Does what OK asks of the facade; fnOperation answers the facade's own answer. When a command or the facade refuses,
// or the facade answers false without any outcome, the window says why and answers false, so that it stays open for
// the user to choose otherwise; the steps already made stay in the facade, which Cancel undoes.
bool bAccepte(CRequeteAccessBase& clAcces, const std::function<bool()>& fnOperation);
