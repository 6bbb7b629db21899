/*
 * Makes empty transfer groups, or rebuilds them from bytes, with null for unreadable ones.
 */
#pragma once

#include "contract/hote/transfert.h"

namespace host
{

class TransferService final : public IServiceTransfert
{
public:
    std::unique_ptr<IGroupeTransfert> creeGroupe() override;
    std::unique_ptr<IGroupeTransfert> litGroupe(std::span<const std::uint8_t> bytes) override;
};

}  // namespace host
