// Any bytes as the stream of a query. Whatever loads must give its texts, and load again once it has been saved.

#include "lib/buffer/buffer.h"
#include "model/global_analyse.h"
#include "model/instantane.h"
#include "model/requete.h"
#include "model/services.h"

#include <cstdlib>

namespace
{
struct CSansAnalyse : IFournisseurAnalyse
{
    TRef<IGlobalAnalyse> piGetGlobalAnalyse(IProjet*, TextView) override { return nullptr; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pOctets, std::size_t nTaille)
{
    CSansAnalyse clSansAnalyse;
    const TService<IFournisseurAnalyse> clService(clSansAnalyse);

    CTQBuffer clFlux(ByteView(pOctets, nTaille));
    const TRef<CRequete> pclRequete = clCree<CRequete>();
    if (!pclRequete->bChargeDepuisBuffer(clFlux))
        return 0;

    CInstantane(*pclRequete).Restaure(*pclRequete);
    pclRequete->GenereSQL();
    pclRequete->pclGetConditionBase(eTypeCondition::Where)->CalculeDisposition(0);
    pclRequete->pclGetConditionBase(eTypeCondition::Where)->GetDescription(pclRequete);

    CTQBuffer clReecrit;
    if (!pclRequete->bEcritDansBuffer(clReecrit))
        return 0;
    clReecrit.SeekLecture(0);
    if (!clCree<CRequete>()->bChargeDepuisBuffer(clReecrit))
        std::abort();
    return 0;
}
