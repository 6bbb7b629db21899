#include "analysis/retro/construction.h"

#include "model/jointures/cycle_detection.h"
#include "model/services.h"

#include <algorithm>
#include <span>

namespace
{

bool bContientJointureExterne(const stJointureSQL& stJointure)
{
    const auto bDuCote = [](const stCoteJointureSQL& stCote)
    { return stCote.pclJointure && bContientJointureExterne(*stCote.pclJointure); };
    return stJointure.eGenre != eJointureSQL::Interne || bDuCote(stJointure.stGauche) || bDuCote(stJointure.stDroite);
}

// The place in FROM of its leftmost table, or of its rightmost.
int nGetTableExtreme(const stJointureSQL& stJointure, stCoteJointureSQL stJointureSQL::*pCote)
{
    const stCoteJointureSQL& stCote = stJointure.*pCote;
    return stCote.pclJointure ? nGetTableExtreme(*stCote.pclJointure, pCote) : stCote.nTable;
}

// Products lean to the left, as they are read: the model writes them without parentheses.
TRef<CNoeudJointureBase> pclProduit(CNoeudJointureBase* pclGauche, CNoeudJointureBase* pclDroite)
{
    const CNoeudJointureOperation* pclSuite = pclDroite->pclGetOperation();
    if (pclSuite && pclSuite->eGetTypeJointure() == eTypeJointure::Aucune)
        return pclProduit(pclProduit(pclGauche, pclSuite->pclGetGauche()), pclSuite->pclGetDroite());
    return clCree<CNoeudJointureOperation>(pclGauche, pclDroite, eTypeJointure::Aucune);
}

bool bEstMarquee(const stEgalite& stLue)
{
    return stLue.eType != eTypeJointure::Interne;
}

// The sets of files that equalities link together: a query joins a few files.
class CGroupesFichiers
{
public:
    // The same file for all those of a set.
    const CFicSrc* pclGroupe(const CFicSrc* pclFichier) const
    {
        for (int nLien = nChercheLien(pclFichier); nLien >= 0; nLien = nChercheLien(pclFichier))
            pclFichier = m_tabLiens[nLien].second;
        return pclFichier;
    }

    // False when they were linked already.
    bool bRelie(const CFicSrc* pclPremier, const CFicSrc* pclSecond)
    {
        const CFicSrc* pclGroupePremier = pclGroupe(pclPremier);
        const CFicSrc* pclGroupeSecond = pclGroupe(pclSecond);
        if (pclGroupePremier == pclGroupeSecond)
            return false;
        m_tabLiens.emplace_back(pclGroupePremier, pclGroupeSecond);
        return true;
    }

private:
    // The link from a file to the one whose set it joined, if it did.
    int nChercheLien(const CFicSrc* pclFichier) const
    {
        return m_tabLiens.nChercheSi([pclFichier](const auto& stLien) { return stLien.first == pclFichier; });
    }

