/*
 * Two dialogs work on the facade's current selection: one edits a single condition, the other
 * lists the existing ones and gives back the index of the chosen row. The first leaves the
 * controls, the checks and the writing to its CTQUtilsSetCondition member, and its validation goes
 * on to the base only when that member has written the condition.
 */
#include "dialogs/conditions/set_condition.h"

#include "commands/facades/requete_access.h"
#include "dialogs/base/et_ou_edit.h"
#include "lib/ressources.h"
#include "textes/dialogues_conditions.h"

CTQReqSelectSetCondition::CTQReqSelectSetCondition(CRequeteAccess& clAcces, int nCondition, bool bModifiable,
                                                   gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectSetCondition", bModifiable, hParent), m_clAcces(clAcces),
      m_clCondition(*this, clAcces, nCondition)
{
}

CContremaitre* CTQReqSelectSetCondition::pclGetContremaitre()
{
    return m_clAcces.pclGetContremaitre();
}

void CTQReqSelectSetCondition::vInit()
{
    m_clCondition.Init();
    DonneFocus(u"CBX_OPERATION");
    CTQDialogRequete::vInit();
}

void CTQReqSelectSetCondition::RET()
{
    if (m_clCondition.bValide())
        CTQDialogRequete::RET();
}

CTQReqChoixCondition::CTQReqChoixCondition(bool bPourSupprimer, CRequeteAccess& clAcces, bool bModifiable,
                                           gui::WindowHandle hParent)
    : CTQDialogRequete(u"TQListeConditionRub", bModifiable, hParent), m_clAcces(clAcces),
      m_bPourSupprimer(bPourSupprimer)
{
}

void CTQReqChoixCondition::vInit()
{
    if (!m_bPourSupprimer)
        EcritChampTexte(u"LIBINFO", sChargeChaine(eTexte::SelectionnezConditionAModifier));
    for (const CCondSel* pclCondition : m_clAcces.stGetSelection().tabConditions)
        nAjouteLigneTable(u"TABLE_CONDITION", {sDescriptionCondition(*pclCondition, m_clAcces.clGetRequete())});
    SelectionneLigneTable(u"TABLE_CONDITION", 1);
    CTQDialogRequete::vInit();
}

void CTQReqChoixCondition::RET()
{
    // Rows count from 1 and conditions from 0, so row 3 gives 2. With no row selected, 0 or a
    // negative answer both end as -1.
    m_nCondition = std::max(nGetLigneSelectionTable(u"TABLE_CONDITION") - 1, -1);
    CTQDialogRequete::RET();
}
