/*
 * Loads the buttons and the editing menu from resources, builds the query toolbar from a list of
 * command ids, and hands them all to the host's frame. A toolbar list holds only ids; texts and
 * pictures come from the loaded buttons, so each command it names must be among them.
 */
#include "editor/module/barres.h"

#include "canvas/plan.h"
#include "commandes/editeur.h"
#include "contract/hote/cadre.h"
#include "editor/document/commandes_requete.h"
#include "lib/hote.h"

namespace
{

constexpr int nBOUTONS = 16000;
constexpr int nMENU_EDITION = 5107;
constexpr int nPANNEAU_MESSAGES = 0;
// Shares the lists with the command ids, so no command placed on a toolbar may have the id 0.
constexpr int SEPARATEUR = 0;

using namespace eCommandeRequete;
using namespace eCommandeEditeur;

// clang-format off
constexpr int BARRE_BUREAU[] = {
    Description, Conditions, Tris, Avance, Parametres, SEPARATEUR,
    CodeSQL, SEPARATEUR,
    OptionsBarreOutils, clGPlan::ID_GRILLE, VueEnsemble, SEPARATEUR,
    RetroAnalyse, CreerEtat, Optimiser, OptimiserProjet};

constexpr int BARRE_RAPPORTS[] = {
    Description, Conditions, Tris, Avance, SEPARATEUR,
    Parametres, SEPARATEUR,
    CodeSQL, OptionsBarreOutils, SEPARATEUR,
    RetroAnalyse, CreerEtat};
// clang-format on

gui::Menu clComposeBarre(const gui::Menu& clBoutons, std::span<const int> tabCommandes)
{
    gui::Menu clBarre;
    for (const int nCommande : tabCommandes)
        clBarre.items.push_back(nCommande == SEPARATEUR ? gui::Menu::separator() : *clBoutons.find(nCommande));
    return clBarre;
}

}  // namespace

void EnregistreBarres(ICadreHote& iCadre)
{
    gui::Menu clBoutons = gui::loadMenu(nBOUTONS);
    // The resource wraps the menu that is wanted: its first item is the one registered, so it must
    // have one.
    const gui::Menu clEdition = gui::loadMenu(nMENU_EDITION).items.front();
    std::span<const int> tabBarre = BARRE_BUREAU;
    if (bEstProduitRapports())
    {
        // Cuts Optimiser and all that follows it, so the order of the button resource matters: a
        // button added after Optimiser is lost to this product, and BARRE_RAPPORTS must not name
        // it.
        clBoutons.items.erase(std::ranges::find(clBoutons.items, Optimiser, &gui::Menu::command),
                              clBoutons.items.end());
        tabBarre = BARRE_RAPPORTS;
    }

    iCadre.enregistreIndicateurs({nPANNEAU_MESSAGES, clGPlan::ID_INDICATEUR_ZOOM});
    iCadre.enregistreBarreOutils(nBOUTONS, clBoutons);
    iCadre.enregistreBarreOutils(nBARRE_OUTILS_REQUETE, clComposeBarre(clBoutons, tabBarre));
    iCadre.enregistreMenuEdition(clEdition);
}
