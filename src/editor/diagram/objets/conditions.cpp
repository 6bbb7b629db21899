/*
 * Links the boxes of conditions to the nodes of the condition tree. The archive holds a node's
 * identifier rather than the node, so a box that was read has to be bound afterwards through
 * SetNoeud. The texts of a comparison come from the diagram that holds its box, and are worked out
 * only on demand.
 */
#include "editor/diagram/objets/conditions.h"

#include "canvas/archive.h"
#include "editor/diagram/diagramme_requete.h"

void CPorteurCondition::EchangeCondition(CArchive& ar)
{
    EchangeEnregistrement(ar, eMotAncien::V602,
                          [&](std::uint32_t)
                          {
                              // When storing, this is the identifier to write, 0 without a node;
                              // when loading, the exchange below replaces it with the one read.
                              m_dwIdentifiantLu = m_pclNoeud ? m_pclNoeud->dwGetIdentifiant() : 0;
                              ar.Echange(m_dwIndice);
                              ar.Echange(m_dwIdentifiantLu);
                          });
}

CMGRCondition::CMGRCondition(gui::Color crFond, CNoeudCondition* pclNoeud, int nIndice)
    : CMGROperateurBase(crFond), CPorteurCondition(pclNoeud, nIndice)
{
    SetFont({.pixelSize = 11});
}

// Neighbours in a row stand edge to edge: the gap between them comes out of their own width.
gui::Rect CMGRCondition::clGetRectInterieur() const
{
    return GetRect().inflated(-3, 0);
}

void CMGRCondition::Serialize(CArchive& ar)
{
    if (ar.IsStoring() && m_bBulleADecrire)
    {
        // The text must be fetched while the flag is still set, since sGetTexteBullePoint goes by
        // it. Written here, it is in place before the base record is stored.
        SetTexteBulle(sGetTexteBullePoint({}));
        m_bBulleADecrire = false;
    }
    CMGROperateurBase::Serialize(ar);
    EchangeCondition(ar);
}

void CMGRCondition::DecritPlusTard()
{
    DecritCaptionPlusTard();
    m_bBulleADecrire = true;
}

CTString CMGRCondition::sGetTexteBullePoint(gui::Point pt) const
{
    if (!m_bBulleADecrire)
        return CMGROperateurBase::sGetTexteBullePoint(pt);
    // A box outside such a diagram, or bound to no node, has an empty tooltip.
    const auto* pclDiagramme = dynamic_cast<const CDiagrammeRequete*>(pclGetPlanDoc());
    return pclDiagramme && pclGetNoeud() ? pclDiagramme->sDecritCondition(*pclGetNoeud()) : CTString();
}

CTString CMGRCondition::sDecritCaption() const
{
    const auto* pclDiagramme = dynamic_cast<const CDiagrammeRequete*>(pclGetPlanDoc());
    return pclDiagramme && pclGetNoeud() ? pclDiagramme->sDecritCondition(*pclGetNoeud(), false) : CTString();
}

CMGROu::CMGROu(gui::Color crFond, CNoeudCondition* pclNoeud) : CPorteurCondition(pclNoeud, 0)
{
    SetBkColor(crFond);
    SetFont({.pixelSize = 12, .bold = true});
}

void CMGROu::Serialize(CArchive& ar)
{
    clLinkedObject::Serialize(ar);
    EchangeCondition(ar);
}

clLinkedObject* pclChercheObjetCondition(const clGPlanDoc& clPlan, const CNoeudCondition* pclNoeud)
{
    for (CPorteurCondition* pclPorteur : clPlan.tabGetObjetsDeClasse<CPorteurCondition>())
        if (pclNoeud && pclPorteur->pclGetNoeud() == pclNoeud)
            return dynamic_cast<clLinkedObject*>(pclPorteur);
    return nullptr;
}
