#pragma once

#include "analysis/jointures/determine_jointure.h"

// Opens the windows that the determination of joins asks for.
class CFenetresJointures final : public IFenetresJointures
{
public:
    std::unique_ptr<IJaugeJointure> piOuvreJauge() override;
    std::optional<int> nChoisitProposition(CDetermineJointureRequete& clDetermination) override;
};
