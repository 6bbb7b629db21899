/*
 * Offers the indexes 1 to the maximum in a combo and keeps the one validated. The stored index
 * changes only on a valid choice, so after a cancel the getter still returns the initial one.
 */
#include "dialogs/base/sel_rub_tableau.h"

#include "lib/messages.h"
#include "textes/dialogues.h"

namespace
{

constexpr TextView sINDICE = u"CBX_INDICE";

}  // namespace

// An initial index below 1 is raised to 1; the upper bound is checked only in RET.
CTQSelRubTableau::CTQSelRubTableau(TextView sRubrique, int nIndice, int nIndiceMax, bool bModifiable,
                                   gui::WindowHandle hParent)
    : CTQDialogRequete(u"SelRubTableau", bModifiable, hParent), m_sRubrique(sRubrique), m_nIndiceMax(nIndiceMax),
      m_nIndice(std::max(nIndice, 1))
{
}

void CTQSelRubTableau::vInit()
{
    // The label's own text serves as the format into which the item name goes.
    EcritChampTexte(u"LIB_CHOIX", os::format(pszLitChampTexte(u"LIB_CHOIX"), m_sRubrique));
    for (int nIndice = 1; nIndice <= m_nIndiceMax; ++nIndice)
        nAjouteListe(sINDICE, os::toText(nIndice));
    SelectionneListe(sINDICE, m_nIndice);
    CTQDialogRequete::vInit();
}

void CTQSelRubTableau::RET()
{
    const int nIndice = nLitChampEntier(sINDICE);
    if (nIndice < 1 || nIndice > m_nIndiceMax)
    {
        MessageBoxRes(eTexte::IndiceHorsBornes, m_nIndiceMax);
        return DonneFocus(sINDICE);
    }
    m_nIndice = nIndice;
    CTQDialogRequete::RET();
}
