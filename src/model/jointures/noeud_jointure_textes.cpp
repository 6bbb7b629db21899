// The SQL of the join tree, with JOIN keywords or as conditions of WHERE, and its description.

#include "model/jointures/noeud_jointure.h"
#include "model/sql/contexte_generation.h"

#include <array>

namespace
{
constexpr std::array<TextView, 4> tabMotsCles = {u"INNER JOIN", u"FULL OUTER JOIN", u"RIGHT OUTER JOIN",
                                                 u"LEFT OUTER JOIN"};
}

CTString CNoeudJointureOperande::GetSQL(CContexteGenerationSQL& /*clContexte*/, int /*nNiveau*/) const
{
    return m_pclFichier->GetSQL();
}

CTString CNoeudJointureOperation::GetSQL(CContexteGenerationSQL& clContexte, int nNiveau) const
{
    CTString sSQL;
    const auto EcritOperande = [&](const CNoeudJointureBase& clOperande)
    {
        if (m_eType != eTypeJointure::Aucune && clOperande.nGetType() == eGenreNoeudJointure::Operation)
            clContexte.EcritEntreParentheses(sSQL, clOperande.GetSQL(clContexte, nNiveau + 1), nNiveau);
        else
            sSQL += clOperande.GetSQL(clContexte, nNiveau);
        clContexte.EcritMiseEnPage(sSQL, 1, nNiveau);
    };

    EcritOperande(*m_pclGauche);
    const TextView* psMotCle = pLigneDuCode(tabMotsCles, m_eType);
    sSQL += psMotCle ? *psMotCle : u", ";
    clContexte.EcritMiseEnPage(sSQL, 1, nNiveau);
    EcritOperande(*m_pclDroite);

    if (const CNoeudCondition* pclConditions = m_clConditions.pclGetRacine())
        sSQL += u"ON " + pclConditions->GetSQL(clContexte, nNiveau);
    return sSQL;
}

// "(+)" goes by the side of the condition, and the kind of join by the side of the node. For the mark to fall on the
// right file, a condition written the other way round is shown mirrored.
CConditionBase CNoeudJointureOperation::clConditionsOrientees(eTypeJointure eMarques) const
{
    CConditionBase clOrientees = m_clConditions;
    const bool bUnSeulCote = eMarques == eTypeJointure::ExterneGauche || eMarques == eTypeJointure::ExterneDroite;
    if (bUnSeulCote && m_clConditions.pclGetRacine())
        clOrientees.SetRacine(pclOriente(*m_clConditions.pclGetRacine()));
    return clOrientees;
}

TRef<CNoeudCondition> CNoeudJointureOperation::pclOriente(CNoeudCondition& clNoeud) const
{
    if (!clNoeud.bEstFeuille())
    {
        const TRef<CNoeudConditionOp> pclCopie = clCree<CNoeudConditionOp>(clNoeud.nGetOperateur());
        for (CNoeudCondition* pclFils : clNoeud.tabGetFils())
            pclCopie->AjouteFils(pclOriente(*pclFils));
        return pclCopie;
    }

    const auto& clCondition = static_cast<const CCondSel&>(clNoeud);
    const std::optional<eOperateur> eMiroir = eOperateurMiroir(clCondition.eGetComparaison());
    if (!eMiroir || !clCondition.pclGetRubriqueDroite() || !bEstInversee(clCondition))
        return TRef(&clNoeud);

    const TRef<CCondJointure> pclMiroir =
        pclCreeCondJointure(clCondition.pclGetRubriqueDroite(), *eMiroir, clCondition.pclGetRubrique());
    pclMiroir->SetCommentaire(clCondition.GetCommentaire());
    return pclMiroir;
}

void CNoeudJointureOperation::AjouteSQLConditionsPropres(CTString& sSQL, bool bAvecType,
                                                         CContexteGenerationSQL& clContexte, int nNiveau) const
{
    const eTypeJointure eMarques = bAvecType ? m_eType : eTypeJointure::Interne;
    // Only an outer join of one side marks its conditions: the others are written as they stand.
    if (eMarques != eTypeJointure::ExterneGauche && eMarques != eTypeJointure::ExterneDroite)
        m_clConditions.AjouteSQL(sSQL, clContexte, nNiveau, eMarques);
    else
        clConditionsOrientees(eMarques).AjouteSQL(sSQL, clContexte, nNiveau, eMarques);
}

void CNoeudJointureOperation::AjouteConditionsWhere(CTString& sSQL, bool bAvecType, CContexteGenerationSQL& clContexte,
                                                    int nNiveau)
{
    const std::size_t nDebut = sSQL.size();
    bChercheOperation(
        [&](const CNoeudJointureOperation& clNoeud)
        {
            const std::size_t nAvant = sSQL.size();
            clNoeud.AjouteSQLConditionsPropres(sSQL, bAvecType, clContexte, nNiveau);
            // The AND goes between the conditions of two nodes, once both are known to have some.
            if (nAvant > nDebut && sSQL.size() > nAvant)
            {
                CTString sEt;
                clContexte.EcritMiseEnPage(sEt, 1, nNiveau);
                sEt += u"AND";
                clContexte.EcritMiseEnPage(sEt, 0, 1);
                sSQL.insert(nAvant, sEt);
            }
            return false;
        });
}

CTString CNoeudJointureOperation::GetDescriptionConditions(CRequete* pclRequete, bool bAvecType) const
{
    const eTypeJointure eMarques = bAvecType ? m_eType : eTypeJointure::Interne;
    return clConditionsOrientees(eMarques).GetDescription(pclRequete, eMarques);
}
