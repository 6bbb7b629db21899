/*
 * Flattens the binary join tree into levels of any number of children. The constructor takes one
 * node and Developpe absorbs the operations below it that can share its level; any other operand
 * becomes a child, whose own constructor carries on the descent. m_tabNoeuds thus holds at least
 * the node given, at its front, and a level without children is a file.
 */
#include "model/jointures/arbre_n_aire.h"

#include "lib/ressources.h"
#include "textes/modele_libelles.h"

CNiveauArbre::CNiveauArbre(CNoeudJointureBase& clNoeud)
{
    m_tabNoeuds.push_back(TRef(&clNoeud));
    if (const CNoeudJointureOperation* pclOperation = clNoeud.pclGetOperation())
        Developpe(*pclOperation);
}

void CNiveauArbre::Developpe(const CNoeudJointureOperation& clOperation)
{
    const eTypeJointure eType = clOperation.eGetTypeJointure();
    for (CNoeudJointureBase* pclOperande : {clOperation.pclGetGauche(), clOperation.pclGetDroite()})
    {
        const CNoeudJointureOperation* pclInterne = pclOperande->pclGetOperation();
        // Inner joins of A, B and C, as (A, B), C, give one level with two nodes and three
        // children. With outer joins, (A, B) stays a child level of its own, since their nesting
        // matters.
        if (pclInterne && pclInterne->eGetTypeJointure() == eType && !bEstJointureExterne(eType))
        {
            m_tabNoeuds.push_back(TRef(pclOperande));
            Developpe(*pclInterne);
        }
        else
        {
            m_tabFils.emplace_back(*pclOperande);
        }
    }
}

CFicSrc* CNiveauArbre::pclGetFichier() const
{
    return m_tabFils.empty() ? m_tabNoeuds.front()->pclGetFichierGauche() : nullptr;
}

std::optional<eTypeJointure> CNiveauArbre::eGetTypeJointure() const
{
    const CNoeudJointureOperation* pclOperation = m_tabNoeuds.front()->pclGetOperation();
    return pclOperation ? std::optional(pclOperation->eGetTypeJointure()) : std::nullopt;
}

CTTableauPtr<CNoeudJointureOperation> CNiveauArbre::CollecteOperations() const
{
    CTTableauPtr<CNoeudJointureOperation> tabOperations;
    for (CNoeudJointureBase* pclNoeud : m_tabNoeuds)
    {
        if (CNoeudJointureOperation* pclOperation = pclNoeud->pclGetOperation())
            tabOperations.push_back(pclOperation);
    }
    return tabOperations;
}

CNoeudJointureBase* CNiveauArbre::pclPremierNoeud() const
{
    return m_tabFils.empty() ? nullptr : m_tabFils.front().m_tabNoeuds.front().get();
}

CNoeudJointureBase* CNiveauArbre::pclDernierNoeud() const
{
    return m_tabFils.empty() ? nullptr : m_tabFils.back().m_tabNoeuds.back().get();
}

CTString CNiveauArbre::GetLibelle(CRequete* pclRequete, bool bAvecType) const
{
    // A leaf gets past this test, for an empty optional equals no type, but it has no operation to
    // describe.
    if (eGetTypeJointure() == eTypeJointure::Aucune)
        return {};

    CTStringArray tabDescriptions;
    for (const CNoeudJointureOperation* pclOperation : CollecteOperations())
        tabDescriptions.push_back(pclOperation->GetDescriptionConditions(pclRequete, bAvecType));
    return tabDescriptions.sJoint(u"\r\n " + sChargeChaine(eTexte::MotEt) + u' ');
}
