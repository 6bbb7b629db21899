/*
 * Lists the files of the analysis that could serve as a source for the query, and adds the chosen
 * one. The file and alias are kept in members before the window closes, because the caller reads
 * them afterwards to build the item to count.
 */
#include "dialogs/select/sel_fichier.h"

#include "commands/facades/requete_access.h"
#include "dialogs/analysis/liste_analyse.h"
#include "dialogs/misc/alias_fichier.h"
#include "model/global_analyse.h"
#include "model/requete.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_FICHIER";

}  // namespace

CTQReqSelectSelFichierEx::CTQReqSelectSelFichierEx(CRequeteAccess& clAcces, gui::WindowHandle hParent)
    : CTQDialogRequete(u"ReqSelectSelFichierEx", true, hParent), m_clAcces(clAcces)
{
}

void CTQReqSelectSelFichierEx::vInit()
{
    IGlobalAnalyse* piAnalyse = m_clAcces.pclGetAnalyse();
    // Without an analysis the count is 0, so the table just stays empty.
    for (int nFichier = 0, nNbFichiers = piAnalyse ? piAnalyse->nGetNbFichier() : 0; nFichier < nNbFichiers; ++nFichier)
    {
        const TRef<IFichierGenerique> piFichier = piAnalyse->piGetFichier(nFichier);
        if (piFichier && bPeutEtreSource(*piFichier, m_clAcces.clGetRequete().GetNom()))
            nAjouteLigneTable(sTABLE, {sImageFichier(*piFichier), piFichier->pszGetNom(),
                                       piFichier->sGetNomLangue(m_clAcces.nGetLangue())});
    }
    TrieTable(sTABLE, {u"NOM_AFFICHE"});
    SelectionneLigneTable(sTABLE, 1);
    CTQDialogRequete::vInit();
}

void CTQReqSelectSelFichierEx::RET()
{
    // Rows are numbered from 1; anything lower means that nothing is selected.
    if (nGetLigneSelectionTable(sTABLE) < 1)
        return;

    const CTString sFichier = pszLitChampTexte(u"TABLE_FICHIER.FICHIER");
    const std::optional<CTString> sAlias = sChoisitAliasExistant(m_clAcces.clGetRequete(), sFichier, hGetHWnd());
    // No value means that no alias was settled, so the window stays open; an empty alias is a
    // valid answer.
    if (!sAlias)
        return;

    m_sFichier = sFichier;
    m_sAlias = *sAlias;
    m_clAcces.bAjouteFichierSource(m_sFichier, m_sAlias);
    CTQDialogRequete::RET();
}
