// The names by which scripts make commands.

#include "commands/registre.h"
#include "commands/requete/affectations.h"
#include "commands/requete/requete_entiere.h"

#include <gtest/gtest.h>

namespace
{

template <class TFonc>
bool bEst(const CFoncUtil* pclFonc)
{
    return dynamic_cast<const TFonc*>(pclFonc) != nullptr;
}

bool bAucune(const CFoncUtil* pclFonc)
{
    return pclFonc == nullptr;
}

TEST(Registre, ANameIsFoundWhateverItsCaseButOnlyWhole)
{
    const struct
    {
        const char16_t* pszNom;
        bool (*pfnAttendue)(const CFoncUtil*);
    } tabCas[] = {
        {u"renommerequete", bEst<CFoncRenommeRequete>},
        {u"RENOMMEREQUETE", bEst<CFoncRenommeRequete>},
        // The assignment of a modification query goes by a name that is not its class's.
        {u"AjouteRubriqueModif", bEst<CFoncAjouteInsert>},
        {u"CFoncAjouteInsert", bAucune},
        {u"RenommeRequete ", bAucune},
        {u"", bAucune},
    };
    const CListeFoncUtil clRegistre;
    for (const auto& [pszNom, pfnAttendue] : tabCas)
        EXPECT_TRUE(pfnAttendue(clRegistre.pclCreeFonctionnalite(pszNom).get())) << os::toUtf8(pszNom);
}

}  // namespace
