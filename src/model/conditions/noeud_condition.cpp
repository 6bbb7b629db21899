/*
 * Walks a condition tree recursively to search it, flatten it and write it out as SQL, as a
 * numbered expression or as a French description. The base class supplies searches and defaults
 * that rest on the child list, which is empty for a leaf, while the operator node joins its
 * children's texts with AND or OR. SQL is appended to one string handed down through AjouteSQL,
 * whereas the two readable forms are built bottom-up from the strings the children return.
 */
#include "model/conditions/noeud_condition.h"

#include "lib/ressources.h"
#include "model/instantane.h"
#include "model/sql/contexte_generation.h"
#include "textes/modele_libelles.h"

namespace
{
CTString sMotDe(eOperateurNoeud eOp)
{
    return sChargeChaine(eOp == eOperateurNoeud::Et ? eTexte::MotEt : eTexte::MotOu);
}

CTString sEncadreSi(bool bEncadre, CTString sTexte)
{
    if (bEncadre)
        return u"( " + sTexte + u" )";
    return sTexte;
}
}  // namespace

// Compares addresses, so an equal but distinct node does not count. A node encloses itself, and
// null gives false.
bool CNoeudCondition::bEnglobe(const CNoeudCondition* pclNoeud) const
{
    return pclNoeud == this ||
           m_tabFils.pclChercheSi([&](const CNoeudCondition* pclFils) { return pclFils->bEnglobe(pclNoeud); });
}

CNoeudCondition* CNoeudCondition::pclCherche(std::uint32_t dwIdentifiant)
{
    if (dwGetIdentifiant() == dwIdentifiant)
        return this;
    for (CNoeudCondition* pclFils : m_tabFils)
    {
        if (CNoeudCondition* pclTrouve = pclFils->pclCherche(dwIdentifiant))
            return pclTrouve;
    }
    return nullptr;
}

CTString CNoeudCondition::GetSQL(CContexteGenerationSQL& clContexte, int nTabulations, eTypeJointure eJointure) const
{
    CTString sSQL;
    AjouteSQL(sSQL, clContexte, nTabulations, eJointure);
    return sSQL;
}

bool CNoeudCondition::bUtiliseFichier(const CFicSrc* pclFichier) const
{
    return m_tabFils.pclChercheSi([&](const CNoeudCondition* pclFils) { return pclFils->bUtiliseFichier(pclFichier); });
}

void CNoeudCondition::AjouteCommentaireSQL(CTString& /*sSQL*/, const CContexteGenerationSQL& /*clContexte*/,
                                           int /*nTabulations*/) const
{
}

CNoeudConditionOp::CNoeudConditionOp(eOperateurNoeud eOp, TListe<CNoeudCondition> tabFils) : m_eOperateur(eOp)
{
    m_tabFils = std::move(tabFils);
}

// Direct children are tried before deeper levels. Asked for this very node it returns null, since
// a node is not among its own children.
CNoeudConditionOp* CNoeudConditionOp::pclChercheParent(const CNoeudCondition* pclNoeud)
{
    if (nGetIndiceFils(pclNoeud) >= 0)
        return this;
    for (CNoeudCondition* pclFils : m_tabFils)
    {
        auto* pclOperation = dynamic_cast<CNoeudConditionOp*>(pclFils);
        if (CNoeudConditionOp* pclParent = pclOperation ? pclOperation->pclChercheParent(pclNoeud) : nullptr)
            return pclParent;
    }
    return nullptr;
}

// ET(1, ET(2, OU(3, OU(4, 5)))) becomes ET(1, 2, OU(3, 4, 5)). The old list is replaced only after
// the walk, because VerseFilsAplatis is still reading it and it holds the nodes being merged.
void CNoeudConditionOp::Aplatit()
{
    TListe<CNoeudCondition> tabAplatis;
    VerseFilsAplatis(m_eOperateur, tabAplatis);
    m_tabFils = std::move(tabAplatis);
}

// Into one list, so that a long chain of one operator is walked once rather than copied at each of its levels.
void CNoeudConditionOp::VerseFilsAplatis(eOperateurNoeud eOperateur, TListe<CNoeudCondition>& tabAplatis)
{
    for (CNoeudCondition* pclFils : m_tabFils)
    {
        auto* pclOperation = dynamic_cast<CNoeudConditionOp*>(pclFils);
        if (pclOperation && pclOperation->m_eOperateur == eOperateur)
            pclOperation->VerseFilsAplatis(eOperateur, tabAplatis);
        else
        {
            // A node with the other operator stays a child, but chains of its own operator may lie
            // below it, so it flattens itself before it is kept.
            if (pclOperation)
                pclOperation->Aplatit();
            tabAplatis.push_back(TRef(pclFils));
        }
    }
}

void CNoeudConditionOp::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                                  eTypeJointure eJointure) const
{
    for (int nFils = 0; nFils < nGetNbFils(); ++nFils)
    {
        const CNoeudCondition& clFils = *m_tabFils[nFils];
        if (nFils > 0)
            clContexte.EcritMiseEnPage(sSQL, 1, nTabulations);
        // The comment lines come before the operator, so that AND or OR stays directly in front of
        // the condition it introduces.
        clFils.AjouteCommentaireSQL(sSQL, clContexte, nTabulations);
        if (nFils > 0)
            sSQL += m_eOperateur == eOperateurNoeud::Et ? u"AND\t" : u"OR\t";

        if (clFils.bEstFeuille())
        {
            clFils.AjouteSQL(sSQL, clContexte, nTabulations, eJointure);
            continue;
        }
        // Each nested operator gets parentheses, even an AND under an OR, so the SQL groups
        // exactly as the tree does without relying on precedence.
        clContexte.EcritMiseEnPage(sSQL, 1, nTabulations);
        clContexte.OuvreParenthese(sSQL, nTabulations);
        clFils.AjouteSQL(sSQL, clContexte, nTabulations + 1, eJointure);
        clContexte.FermeParenthese(sSQL, nTabulations);
    }
}

CTString CNoeudConditionOp::GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage) const
{
    CTStringArray tabTextes;
    for (const CNoeudCondition* pclFils : m_tabFils)
        tabTextes.push_back(sEncadreSi(!pclFils->bEstFeuille(), pclFils->GetTexteEtOu(clFeuilles, nDecalage)));
    return tabTextes.sJoint(u' ' + sMotDe(m_eOperateur) + u' ');
}

CTString CNoeudConditionOp::GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions) const
{
    const bool bEt = m_eOperateur == eOperateurNoeud::Et;
    CTStringArray tabTextes;
    for (const CNoeudCondition* pclFils : m_tabFils)
    {
        CTString sFils =
            pclFils->GetDescription(pclRequete, {.bSansCommentaire = true, .eJointure = stOptions.eJointure});
        // AND binds tighter than OR, so an AND under an OR reads correctly without parentheses; an
        // OR under an AND would not.
        tabTextes.push_back(sEncadreSi(bEt && !pclFils->bEstFeuille(), std::move(sFils)));
    }
    return tabTextes.sJoint((bEt ? u"\r\n " : u" ") + sMotDe(m_eOperateur) + u' ');
}

void CNoeudConditionOp::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_tabFils);
}
