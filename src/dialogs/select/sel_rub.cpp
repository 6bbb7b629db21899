/*
 * Offers two ways to point at an item: the table of the query's own items, and a tab with the list
 * of the analysis. Whichever tab is in front when the user confirms decides how RET reads the
 * choice. Either way the result is left in the facade as its current selection, which callers use
 * as soon as the window has closed, without any value being handed back.
 */
#include "dialogs/select/sel_rub.h"

#include "commands/facades/requete_access.h"
#include "dialogs/misc/alias_fichier.h"
#include "dialogs/select/table_rubriques.h"
#include "lib/messages.h"
#include "model/requete.h"
#include "textes/dialogues.h"

namespace
{

constexpr TextView sONGLETS = u"ONGLET_CHOIX";
constexpr TextView sTABLE = u"TABLE_REQUETE";
constexpr TextView sCOLONNE_INDICE = u"TBLR_INDICE";
constexpr int nONGLET_ANALYSE = 2;

}  // namespace

CTQReqSelectSelRub::CTQReqSelectSelRub(CRequeteAccess& clAcces, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectSelRub", true, hParent), m_clAcces(clAcces), m_clListe(*this, clAcces.pclGetAnalyse())
{
    m_clListe.SetRequeteExclue(clAcces.clGetRequete().GetNom());
    Associe(u"OnChangeOnglet", &CTQReqSelectSelRub::OnChangeOnglet);
    Associe(u"LAOnDblClic", &CTQReqSelectSelRub::OnDoubleClicAnalyse);
}

void CTQReqSelectSelRub::vInit()
{
    ActiveChampInd(sONGLETS, nONGLET_ANALYSE, m_clAcces.pclGetAnalyse() != nullptr);

    // Filling the table reads the rows again, perhaps in another order.
    const stLigneRequete stCourante = m_clAcces.stGetSelection().stLigne;
    RemplitTableRubriques(m_clAcces, sTABLE, 1, false);
    // The old index may no longer fit, so the row is found again by its identity. The table may
    // order its rows differently from the facade, hence the second search, on the index column.
    if (m_clAcces.bSelectionne(m_clAcces.nChercheIndice(stCourante)))
        SelectionneLigneTable(sTABLE, nChercheTableEntier(sCOLONNE_INDICE, m_clAcces.nGetLigneCourante()));
    CTQDialogRequete::vInit();

    // A query without rows has nothing to offer in the first tab, so the window opens on the
    // analysis.
    if (m_clAcces.nGetNbLignes() == 0 && m_clAcces.pclGetAnalyse())
    {
        EcritChampEntier(sONGLETS, nONGLET_ANALYSE);
        // Called after the tab is set, since it reads that field and returns at once on any other
        // tab.
        OnChangeOnglet();
    }
}

// The analysis opens on the file of the selected row.
void CTQReqSelectSelRub::OnChangeOnglet()
{
    if (nLitChampEntier(sONGLETS) != nONGLET_ANALYSE)
        return;

    m_clListe.bAffiche();
    const int nIndice = nGetIndiceSelection(sTABLE, sCOLONNE_INDICE);
    // The index is negative when no table row is selected; the list then opens without a file
    // chosen.
    CRubrique* pclElement = nIndice >= 0 ? m_clAcces.stGetLigne(nIndice).pclElement.get() : nullptr;
    if (pclElement && !pclElement->tabRubriquesAnalyse().empty())
        m_clListe.Selectionne(pclElement->tabRubriquesAnalyse().front()->pszGetNomFichier(true));
}

// On a file, a double click only expands it.
void CTQReqSelectSelRub::OnDoubleClicAnalyse()
{
    if (const auto stChoisi = m_clListe.bGetSelection(); stChoisi && !stChoisi->sRubrique.empty())
        RET();
}

void CTQReqSelectSelRub::RET()
{
    const bool bChoisie = nLitChampEntier(sONGLETS) == nONGLET_ANALYSE
                              ? bChoisitDansAnalyse()
                              : m_clAcces.bSelectionne(nGetIndiceSelection(sTABLE, sCOLONNE_INDICE));
    if (bChoisie)
        CTQDialogRequete::RET();
}

bool CTQReqSelectSelRub::bChoisitDansAnalyse()
{
    const auto stChoisi = m_clListe.bGetSelection(true);
    // A file alone is not enough here: the user is told to pick an item in it, while no selection
    // at all fails silently.
    if (stChoisi && stChoisi->sRubrique.empty())
        MessageBoxRes(eTexte::SelectionnezUneRubrique);
    if (!stChoisi || stChoisi->sRubrique.empty())
        return false;

    const std::optional<CTString> sAlias =
        sChoisitAliasExistant(m_clAcces.clGetRequete(), stChoisi->sFichier, hGetHWnd());
    if (!sAlias)
        return false;

    const CTString sRubrique = stChoisi->sGetRubriqueIndicee();
    // An item that the query already has is selected rather than created twice. It is looked up
    // under its alias, or under the file name when there is none: file CLIENT with alias C is
    // searched as C.
    if (!m_clAcces.bSelectionne(
            m_clAcces.nChercheRubriqueAnalyse(sAlias->empty() ? stChoisi->sFichier : *sAlias, sRubrique)))
        m_clAcces.SelectionneRubrique(pclCreeRubAnalyseNom(stChoisi->sFichier, *sAlias, sRubrique));
    return true;
}
