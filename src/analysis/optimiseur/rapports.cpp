#include "analysis/optimiseur/rapports.h"

#include "contract/hote/documentation.h"
#include "contract/projet/projet.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/gui/data_package.h"
#include "textes/optimiseur.h"

namespace
{

// Widths are percentages.
constexpr int nLargeurCoche = 5;

struct stSectionRapport
{
    eVueOptim eVue;
    IdTexte eTitre;
    IdTexte eColonne;
    int nLargeurColonne;
};

constexpr stSectionRapport gtabSections[] = {
    {eVueOptim::Pertinence, eTexte::OptimParPertinence, eTexte::OptimColonneScore, 8},
    {eVueOptim::Objet, eTexte::OptimParObjets, eTexte::OptimColonneObjet, 20},
    {eVueOptim::Fichier, eTexte::OptimParFichiers, eTexte::OptimColonneFichier, 20},
};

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

stTableDossier stTableDe(const std::vector<stLigneOptim>& tabLignes, const std::optional<stColonneDossier>& stEntetes)
{
    stTableDossier stTable{{{.nLargeur = nLargeurCoche}}};
    if (stEntetes)
        stTable.tabColonnes.push_back(*stEntetes);
    stTable.tabColonnes.push_back(
        {sChargeChaine(eTexte::OptimColonneDetails), 100 - nLargeurCoche - (stEntetes ? stEntetes->nLargeur : 0)});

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

void Imprime(TextView sSousTitre, const std::function<void(ISortieDossier&)>& EcritCorps)
{
    IServiceDocumentation* piService = pclGetApplicationHote()->serviceDocumentation();
    if (!piService)
        return;
    const CTString sTitre = sChargeChaine(eTexte::OptimTitreRapport);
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
    Imprime(clFormateMessageRes(eTexte::OptimAnalyseObjet, sRequete), [&](ISortieDossier& iSortie)
            { iSortie.ecritTable(stTableDe(clMoteur.tabGetVue(eVueOptim::Pertinence), std::nullopt)); });
}

void ImprimePropositionsProjet(const COptimiseRequete& clMoteur)
{
    const auto EcritSections = [&](ISortieDossier& iSortie)
    {
        for (const auto& [eVue, eTitre, eColonne, nLargeur] : gtabSections)
        {
            iSortie.ecritTitre(sChargeChaine(eTitre));
            iSortie.ecritTable(
                stTableDe(clMoteur.tabGetVue(eVue), stColonneDossier{sChargeChaine(eColonne), nLargeur}));
        }
    };
    const IProjet* piProjet = piGetProjetCourant();
    Imprime(clFormateMessageRes(eTexte::OptimAnalyseProjet, piProjet ? piProjet->nom() : Text()), EcritSections);
}
