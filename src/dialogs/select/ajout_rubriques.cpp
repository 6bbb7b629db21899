/*
 * Turns the rows selected in the analysis panel into additions to the query that the facade holds.
 * A full-text index goes through the choice of an alias and then the search window. Other rows go
 * through a loop over the file's items, where an empty item name stands for the whole file. The
 * alias is settled once per row, before the loop, so that the items added together share it. A
 * refusal or a cancelled alias ends that row, and the next one is still handled.
 */
#include "dialogs/select/ajout_rubriques.h"

#include "commands/facades/requete_access.h"
#include "dialogs/base/sel_rub_tableau.h"
#include "dialogs/misc/alias_fichier.h"
#include "dialogs/misc/recherche_full_text.h"
#include "framework/dialog/questions.h"
#include "lib/hote.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "textes/description_requete.h"

namespace
{

// The buttons of the question on an array.
constexpr int TOUS_LES_ELEMENTS = 1;
constexpr int UN_ELEMENT = 2;

// False when the file is refused, and with it any other of its items.
bool bAjouteRubrique(CRequeteAccess& clAcces, TextView sFichier, TextView sAlias, const IRubriqueGenerique& iRubrique,
                     gui::WindowHandle hParent)
{
    const TextView sNom = iRubrique.pszGetNom();
    const int nDimension = iRubrique.nGetDimension();
    // An item that is masked, or not visible to the reports product when that is what runs, is
    // passed over with true, so that the rest of the file still goes in.
    if (iRubrique.bEstMasquee() || (bEstProduitRapports() && !iRubrique.bEstVisibleRapo()))
        return true;
    if (nDimension <= 1)
        return clAcces.bAjouteRubriqueAnalyse(sFichier, sAlias, sNom);

    const int nReponse = nQuestionResSimple(3, eTexte::RubriqueTableauAAjouter, sNom, sFichier, nDimension);
    if (nReponse == UN_ELEMENT)
    {
        // Leaving the picker without a choice skips this array alone, hence true.
        CTQSelRubTableau clChoix(sNom, 1, nDimension, true, hParent);
        return !clChoix.bOuvre() || clAcces.bAjouteRubriqueAnalyse(sFichier, sAlias, sNom, clChoix.nGetIndice());
    }
    // Runs for TOUS_LES_ELEMENTS; an answer that is neither constant adds nothing and lets the
    // file go on. With a dimension of 3 it adds elements 1, 2 and 3. If 2 is refused, 1 is not
    // taken back here, and the false stops the caller's loop.
    for (int nIndice = 1; nReponse == TOUS_LES_ELEMENTS && nIndice <= nDimension; ++nIndice)
    {
        if (!clAcces.bAjouteRubriqueAnalyse(sFichier, sAlias, sNom, nIndice))
            return false;
    }
    return true;
}

// One item, or without a name all those of the file. What the query has already can come again under an alias.
void AjouteRubriques(CRequeteAccess& clAcces, IFichierGenerique& iFichier, TextView sRubrique,
                     gui::WindowHandle hParent)
{
    const CTString sFichier = iFichier.pszGetNom();
    if (!bVerifieNomFichierLibre(clAcces.clGetRequete(), sFichier))
        return;

    CTString sAlias;
    // A whole file counts as present once the query reads it as a source; a named item counts only
    // if that very item is found.
    const bool bDejaLa = sRubrique.empty() ? clAcces.clGetRequete().bExisteFichierSource(sFichier)
                                           : clAcces.nChercheRubriqueAnalyse(sFichier, sRubrique) >= 0;
    if (bDejaLa || clAcces.clGetRequete().bFichierAAlias(sFichier))
    {
        // What the query does not hold yet most likely belongs to the file that it reads under an alias.
        const CTString sPropose = bDejaLa ? CTString() : sAliasProbable(clAcces.clGetRequete(), sFichier);
        CTQSaisieAliasFichier clSaisie(clAcces, sFichier, sPropose, true, hParent, true, true);
        if (!clSaisie.bOuvre())
            return;
        sAlias = clSaisie.sGetAlias();
    }

    for (int i = 0; i < iFichier.nGetNbRubrique(); ++i)
    {
        const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubriqueIndice(i);
        const bool bVoulue = piRubrique && (sRubrique.empty() || bMemeNom(piRubrique->pszGetNom(), sRubrique));
        if (bVoulue && !bAjouteRubrique(clAcces, sFichier, sAlias, *piRubrique, hParent))
            return;
    }
}

void AjouteRechercheFullText(CRequeteAccess& clAcces, TextView sFichier, TextView sIndex, gui::WindowHandle hParent)
{
    // Without an alias in return, no search is added.
    if (const std::optional<CTString> sAlias = sChoisitAliasExistant(clAcces.clGetRequete(), sFichier, hParent))
    {
        clAcces.SelectionneRubrique(pclCreeRubAnalyseNom(sFichier, *sAlias, sIndex));
        CTQReqSelectSetRechFullText(clAcces, CTQReqSelectSetRechFullText::nNOUVELLE, hParent).nOuvre();
    }
}

}  // namespace

void AjouteSelectionAnalyse(CRequeteAccess& clAcces, const CTQListeAnalyseEx& clListe, gui::WindowHandle hParent)
{
    IGlobalAnalyse* piAnalyse = clAcces.pclGetAnalyse();
    for (const CTQListeAnalyseEx::stElement& stChoisi : clListe.tabGetSelections())
    {
        const TRef<IFichierGenerique> piFichier =
            piAnalyse ? piAnalyse->piGetFichierParNom(stChoisi.sFichier) : nullptr;
        if (!piFichier)
            continue;

        if (stChoisi.eType == CTQListeAnalyseEx::eTypeLigneSelectionne::IndexFullText)
            AjouteRechercheFullText(clAcces, stChoisi.sFichier, stChoisi.sRubrique, hParent);
        else
            AjouteRubriques(clAcces, *piFichier, stChoisi.sRubrique, hParent);
    }
}
