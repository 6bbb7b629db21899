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
#include "textes/langage_naturel.h"

#include <algorithm>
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

// Before its joins are found, as in the description window, a query will be joined along the links of the analysis
// between its files. Nothing is assumed of a file that the query holds twice.
void CollecteEgalitesDesLiaisons(const CRequete& clRequete, IGlobalAnalyse& iAnalyse,
                                 std::vector<stEgaliteVers>& tabEgalites)
{
    const auto pclFichierNomme = [&](TextView sNom) -> const CFicSrc*
    {
        const CFicSrc* pclTrouve = nullptr;
        for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        {
            if (nCompareChaineSansCasse(pclFichier->sGetNom(), sNom) != 0)
                continue;
            if (pclTrouve)
                return nullptr;
            pclTrouve = pclFichier;
        }
        return pclTrouve;
    };
    for (int nLiaison = 0; nLiaison < iAnalyse.nGetNbLiaisons(); ++nLiaison)
    {
        const stLiaison* pstLiaison = iAnalyse.pclGetLiaison(nLiaison);
        const CFicSrc* pclCle = pclFichierNomme(pstLiaison->stPremiere.sFichier);
        const CFicSrc* pclReference = pclFichierNomme(pstLiaison->stSeconde.sFichier);
        if (!pclCle || !pclReference || pclCle == pclReference)
            continue;
        tabEgalites.push_back({pclReference, pclCle, pstLiaison->stPremiere.sRubrique});
        tabEgalites.push_back({pclCle, pclReference, pstLiaison->stSeconde.sRubrique});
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

// Every record of the counted file meets at most one record of each other file: from it, inner joins reach every
// other file through equalities that give one of its distinctive keys. The rows of the join are then its records.
bool bJointureSansRepetition(const CRequete& clRequete, const CFicSrc* pclCompte, IGlobalAnalyse& iAnalyse)
{
    const CListeJointure& clJointures = clRequete.clGetJointures();
    if (!clJointures.bToutesInternes())
        return false;
    std::vector<stEgaliteVers> tabEgalites;
    if (clJointures.pclGetRacine())
    {
        for (const CNoeudJointureOperation* pclOperation : clJointures.tabOperations())
            CollecteEgalitesExigees(pclOperation->clGetConditions().pclGetRacine(), tabEgalites);
    }
    else
        CollecteEgalitesDesLiaisons(clRequete, iAnalyse, tabEgalites);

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