    CTTableau<std::pair<const CFicSrc*, const CFicSrc*>> m_tabLiens;
};

// A tree is built from its leaves up and written from its root down: taken from the last, the equalities of a set are
// written back in their order. Outer joins go lowest, since the other equalities filter their rows.
CTTableau<stEgalite> tabDansLOrdreDeConstruction(const CTTableau<stEgalite>& tabLues, const CGroupesFichiers& clGroupes)
{
    const auto stRang = [&](const stEgalite& stLue)
    {
        const CFicSrc* pclGroupe = clGroupes.pclGroupe(stLue.pclGauche->pclGetFichier());
        const int nPremiereDuGroupe =
            tabLues.nChercheSi([&](const stEgalite& stAutre)
                               { return clGroupes.pclGroupe(stAutre.pclGauche->pclGetFichier()) == pclGroupe; });
        return std::pair(nPremiereDuGroupe, !bEstMarquee(stLue));
    };
    CTTableau<stEgalite> tabOrdonnees = tabLues;
    std::reverse(tabOrdonnees.begin(), tabOrdonnees.end());
    std::stable_sort(tabOrdonnees.begin(), tabOrdonnees.end(),
                     [&](const stEgalite& stA, const stEgalite& stB) { return stRang(stA) < stRang(stB); });
    return tabOrdonnees;
}

void ConstruitArbre(CListeJointure& clJointures, std::span<const stEgalite> tabEgalites)
{
    TListe<CNoeudJointureOperation> tabPaires;
    for (const stEgalite& stLue : tabEgalites)
    {
        const TRef<CCondJointure> pclCondition =
            pclCreeCondJointure(stLue.pclGauche, eOperateur::Egal, stLue.pclDroite);
        const auto bLaRepete = [&](const CNoeudJointureOperation* pclPaire)
        { return pclPaire->nChercheCondJointure(pclCondition) >= 0; };
        if (tabPaires.nChercheSi(bLaRepete) < 0)
            tabPaires.push_back(pclCreeJointure(stLue.pclGauche->pclGetFichier(), stLue.pclDroite->pclGetFichier(),
                                                stLue.eType, pclCondition));
    }
    clJointures.ConstruitArbre(tabPaires);

    // The equalities that share a node came to it from the last too.
    for (CNoeudJointureOperation* pclNoeud : clJointures.tabOperations())
    {
        // Most nodes hold one condition, which is already their ON tree.
        if (pclNoeud->nGetNbCondJointures() == 1 &&
            pclNoeud->clGetConditions().pclGetRacine() == pclNoeud->pclGetCondJointure(0))
            continue;
        TListe<CNoeudCondition> tabDansLOrdre;
        for (int i = pclNoeud->nGetNbCondJointures() - 1; i >= 0; --i)
        {
            const TRef<CCondJointure> pclCondition = TRef(pclNoeud->pclGetCondJointure(i));
            pclNoeud->bSupprimeCondJointure(i);
            pclNoeud->nAjouteCondJointure(pclCondition);
            tabDansLOrdre.push_back(pclCondition);
        }
        pclNoeud->clGetConditions().bConstruitEt(tabDansLOrdre);
    }
}

}  // namespace

void CConstructionRequete::ConstruitFrom()
{
    // Without FROM, the query is a SELECT of its expressions, as the model makes one; nothing to join.
    m_tabFichiers.reserve(m_pstInstruction->tabFrom.size());
    for (const IInfoFrom& stEntree : m_pstInstruction->tabFrom)
    {
        const TextView sAlias = bMemeNom(stEntree.sAlias, stEntree.sNom) ? TextView() : stEntree.sAlias;
        const TextView sDesignation = sAlias.empty() ? stEntree.sNom : sAlias;
        CFicSrc* pclPresent = m_clRequete.pclChercheFichierSource(sDesignation);
        if (stEntree.pclSousRequete)
            Signale(eActionRA::SousRequeteFrom);
        // The model could not tell it from another file, or from its items.
        else if (pclPresent || sAlias.find_first_of(u".[]") != TextView::npos)
            Signale(eActionRA::AliasFichier, sDesignation, stEntree.sNom);
        m_tabFichiers.push_back(pclPresent ? pclPresent : m_clRequete.pclAjouteFichierLu(stEntree.sNom, sAlias));
    }
    ConstruitJointuresFrom();
}

void CConstructionRequete::ConstruitJointuresFrom()
{
    const auto& tabJointures = m_pstInstruction->tabJointures;
    m_bJointureExterneDansFrom = std::any_of(tabJointures.begin(), tabJointures.end(), bContientJointureExterne);

    // The elements of the list, each a join or a lone file, make a cartesian product in their written order.
    TRef<CNoeudJointureBase> pclRacine;
    auto itJointure = tabJointures.begin();
    for (int nTable = 0; nTable < std::ssize(m_tabFichiers); ++nTable)
    {
        TRef<CNoeudJointureBase> pclElement;
        if (itJointure != tabJointures.end() && nGetTableExtreme(*itJointure, &stJointureSQL::stGauche) == nTable)
        {
            nTable = nGetTableExtreme(*itJointure, &stJointureSQL::stDroite);
            pclElement = pclConstruitJointure(*itJointure++);
        }
        else
            pclElement = clCree<CNoeudJointureOperande>(m_tabFichiers[nTable]);
        pclRacine = pclRacine ? pclProduit(pclRacine, pclElement) : pclElement;
    }
    if (m_bJointureExterneDansFrom)
        m_clRequete.clGetJointures().SetRacine(TRef(pclRacine->pclGetOperation()));
}

