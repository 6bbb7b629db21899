/*
 * Shows the analysis panel in a dialog and, on validation, keeps the file and the item picked
 * there for the caller to read.
 */
#include "dialogs/analysis/sel_rub.h"

#include "commands/facades/requete_access_base.h"
#include "lib/messages.h"
#include "textes/dialogues.h"

CTQSelRub::CTQSelRub(IGlobalAnalyse* piAnalyse, const stOptionsListeAnalyse& stOptions, gui::WindowHandle hParent,
                     const IFiltreSelectionRubrique* piFiltre)
    : CTQDialogPilot(u"SelRub", hParent), m_clListe(*this, piAnalyse), m_stOptions(stOptions), m_piFiltre(piFiltre)
{
    Associe(u"LAOnDblClic", &CTQSelRub::OnDoubleClic);
}

void CTQSelRub::vInit()
{
    CTQDialogPilot::vInit();
    // The language may have changed since the panel was made.
    m_clListe.SetLangue(CRequeteAccessBase::nGetLangueAffichage());
    m_clListe.bAffiche(m_stOptions, m_piFiltre);
}

void CTQSelRub::OnDoubleClic()
{
    // No array index is asked for here, because RET asks for it. A double click on a file does not
    // validate.
    if (const auto stChoisi = m_clListe.bGetSelection(); stChoisi && !stChoisi->sRubrique.empty())
        RET();
}

void CTQSelRub::RET()
{
    const auto stChoisi = m_clListe.bGetSelection(true);
    // Also the case when the user cancels the choice of an array element: the dialog stays open.
    if (!stChoisi)
        return;
    if (stChoisi->sRubrique.empty())
        return MessageBoxRes(eTexte::SelectionnezUneRubrique);

    m_sFichier = stChoisi->sFichier;
    m_sRubrique = stChoisi->sGetRubriqueIndicee();
    CTQDialogPilot::RET();
}
