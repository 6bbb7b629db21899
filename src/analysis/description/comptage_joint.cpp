#include "analysis/description/langage_naturel.h"

#include "lib/conversion.h"
#include "lib/ressources.h"
#include "model/conditions/cond_sel.h"
#include "model/conditions/noeud_condition.h"
#include "model/global_analyse.h"
#include "model/jointures/liste_jointure.h"
#include "model/jointures/noeud_jointure.h"
#include "model/requete.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_analyse.h"
#include "model/services.h"
#include "platform/os/text.h"
#include "textes/langage_naturel.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

void CollecteFeuillesExigees(const CNoeudCondition* pclNoeud, std::vector<const CCondSel*>& tabFeuilles)
{
    if (const auto* pclOp = pclConvertit<const CNoeudConditionOp>(pclNoeud))
    {
        if (pclOp->nGetOperateur() != eOperateurNoeud::Et)
            return;
        for (int nFils = 0; nFils < pclOp->nGetNbFils(); ++nFils)
            CollecteFeuillesExigees(pclOp->pclGetFils(nFils), tabFeuilles);
    }
    else if (const auto* pclFeuille = pclConvertit<const CCondSel>(pclNoeud))
        tabFeuilles.push_back(pclFeuille);
}

namespace
{

// An equality of the joins, seen from one side: an item of pclDe equals the item sRubrique of pclVers.
struct stEgaliteVers
{
    const CFicSrc* pclDe;
    const CFicSrc* pclVers;
    TextView sRubrique;
};

void AjouteEgalite(const CRubAnalyse& clA, const CRubAnalyse& clB, std::vector<stEgaliteVers>& tabEgalites)
{
    tabEgalites.push_back({clA.pclGetFichier(), clB.pclGetFichier(), clB.sGetNom()});
    tabEgalites.push_back({clB.pclGetFichier(), clA.pclGetFichier(), clA.sGetNom()});
}

// The equalities that an ON tree demands whatever else holds.
void CollecteEgalitesExigees(const CNoeudCondition* pclNoeud, std::vector<stEgaliteVers>& tabEgalites)
{
    std::vector<const CCondSel*> tabFeuilles;
    CollecteFeuillesExigees(pclNoeud, tabFeuilles);
    for (const CCondSel* pclCondition : tabFeuilles)
    {
        const auto* pclGauche = pclConvertit<const CRubAnalyse>(pclCondition->pclGetRubrique());
        const auto* pclDroite = pclConvertit<const CRubAnalyse>(pclCondition->pclGetRubriqueDroite());
        if (pclCondition->eGetComparaison() == eOperateur::Egal && pclGauche && pclDroite)
            AjouteEgalite(*pclGauche, *pclDroite, tabEgalites);
    }
}

// Among the keys of the file, one that tells its records apart and whose items are all among these.
bool bCleDistinctiveParmi(const IFichierGenerique& iFichier, const std::vector<TextView>& tabRubriques)
{
    const auto bDonnee = [&](const Text& sRubrique)
    {
        return std::ranges::any_of(tabRubriques,
                                   [&](TextView sDonnee) { return nCompareChaineSansCasse(sDonnee, sRubrique) == 0; });
    };
    return std::ranges::any_of(
        iFichier.tabCles(),
        [&](const stCle& stUneCle)
        {
            const bool bDistingue = stUneCle.eGenre == eGenreCle::Primaire || stUneCle.eGenre == eGenreCle::Unique;
            return bDistingue && !stUneCle.tabRubriques.empty() && std::ranges::all_of(stUneCle.tabRubriques, bDonnee);
        });
}

// Before its joins are found, as in the description window, a query will be joined along the links of the analysis,
// through files that it does not hold yet where need be: the same walk as below, over the files of the analysis.
// Nothing is assumed of a file that the query holds twice.
bool bLiaisonsSansRepetition(const CRequete& clRequete, const CFicSrc* pclCompte, IGlobalAnalyse& iAnalyse)
{
    std::set<Text> tabVoulus;
    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
    {
        if (!tabVoulus.insert(os::toLower(pclFichier->sGetNom())).second)
            return false;
    }

    // From each file, the equalities of its links: the item of the file at the other end, and that file's name.
    struct stVers
    {
        Text sCle;
        TextView sFichier;
        TextView sRubrique;
    };
    std::map<Text, std::vector<stVers>> tabDepuis;
    for (int nLiaison = 0; nLiaison < iAnalyse.nGetNbLiaisons(); ++nLiaison)
    {
        const stLiaison* pstLiaison = iAnalyse.pclGetLiaison(nLiaison);
        const Text sCle = os::toLower(pstLiaison->stPremiere.sFichier);
        const Text sReference = os::toLower(pstLiaison->stSeconde.sFichier);
        if (sCle == sReference)
            continue;
        tabDepuis[sReference].push_back({sCle, pstLiaison->stPremiere.sFichier, pstLiaison->stPremiere.sRubrique});
        tabDepuis[sCle].push_back({sReference, pstLiaison->stSeconde.sFichier, pstLiaison->stSeconde.sRubrique});
    }

    std::set<Text> tabAtteints{os::toLower(pclCompte->sGetNom())};
    std::vector<Text> tabAParcourir(tabAtteints.begin(), tabAtteints.end());
    std::map<Text, std::vector<TextView>> tabDonnees;
    while (!tabAParcourir.empty())
    {
        const Text sFichier = std::move(tabAParcourir.back());
        tabAParcourir.pop_back();
        for (const stVers& stEgalite : tabDepuis[sFichier])
        {
            if (tabAtteints.contains(stEgalite.sCle))
                continue;
            std::vector<TextView>& tabRubriques = tabDonnees[stEgalite.sCle];
            tabRubriques.push_back(stEgalite.sRubrique);
            const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(stEgalite.sFichier);
            if (piFichier && bCleDistinctiveParmi(*piFichier, tabRubriques))
            {
                tabAtteints.insert(stEgalite.sCle);
                tabAParcourir.push_back(stEgalite.sCle);
            }
        }
    }
    return std::ranges::all_of(tabVoulus, [&](const Text& sVoulu) { return tabAtteints.contains(sVoulu); });
}

// Every record of the counted file meets at most one record of each other file: from it, inner joins reach every
// other file through equalities that give one of its distinctive keys. The rows of the join are then its records.
bool bJointureSansRepetition(const CRequete& clRequete, const CFicSrc* pclCompte, IGlobalAnalyse& iAnalyse)
{
    const CListeJointure& clJointures = clRequete.clGetJointures();
    if (!clJointures.bToutesInternes())
        return false;
    if (!clJointures.pclGetRacine())
        return bLiaisonsSansRepetition(clRequete, pclCompte, iAnalyse);
    std::vector<stEgaliteVers> tabEgalites;
    for (const CNoeudJointureOperation* pclOperation : clJointures.tabOperations())
        CollecteEgalitesExigees(pclOperation->clGetConditions().pclGetRacine(), tabEgalites);

    std::vector<const CFicSrc*> tabAtteints{pclCompte};
    const auto bAtteint = [&](const CFicSrc* pclFichier)
    { return std::ranges::find(tabAtteints, pclFichier) != tabAtteints.end(); };
    for (bool bProgres = true; bProgres;)
    {
        bProgres = false;
        for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        {
            if (bAtteint(pclFichier))
                continue;
            std::vector<TextView> tabRubriques;
            for (const stEgaliteVers& stEgalite : tabEgalites)
            {
                if (stEgalite.pclVers == pclFichier && bAtteint(stEgalite.pclDe))
                    tabRubriques.push_back(stEgalite.sRubrique);
            }
            const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(pclFichier->sGetNom());
            if (piFichier && bCleDistinctiveParmi(*piFichier, tabRubriques))
            {
                tabAtteints.push_back(pclFichier);
                bProgres = true;
            }
        }
    }
    return std::ssize(tabAtteints) == clRequete.nGetNbFichiersSource();
}

}  // namespace

