#pragma once

#include "framework/undo/pilote_editeur.h"

// The commands on a query that a script may name.
class CListeFoncUtil : public IRegistreFonc
{
public:
    PFoncUtil pclCreeFonctionnalite(TextView sNom) const override;
    std::vector<TextView> tabGetNoms() const override;
};
