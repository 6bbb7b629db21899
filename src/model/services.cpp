#include "model/services.h"

#include "contract/composants_sql.h"
#include "contract/projet/projet.h"
#include "lib/hote.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/requete.h"

namespace
{
std::unique_ptr<ISqlAnalyse> g_piAnalyseurSQL;
std::unique_ptr<ISqlSauve> g_piConstructeurSQL;
std::uint32_t g_nVersionComposants = 1;
}  // namespace

TRef<IGlobalAnalyse> piGetAnalyseRequete(const CRequete* pclRequete)
{
    // The query's own path counts only when its project has no analysis: it is put together only then, as this is
    // asked for every name written and every condition described.
    IProjet* piProjet = piGetProjetRequete(pclRequete);
    const bool bParChemin = pclRequete && (!piProjet || !piProjet->analyse());
    return TService<IFournisseurAnalyse>::iGet().piGetGlobalAnalyse(piProjet,
                                                                    bParChemin ? pclRequete->GetChemin() : CTString());
}

stLibellesAnalyse stGetLibellesAnalyse(const CRequete* pclRequete)
{
    if (!bEstProduitRapports())
        return {};
    return {piGetAnalyseRequete(pclRequete), pclGetApplicationHote()->langue()};
}

void SetComposantsSQL(std::unique_ptr<ISqlAnalyse> piAnalyseur, std::unique_ptr<ISqlSauve> piConstructeur)
{
    g_piAnalyseurSQL = std::move(piAnalyseur);
    g_piConstructeurSQL = std::move(piConstructeur);
    ++g_nVersionComposants;
}

std::uint32_t nGetVersionComposantsSQL()
{
    return g_nVersionComposants;
}

const ISqlAnalyse* piGetAnalyseurSQL()
{
    return g_piAnalyseurSQL.get();
}

const ISqlSauve* piGetConstructeurSQL()
{
    return g_piConstructeurSQL.get();
}
