/*
 * Fills a table of the window from the facade's rows and reads a column of the selected row back.
 * Both fills share one helper, which empties the table, reloads and perhaps reorders the facade,
 * then adds the rows that pass the filters. Since rows can be left out, a table position is not a
 * facade row; each line therefore carries its facade index in its last cell.
 */
#include "dialogs/select/table_rubriques.h"

#include "commands/facades/requete_access_resultat.h"
#include "dialogs/base/presentation.h"
#include "framework/dialog/listes.h"
#include "lib/ressources.h"
#include "model/requete.h"
#include "textes/dialogues.h"

namespace
{

void MetEnValeur(TextView sTable, int nLigne)
{
    const CTString sColonne = sConcatenePoint(sTable, u"TBLR_RUBRIQUE");
    EcritGrasInd(sColonne, nLigne, true);
    if (bChampExiste(u"LibPoliceGras"))
        EcritCouleurTexteInd(sColonne, nLigne, crLitCouleurTexte(u"LibPoliceGras"));
}

struct stPresentation
{
    bool bModeTri = false;
    bool bAvecRangs = false;
    bool bAvecParametres = false;
    bool bMarqueesSeules = false;
};

void AjouteLigne(const CRequeteAccessResultat& clAcces, int nIndice, TextView sTable, const stPresentation& stVoulue)
{
    const stSelectionRequete stLigne = clAcces.stDecritLigne(nIndice);
    const bool bMarquee = stVoulue.bModeTri ? stLigne.pclTri != nullptr : stLigne.bAffichee();
    if ((stLigne.bParametre && !stVoulue.bAvecParametres) || (stVoulue.bMarqueesSeules && !bMarquee))
        return;

    // Ranks count from 0 in the query and from 1 on screen: the first sort shows 1. Without ranks
    // the cell holds only the image of the direction.
    const CTString sTri =
        stVoulue.bAvecRangs && stLigne.pclTri
            ? FormateCelluleTri(stLigne.eGetSens(), clAcces.clGetRequete().nGetIndiceRubriqueTri(stLigne.pclTri) + 1)
            : CTString(pszGetImageTri(stLigne.eGetSens()));
    const int nLigne = nAjouteLigneTable(
        sTable, {u"", CRequeteAccessResultat::sGetNomListe(stLigne), pszGetImageOeil(stLigne.bAffichee()), sTri,
                 std::ssize(stLigne.tabConditions), u"", u"", stLigne.sLibelle, nIndice});
    if (bMarquee)
        MetEnValeur(sTable, nLigne);
}

void Remplit(CRequeteAccessResultat& clAcces, TextView sTable, int nLigne, const stPresentation& stVoulue)
{
    SupprimeToutTable(sTable);
    // The order matters: sorting works on the loaded rows, and the indices stored in the table are
    // those after sorting. Reordering the facade later makes them stale until the next fill.
    clAcces.Charge();
    if (stVoulue.bModeTri)
        clAcces.OrdonneSelonTris();
    clAcces.AnnuleSelection();
    for (int nIndice = 0; nIndice < clAcces.nGetNbLignes(); ++nIndice)
        AjouteLigne(clAcces, nIndice, sTable, stVoulue);

    if (nGetNbLignesTable(sTable) > 0)
        SelectionneLigneTable(sTable, nLigne);
    else
        nAjouteLigneTable(sTable, {u"", sChargeChaine(eTexte::LigneAucuneRubrique), u"", u"", u"", u"", u"", u"", -1});
}

}  // namespace

void RemplitTableRubriques(CRequeteAccessResultat& clAcces, TextView sTable, int nLigne, bool bColonneTri)
{
    Remplit(clAcces, sTable, nLigne, {.bModeTri = bColonneTri, .bAvecRangs = bColonneTri});
    if (bChampExiste(u"BTN_TRIER"))
    {
        // With two sorts the caption ends in " (2)"; with none it has no number.
        const int nNbTris = clAcces.clGetRequete().nGetNbRubriquesTri();
        EcritLibelle(u"BTN_TRIER",
                     sChargeChaine(eTexte::BoutonTrier) + (nNbTris > 0 ? os::format(u" (%d)", nNbTris) : u""));
    }
}

void RemplitTableRubriquesMarquees(CRequeteAccessResultat& clAcces, TextView sTable, int nLigne, bool bModeTri,
                                   bool bMarqueesSeules)
{
    Remplit(clAcces, sTable, nLigne,
            {.bModeTri = bModeTri, .bAvecParametres = true, .bMarqueesSeules = bMarqueesSeules});
}

int nGetIndiceSelection(TextView sTable, TextView sColonne)
{
    // Table rows count from 1, so anything lower means that no row is selected.
    return nGetLigneSelectionTable(sTable) >= 1 ? nLitChampEntier(sConcatenePoint(sTable, sColonne)) : -1;
}