TRef<CNoeudJointureBase> CConstructionRequete::pclConstruitCote(const stCoteJointureSQL& stCote)
{
    if (stCote.pclJointure)
        return pclConstruitJointure(*stCote.pclJointure);
    return clCree<CNoeudJointureOperande>(m_tabFichiers[stCote.nTable]);
}

TRef<CNoeudJointureBase> CConstructionRequete::pclConstruitJointure(const stJointureSQL& stJointure)
{
    std::optional<stEgalite> stLue = stJointure.stCondition ? stLitEgalite(*stJointure.stCondition) : std::nullopt;
    if (!stJointure.stCondition && stJointure.eGenre != eJointureSQL::Interne)
        Signale(eActionRA::ThetaJointure, stJointure.sTexte);

    const TRef<CNoeudJointureBase> pclGauche = pclConstruitCote(stJointure.stGauche);
    const TRef<CNoeudJointureBase> pclDroite = pclConstruitCote(stJointure.stDroite);
    if (!stLue)
        return pclProduit(pclGauche, pclDroite);

    // The equality stays the way round it was typed: it compares by the collation of its left column.
    const auto bRelie = [&](const CRubAnalyse& clAGauche, const CRubAnalyse& clADroite)
    {
        return pclGauche->bUtiliseFichier(clAGauche.pclGetFichier()) &&
               pclDroite->bUtiliseFichier(clADroite.pclGetFichier());
    };
    if (m_bJointureExterneDansFrom && !bRelie(*stLue->pclGauche, *stLue->pclDroite) &&
        !bRelie(*stLue->pclDroite, *stLue->pclGauche))
        Signale(eActionRA::ConditionMalFormee, stLue->sTexte);

    const TRef<CCondJointure> pclCondition = pclCreeCondJointure(stLue->pclGauche, eOperateur::Egal, stLue->pclDroite);
    const TRef<CNoeudJointureOperation> pclNoeud =
        clCree<CNoeudJointureOperation>(pclGauche, pclDroite, CWrapperSQLAnalyse::eGetTypeJointure(stJointure.eGenre));
    pclNoeud->nAjouteCondJointure(pclCondition);
    pclNoeud->clGetConditions().SetRacine(pclCondition);
    m_tabEgalites.push_back(*stLue);
    return pclNoeud;
}

std::optional<stEgalite> CConstructionRequete::stLitEgalite(const stNoeudSQL& stCondition)
{
    const auto stRefuse = [this](eActionRA eCode, TextView sTexte)
    {
        Signale(eCode, sTexte);
        return std::nullopt;
    };
    if (!bEstComparaison(stCondition.eGenre) ||
        CWrapperSQLAnalyse::nGetOperateurComparaison(stCondition) != eOperateur::Egal)
        return stRefuse(eActionRA::ThetaJointure, stCondition.sTexte);

    const stNoeudSQL& stGauche = stCondition.tabOperandes[0];
    const stNoeudSQL& stDroite = stCondition.tabOperandes[1];
    if (stGauche.eGenre != eNoeudSQL::Colonne)
        return stRefuse(eActionRA::PremierOperandeJointure, stCondition.sTexte);
    if (stDroite.eGenre != eNoeudSQL::Colonne)
        return stRefuse(eActionRA::SecondOperandeJointure, stCondition.sTexte);
    for (const stNoeudSQL& stColonne : stCondition.tabOperandes)
        if (!stColonne.stColonne.sAlias.empty())
            return stRefuse(eActionRA::AliasDansCalcul, stColonne.sTexte);

    stEgalite stLue{pclRubriqueAnalyse(stGauche), pclRubriqueAnalyse(stDroite),
                    nGetTypeJointure(stGauche.stColonne.bExterne, stDroite.stColonne.bExterne), stCondition.sTexte};
    if (!stLue.pclGauche || !stLue.pclDroite || stLue.pclGauche->pclGetFichier() == stLue.pclDroite->pclGetFichier())
        return stRefuse(eActionRA::ConditionMalFormee, stCondition.sTexte);
    return stLue;
}