std::optional<stComptageJoint> stGetComptageJoint(const CRequete& clRequete, const CRubAgregat& clAgregat)
{
    const auto* pclColonne = pclConvertit<const CRubAnalyse>(clAgregat.pclGetRubriqueAgregee());
    const CFicSrc* pclCompte = pclColonne ? pclColonne->pclGetFichier() : nullptr;
    if (!clAgregat.bEstCountEtoile() || !pclCompte || clRequete.nGetNbFichiersSource() < 2)
        return std::nullopt;

    stComptageJoint stComptage{.sFichier = pclCompte->sGetAliasOuNom()};
    for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
    {
        if (pclFichier != pclCompte)
            stComptage.tabAutres.push_back(pclFichier->sGetAliasOuNom());
    }
    const TRef<IGlobalAnalyse> piAnalyse = piGetAnalyseRequete(&clRequete);
    if (piAnalyse && bJointureSansRepetition(clRequete, pclCompte, *piAnalyse))
        return std::nullopt;
    const TRef<IFichierGenerique> piFichier = piAnalyse ? piAnalyse->piGetFichierParNom(pclCompte->sGetNom()) : nullptr;
    for (const stCle& stUneCle : piFichier ? piFichier->tabCles() : std::span<const stCle>())
    {
        const bool bDistingue = stUneCle.eGenre == eGenreCle::Primaire || stUneCle.eGenre == eGenreCle::Unique;
        if (bDistingue && stUneCle.tabRubriques.size() == 1)
        {
            stComptage.sCle = stUneCle.tabRubriques.front();
            break;
        }
    }
    return stComptage;
}

CTString sConseilComptageJoint(const stComptageJoint& stComptage)
{
    const CTString sAutres = sEnumere(stComptage.tabAutres);
    if (stComptage.sCle.empty())
        return clFormateMessageRes(eTexte::ConseilCompterUneFoisSansCle, stComptage.sFichier, sAutres);
    return clFormateMessageRes(eTexte::ConseilCompterUneFois, stComptage.sFichier, sAutres, stComptage.sCle);
}
