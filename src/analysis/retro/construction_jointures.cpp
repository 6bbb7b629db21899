#include "analysis/retro/construction.h"

#include "model/jointures/cycle_detection.h"
#include "model/services.h"

#include <map>

namespace
{

bool bContientJointureExterne(const stJointureSQL& stJointure)
{
    const auto bDuCote = [](const stCoteJointureSQL& stCote)
    { return stCote.pclJointure && bContientJointureExterne(*stCote.pclJointure); };
    return stJointure.eGenre != eJointureSQL::Interne || bDuCote(stJointure.stGauche) || bDuCote(stJointure.stDroite);
}

}  // namespace

void CConstructionRequete::ConstruitFrom()
{
    if (m_pstInstruction->tabFrom.empty() && m_pstInstruction->tabHorsArbre.empty())
        Signale(eActionRA::OperateurInvalide, m_pstInstruction->sTexte);

    for (const IInfoFrom& stEntree : m_pstInstruction->tabFrom)
    {
        const TextView sAlias = stEntree.sAlias == stEntree.sNom ? TextView() : stEntree.sAlias;
        const TextView sDesignation = sAlias.empty() ? stEntree.sNom : sAlias;
        if (stEntree.pclSousRequete)
            Signale(eActionRA::SousRequeteFrom);
        // The model could not tell it from another file, or from its items.
        else if (m_clRequete.bExisteFichierSource(sDesignation) || sAlias.find_first_of(u".[]") != TextView::npos)
            Signale(eActionRA::AliasFichier, sDesignation, stEntree.sNom);
        m_tabFichiers.Ajoute(m_clRequete.bAjouteFichierSource(stEntree.sNom, sAlias));
    }

    const auto& tabJointures = m_pstInstruction->tabJointures;
    m_bJointureExterneDansFrom = std::any_of(tabJointures.begin(), tabJointures.end(), bContientJointureExterne);
    TRef<CNoeudJointureBase> pclRacine;
    for (const stJointureSQL& stJointure : tabJointures)
    {
        const TRef<CNoeudJointureBase> pclSuivante = pclConstruitJointure(stJointure);
        if (pclRacine)
            pclRacine = clCree<CNoeudJointureOperation>(pclRacine, pclSuivante, eTypeJointure::Aucune);
        else
            pclRacine = pclSuivante;
    }
    if (m_bJointureExterneDansFrom)
        m_clRequete.clGetJointures().SetRacine(pclRacine->pclGetOperation());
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
    const eTypeJointure eType = stLue ? CWrapperSQLAnalyse::eGetTypeJointure(stJointure.eGenre) : eTypeJointure::Aucune;
    const TRef<CNoeudJointureOperation> pclNoeud = clCree<CNoeudJointureOperation>(pclGauche, pclDroite, eType);
    if (!stLue)
        return pclNoeud;

    // The model reads the kind of a join against the left and right items of its condition.
    if (!pclGauche->bUtiliseFichier(stLue->pclGauche->pclGetFichier()))
        std::swap(stLue->pclGauche, stLue->pclDroite);
    if (m_bJointureExterneDansFrom && (!pclGauche->bUtiliseFichier(stLue->pclGauche->pclGetFichier()) ||
                                       !pclDroite->bUtiliseFichier(stLue->pclDroite->pclGetFichier())))
        Signale(eActionRA::ConditionMalFormee, stLue->sTexte);

    const TRef<CCondJointure> pclCondition = pclCreeCondJointure(stLue->pclGauche, eOperateur::Egal, stLue->pclDroite);
    pclNoeud->nAjouteCondJointure(pclCondition);
    pclNoeud->clGetConditions().SetRacine(pclCondition);
    m_tabEgalites.Ajoute(*stLue);
    return pclNoeud;
}

std::optional<CConstructionRequete::stEgalite> CConstructionRequete::stLitEgalite(const stNoeudSQL& stCondition)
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
        return Signale(eActionRA::PlusieursFichiers, m_sFichierReference, stCondition.sTexte);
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
        m_tabEgalites.Ajoute(*stLue);
}

void CConstructionRequete::AssembleJointures()
{
    const bool bMarquees =
        m_tabEgalites.nChercheSi([](const stEgalite& stLue) { return stLue.eType != eTypeJointure::Interne; }) >= 0;
    if (!m_tabEgalites.empty())
        m_clRequete.stGetOptions().bNotationExterne = bMarquees;
    if (bMarquees)
        VerifieJointuresMarquees();

    CListeJointure& clJointures = m_clRequete.clGetJointures();
    if (!m_bJointureExterneDansFrom)
    {
        TListe<CNoeudJointureOperation> tabPaires;
        for (const stEgalite& stLue : m_tabEgalites)
        {
            const TRef<CCondJointure> pclCondition =
                pclCreeCondJointure(stLue.pclGauche, eOperateur::Egal, stLue.pclDroite);
            if (m_clRequete.nAjouteCondJointure(pclCondition) >= 0)
                tabPaires.Ajoute(pclCreeJointure(stLue.pclGauche->pclGetFichier(), stLue.pclDroite->pclGetFichier(),
                                                 stLue.eType, pclCondition));
        }
        clJointures.ConstruitArbre(tabPaires);
    }
    // They count as made by hand, so that a later detection keeps them.
    for (CCondJointure* pclCondition : clJointures.CollecteCondJointures())
        m_clRequete.nAjouteCondJointure(pclCondition);
    m_clRequete.OrdonneFichiersSource();
}

// The tree has one kind for each of its nodes: with marks, two files may be joined in one way only.
void CConstructionRequete::VerifieJointuresMarquees()
{
    std::map<const CFicSrc*, const CFicSrc*> clParents;
    const auto pclGroupe = [&clParents](const CFicSrc* pclFichier)
    {
        while (clParents.contains(pclFichier))
            pclFichier = clParents[pclFichier];
        return pclFichier;
    };
    for (const stEgalite& stLue : m_tabEgalites)
    {
        const CFicSrc* pclGauche = pclGroupe(stLue.pclGauche->pclGetFichier());
        const CFicSrc* pclDroite = pclGroupe(stLue.pclDroite->pclGetFichier());
        if (pclGauche == pclDroite)
            Signale(eActionRA::ConditionMalFormee, stLue.sTexte);
        else
            clParents[pclGauche] = pclDroite;
    }
}

// The editor checks the joins at each refresh and at each save. If it would find them wanting, it would make others.
void CConstructionRequete::VerifieJointuresStables()
{
    if (m_tabFichiers.size() < 2)
        return;
    if (CCycleDetection(m_clRequete, &m_iAnalyse).nDetecte() > 0)
        Signale(eActionRA::ConditionMalFormee, m_tabEgalites.back().sTexte);
    else if (!TService<IDeterminationJointures>::iGet().bJointuresAJour(m_clRequete, m_iAnalyse))
    {
        CTStringArray tabNoms;
        for (const CFicSrc* pclFichier : m_tabFichiers)
            tabNoms.Ajoute(pclFichier->GetSQL());
        Signale(eActionRA::OperateurInvalide, u"FROM " + tabNoms.sJoint(u", "));
    }
}
