/*
 * Turns a command name met in a script into a new command object. A constant table pairs each name
 * with a function that builds the matching class; the lookup scans that table from the top, and
 * the listing returns its names in the same order. A command made here holds only its constructor
 * defaults, and its arguments have to be read into it before it is run.
 */
#include "commands/registre.h"

#include "commands/conditions/modification_condition.h"
#include "commands/conditions/reserve.h"
#include "commands/requete/affectations.h"
#include "commands/requete/parametres.h"
#include "commands/requete/requete_entiere.h"
#include "commands/rubriques/regroupements.h"
#include "commands/rubriques/resultats.h"
#include "commands/rubriques/tris.h"

namespace
{

struct stFonctionnalite
{
    TextView sNom;
    PFoncUtil (*pfnCree)();
};

// Each class in the table must be constructible without arguments, which is why CFoncAjouteInsert,
// for one, defaults its pointer to null. A plain function per class lets the table stay constexpr.
template <class TFonc>
PFoncUtil pclCree()
{
    return std::make_unique<TFonc>();
}

// Scripts depend on these names, and on this very listing, in which one comes twice.
constexpr stFonctionnalite FONCTIONNALITES[] = {
    {u"AjouteRubriqueResultat", pclCree<CFoncAjouteRubriqueResultat>},
    {u"SupprimeRubriqueResultat", pclCree<CFoncSupprimeRubriqueResultat>},
    {u"RenommeRubriqueResultat", pclCree<CFRenommeRubriqueResultat>},
    {u"ModifieAgregatRubriqueResultat", pclCree<CFModifieAgregatRubriqueResultat>},
    {u"ChangeIndiceRubriqueResultat", pclCree<CFoncChangeIndiceRubriqueResultat>},
    {u"AjouteRubriqueTri", pclCree<CFAjouteRubriqueTri>},
    {u"SupprimeRubriqueTri", pclCree<CFSupprimeRubriqueTri>},
    {u"ChangeIndiceRubriqueTri", pclCree<CFoncChangeIndiceRubriqueTri>},
    {u"ChangeTri", pclCree<CFChangeTri>},
    {u"AjouteRubriqueGroupe", pclCree<CFoncAjouteRubriqueGroupe>},
    {u"FSupprimeRubriqueGroupe", pclCree<CFSupprimeRubriqueGroupe>},
    {u"AjouteCondition", pclCree<CFoncAjouteCondition>},
    {u"ModifieCondition", pclCree<CFoncModifieCondition>},
    {u"SupprimeCondition", pclCree<CFoncSupprimeCondition>},
    {u"ExtraitCondition", pclCree<CFoncExtraitCondition>},
    {u"AjouteReserveET", pclCree<CFoncAjouteReserveET>},
    {u"AjouteReserveOU", pclCree<CFoncAjouteReserveOU>},
    {u"ModifieEtOuViaExpression", pclCree<CFoncModifieEtOuViaExpression>},
    {u"FModifieValeurParametre", pclCree<CFModifieValeurParametre>},
    {u"FModifieActiveParametre", pclCree<CFModifieActiveParametre>},
    {u"FModifieIndiceParametre", pclCree<CFModifieIndiceParametre>},
    {u"FModifieNomParametre", pclCree<CFModifieNomParametre>},
    {u"RenommeRequete", pclCree<CFoncRenommeRequete>},
    {u"RenommeRequete", pclCree<CFoncRenommeRequete>},
    {u"AjouteRubriqueModif", pclCree<CFoncAjouteInsert>},
};

}  // namespace

PFoncUtil CListeFoncUtil::pclCreeFonctionnalite(TextView sNom) const
{
    for (const stFonctionnalite& stLigne : FONCTIONNALITES)
    {
        // Case is ignored, so "ajoutecondition" finds AjouteCondition. The first match wins, so
        // the second RenommeRequete line shows up only in tabGetNoms.
        if (os::equal(stLigne.sNom, sNom, os::Ignore::Case))
            return stLigne.pfnCree();
    }
    // Null is how the caller learns that no command has this name.
    return nullptr;
}

std::vector<TextView> CListeFoncUtil::tabGetNoms() const
{
    // The views point at string literals, so they stay valid for as long as the program runs.
    std::vector<TextView> tabNoms;
    for (const stFonctionnalite& stLigne : FONCTIONNALITES)
        tabNoms.push_back(stLigne.sNom);
    return tabNoms;
}
