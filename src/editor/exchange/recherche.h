#pragma once

// editor/exchange is how queries meet the rest of the project and the host's tools: search (this header), import,
// translation, and the description of their SQL to a builder.

#include "contract/recherche.h"

// Finds the analysis items, the result items and the parameters of a query.
class CClientRechercheRequete final : public IClientRechercheTexte
{
public:
    TRef<IEdObjet> piGetElement(const stIdentElement& stElement) override;
    std::vector<std::unique_ptr<IElementRecherche>> Recherche(IEdObjet& iElement) override;
};
