/*
 * Lists the items of a query that its analysis cannot resolve and removes the ones the user leaves
 * marked. The initialisation fills a window table and a member list in step, so that a row number
 * is enough to find the item again. On validation the marked rows become removal commands in a
 * private history, which is then merged into the document as one change, and the query is checked
 * against the analysis again.
 */
#include "dialogs/analysis/validation.h"

#include "commands/document_requete.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "framework/document/document_objet_tq.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "textes/etapes.h"

namespace
{

constexpr TextView sTABLE = u"TABLESYNCHRO";

// An item may also stand for a whole file or for a full-text index; the analysis knows nothing of a sub-query in FROM.
bool bManque(const CRubAnalyse& clRubrique, IGlobalAnalyse& iAnalyse)
{
    if (clRubrique.pclGetFichier() && clRubrique.pclGetFichier()->dwGetValeur() != 0)
        return false;
    const CTString sFichier = clRubrique.pszGetNomFichier(true);
    const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(sFichier);
    // With an empty item name the file's presence is enough; otherwise the file must have a
    // full-text index or an item of that name.
    return !piFichier || !(clRubrique.bNomVide() || piFichier->pclGetIndexFullText(clRubrique.sGetNom()) ||
                           piChercheRubrique(&iAnalyse, sFichier, clRubrique.sGetNom()));
}

}  // namespace

CTQValidation::CTQValidation(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDialogRequete(u"VALIDATION", iDocument, hParent), m_iDocument(iDocument)
{
}

void CTQValidation::vInit()
{
    IGlobalAnalyse* piAnalyse = m_iDocument.piGetAnalyse();
    for (CRubAnalyse* pclRubrique : m_iDocument.clGetRequete().tabGetRubriquesAnalyse())
    {
        // Without an analysis nothing counts as missing, so the table gets no rows.
        if (!piAnalyse || !bManque(*pclRubrique, *piAnalyse))
            continue;
        // Row n of the table is element n - 1 of this list, which RET relies on.
        m_tabManquantes.push_back(TRef(pclRubrique));
        nAjouteLigneTable(sTABLE, {pclRubrique->pszGetNomComplet(), true});
    }
    CTQDialogRequete::vInit();
}

void CTQValidation::RET()
{
    // Gathered apart, so that all the removals are one undo step.
    CRequete& clRequete = m_iDocument.clGetRequete();
    CContremaitre clEtapes(m_iDocument.clGetDocument(), CContremaitre::ePortee::Privee);
    for (int nLigne = 1; nLigne <= std::ssize(m_tabManquantes); ++nLigne)
    {
        CRubAnalyse* pclRubrique = m_tabManquantes.pclGet(nLigne - 1);
        // The query is asked again for each item, so one that it no longer holds gets no removal
        // command.
        if (nLitChampEntierInd(u"TABLESYNCHRO.Action", nLigne) == 1 &&
            clRequete.nGetIndiceRubriqueAnalyse(pclRubrique) >= 0)
            clEtapes.bExecuteFonc(std::make_unique<CFoncSupprimeRubriqueAnalyse>(pclRubrique));
    }
    if (m_iDocument.FusionneUndo(clEtapes, true, eTexte::ModificationRequete) == eExecution::RefuseeApresExtraction)
        return ESC();

    // Runs even when no row was marked, since only the refusal above leaves early.
    clRequete.VerifieAnalyse(m_iDocument.piGetAnalyse(), true);
    CTQDialogRequete::RET();
}
