/*
 * Turns the rows of a view of the optimiser into tab-separated text for the clipboard or into
 * tables for the host's documentation service. Each public function picks the view and whether its
 * headings show, then hands the rows to Copie or stTableDe, which lay them out in the same column
 * order. Printing goes through Imprime, which writes the title and subtitle and then calls back
 * for the tables. The engine is only read.
 */
#include "analysis/optimiseur/rapports.h"

#include "contract/hote/documentation.h"
#include "contract/projet/projet.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/gui/data_package.h"
#include "textes/optimiseur.h"

namespace
{

// Widths are shares of their sum.
struct stLargeurs
{
    int nCoche;
    int nDetails;
};

constexpr stLargeurs gstLargeursRequete = {5, 95};

struct stSectionRapport
{
    eVueOptim eVue;
    IdTexte eTitre;
    IdTexte eColonne;
    int nLargeurColonne;
    // The check and details columns; with nLargeurColonne they need not make 100: by query they
    // make 3 + 20 + 78 = 101.
    stLargeurs stAutres;
};

// The project's report is narrower in its check column. Its sections show no picture of the query: the output has none.
constexpr stSectionRapport gtabSections[] = {
    {eVueOptim::Pertinence, eTexte::OptimParPertinence, eTexte::OptimColonneScore, 6, {3, 91}},
    {eVueOptim::Objet, eTexte::OptimParObjets, eTexte::OptimColonneObjet, 20, {3, 78}},
    {eVueOptim::Fichier, eTexte::OptimParFichiers, eTexte::OptimColonneFichier, 20, {3, 77}},
};

// A checked row with the heading "12" gives "X", tab, "12", tab, its description; an unchecked row
// keeps its first tab, so that the columns stay aligned. Each row's pclDetail must not be null.
void Copie(const std::vector<stLigneOptim>& tabLignes, bool bAvecEntetes)
{
    CTString sTexte;
    for (const auto& [sEntete, pclDetail] : tabLignes)
    {
        sTexte += pclDetail->bAppliquer ? u"X\t" : u"\t";
        if (bAvecEntetes)
            sTexte += sEntete + u'\t';
        sTexte += pclDetail->sGetDescription() + u"\r\n";
    }
    gui::setClipboard({.text = sTexte});
}

// stEntetes decides both the heading column and the heading cell of each row, so that the cells
// match the columns in number and order.
stTableDossier stTableDe(const std::vector<stLigneOptim>& tabLignes, const std::optional<stColonneDossier>& stEntetes,
                         const stLargeurs& stAutres)
{
    stTableDossier stTable{{{.nLargeur = stAutres.nCoche}}};
    if (stEntetes)
        stTable.tabColonnes.push_back(*stEntetes);
    stTable.tabColonnes.push_back({sChargeChaine(eTexte::OptimColonneDetails), stAutres.nDetails});

    for (const auto& [sEntete, pclDetail] : tabLignes)
    {
        std::vector<stCelluleDossier>& tabCellules = stTable.tabLignes.emplace_back();
        tabCellules.push_back(
            {.ePictogramme = pclDetail->bAppliquer ? ePictogrammeDossier::Coche : ePictogrammeDossier::Aucun});
        if (stEntetes)
            tabCellules.push_back({sEntete});
        tabCellules.push_back({pclDetail->sGetDescription()});
    }
    return stTable;
}

// EcritCorps runs inside the host's callback, so without the service no table is even built.
void Imprime(TextView sSousTitre, const std::function<void(ISortieDossier&)>& EcritCorps)
{
    IServiceDocumentation* piService = pclGetApplicationHote()->serviceDocumentation();
    if (!piService)
        return;
    const CTString sTitre = sChargeChaine(eTexte::OptimTitreRapport);
    // The callback holds the title, the subtitle and EcritCorps by reference: it must have run
    // before this call returns.
    piService->imprime(sTitre,
                       [&](ISortieDossier& iSortie)
                       {
                           iSortie.debuteChapitre(sTitre);
                           iSortie.ecritTexte(sSousTitre);
                           EcritCorps(iSortie);
                       });
}

}  // namespace

void CopiePropositions(const COptimiseRequete& clMoteur, eVueOptim eVue)
{
    Copie(clMoteur.tabGetVue(eVue), true);
}

void CopiePropositionsRequete(const COptimiseRequete& clMoteur)
{
    Copie(clMoteur.tabGetVue(eVueOptim::Pertinence), false);
}

void ImprimePropositionsRequete(const COptimiseRequete& clMoteur, TextView sRequete)
{
    // sRequete only goes into the subtitle: the rows are not filtered by it, and cover all that
    // the engine's view by relevance holds.
    Imprime(clFormateMessageRes(eTexte::OptimAnalyseObjet, sRequete),
            [&](ISortieDossier& iSortie) {
                iSortie.ecritTable(
                    stTableDe(clMoteur.tabGetVue(eVueOptim::Pertinence), std::nullopt, gstLargeursRequete));
            });
}

void ImprimePropositionsProjet(const COptimiseRequete& clMoteur)
{
    const auto EcritSections = [&](ISortieDossier& iSortie)
    {
        for (const auto& [eVue, eTitre, eColonne, nLargeur, stAutres] : gtabSections)
        {
            iSortie.ecritTexte(u"\r\n\r\n");
            iSortie.ecritTitre(sChargeChaine(eTitre));
            // Each section asks the engine for its own view, so a proposal can be printed under
            // several headings.
            iSortie.ecritTable(
                stTableDe(clMoteur.tabGetVue(eVue), stColonneDossier{sChargeChaine(eColonne), nLargeur}, stAutres));
        }
    };
    const IProjet* piProjet = piGetProjetCourant();
    // Without a current project the report is still printed, with an empty name in its subtitle.
    Imprime(clFormateMessageRes(eTexte::OptimAnalyseProjet, piProjet ? piProjet->nom() : CTString()), EcritSections);
}
