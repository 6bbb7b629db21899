#pragma once

#include "contract/projet/evenements.h"

#include <vector>

// Keeps what the module remembers of a project true to it, for as long as the subscriptions live.
[[nodiscard]] std::vector<std::unique_ptr<IAbonnement>> tabAbonneAuxEvenements(IServiceEvenements& iEvenements);