void CConstructionRequete::AjouteJointureWhere(const stNoeudSQL& stCondition, bool bSousUnOu)
{
    if (m_eClause == eTypeCondition::Having)
        return Signale(eActionRA::JointureDansHaving, stCondition.sTexte);
    if (!bEstSelect())
    {
        // Two columns of the one file are no join, but a comparison a condition cannot hold, as in a SELECT.
        const auto bAutreFichier = [this](const stNoeudSQL& stColonne)
        { return stColonne.stColonne.bQualifiee && !bMemeNom(stColonne.stColonne.sFichier, m_sFichierReference); };
        if (std::none_of(stCondition.tabOperandes.begin(), stCondition.tabOperandes.end(), bAutreFichier))
            return Signale(eActionRA::ConditionMalFormee, stCondition.sTexte);
        return Signale(eActionRA::PlusieursFichiers, m_sFichierReference, stCondition.sTexte);
    }
    if (bSousUnOu)
        Signale(eActionRA::OuSurJointure);

    const std::optional<stEgalite> stLue = stLitEgalite(stCondition);
    if (!stLue)
        return;
    // Such a condition filters the rows of the joins in FROM; in the tree it would be one of them.
    const bool bMarquee = stLue->eType != eTypeJointure::Interne;
    if (m_bJointureExterneDansFrom || (bMarquee && !m_pstInstruction->tabJointures.empty()))
        Signale(eActionRA::ConditionMalFormee, stCondition.sTexte);
    else
        m_tabEgalites.push_back(*stLue);
}

void CConstructionRequete::AssembleJointures()
{
    const bool bMarquees = m_tabEgalites.nChercheSi(bEstMarquee) >= 0;
    if (!m_tabEgalites.empty())
        m_clRequete.stGetOptions().bNotationExterne = bMarquees;

    // The tree has one kind for each of its nodes: with marks, two files may be joined in one way only.
    CGroupesFichiers clGroupes;
    for (const stEgalite& stLue : m_tabEgalites)
        if (!clGroupes.bRelie(stLue.pclGauche->pclGetFichier(), stLue.pclDroite->pclGetFichier()) && bMarquees)
            Signale(eActionRA::ConditionMalFormee, stLue.sTexte);

    CListeJointure& clJointures = m_clRequete.clGetJointures();
    if (!m_bJointureExterneDansFrom && m_tabEgalites.size() < 2)
        ConstruitArbre(clJointures, m_tabEgalites);
    else if (!m_bJointureExterneDansFrom)
        ConstruitArbre(clJointures, tabDansLOrdreDeConstruction(m_tabEgalites, clGroupes));
    // They count as made by hand, so that a later detection keeps them.
    for (CCondJointure* pclCondition : clJointures.CollecteCondJointures())
        m_clRequete.nAjouteCondJointure(TRef(pclCondition));
    m_clRequete.OrdonneFichiersSource();
}

// The editor checks the joins at each refresh and at each save. If it would find them wanting, it would make others.
void CConstructionRequete::VerifieJointuresStables()
{
    if (m_tabFichiers.size() < 2)
        return;
    if (CCycleDetection(m_clRequete, &m_iAnalyse).nDetecte() > 0)
        return Signale(eActionRA::ConditionMalFormee, m_tabEgalites.back().sTexte);

    // Once stored, a file that only multiplies the rows cannot be told from one that a join has left behind.
    const auto bNeSertARien = [this](const CFicSrc* pclFichier)
    {
        const auto bEnVient = [pclFichier](const CRubAnalyse* pclColonne)
        { return pclColonne->pclGetFichier() == pclFichier; };
        return m_clRequete.tabGetRubriquesAnalyse().nChercheSi(bEnVient) < 0 &&
               !m_clRequete.bFichierSourceUtilise(pclFichier, false);
    };
    if (m_tabFichiers.nChercheSi(bNeSertARien) < 0 &&
        TService<IDeterminationJointures>::iGet().bJointuresAJour(m_clRequete, m_iAnalyse))
        return;
    Signale(eActionRA::OperateurInvalide, m_pstInstruction->sFrom);
}
