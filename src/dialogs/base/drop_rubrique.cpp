/*
 * Shows the items dropped on a query, lets the user tick those to add, and pastes the ticked ones
 * with one command. The entries built at the start are the reference; the table is only a view of
 * them, refilled whenever the filter on items already present changes. Ticks therefore have to be
 * read back into the entries before each refill and before validation.
 */
#include "dialogs/base/drop_rubrique.h"

#include "commands/document_requete.h"
#include "commands/rubriques/resultats.h"
#include "framework/document/document_objet_tq.h"
#include "model/global_analyse.h"
#include "model/requete.h"

namespace
{

constexpr TextView sTABLE = u"TBL_RUBRIQUE";
constexpr TextView sCOLONNE_COCHE = u"TBLC_INTRUB";
constexpr TextView sSANS_DOUBLON = u"INT_SANSDOUBLON";

void CocheTout(bool bCochee)
{
    for (int nLigne = nGetNbLignesTable(sTABLE); nLigne >= 1; --nLigne)
        EcritChampEntierInd(sCOLONNE_COCHE, nLigne, bCochee);
}

}  // namespace

CTQDropRubrique::CTQDropRubrique(TListe<CRubAnalyse> tabDeposees, IDocumentRequete& iDocument,
                                 gui::WindowHandle hParent)
    : CTQDialogRequete(u"DropRubrique", iDocument, hParent), m_tabDeposees(std::move(tabDeposees)),
      m_iDocument(iDocument)
{
    AssocieModification(u"OnSelectToutesRubriques", [] { CocheTout(true); });
    AssocieModification(u"OnSelectAucunesRubriques", [] { CocheTout(false); });
    // Bound with plain Associe, so the filter also works on a query that may not be changed.
    Associe(u"OnModificationIntSansDoublon",
            [this]
            {
                // The ticks must be read first, because RemplitTable empties the table that holds
                // them.
                LitTable();
                RemplitTable();
            });
}

void CTQDropRubrique::vInit()
{
    ConstruitEntrees();
    // Must precede RemplitTable, which reads this check box to decide which rows to show.
    EcritChampEntier(sSANS_DOUBLON, true);
    RemplitTable();
    CTQDialogRequete::vInit();
}

void CTQDropRubrique::ConstruitEntrees()
{
    for (CRubAnalyse* pclRubrique : m_tabDeposees)
    {
        // The analysis is searched with the name obtained with true, the query below with the one
        // obtained with false.
        const CTString sFichier = pclRubrique->pszGetNomFichier(true);
        const TRef<IRubriqueGenerique> piRubrique =
            piChercheRubrique(m_iDocument.piGetAnalyse(), sFichier, pclRubrique->sGetNom());
        // An item that the analysis does not know is left out of the choice altogether.
        if (!piRubrique)
            continue;
        // Under the name through which the query reads the file, which may be an alias.
        const bool bPresente =
            m_iDocument.clGetRequete()
                .sChercheAliasRubriqueAnalyse(pclRubrique->pszGetNomFichier(false), pclRubrique->sGetNom())
                .has_value();
        // An item absent from the result starts ticked; one already there starts unticked and
        // hidden by the filter.
        m_tabEntrees.push_back({TRef(pclRubrique), piRubrique->pszGetNom(), bPresente, !bPresente});
    }
}

void CTQDropRubrique::RemplitTable() const
{
    const bool bSansDoublon = bLitChampCoche(sSANS_DOUBLON);
    SupprimeToutTable(sTABLE);
    for (int nEntree = 0; nEntree < std::ssize(m_tabEntrees); ++nEntree)
    {
        const stEntree& stLigne = m_tabEntrees[nEntree];
        // The last cell keeps the index of the entry: if entry 0 is filtered out, row 1 carries 1,
        // and LitTable can still find its entry.
        if (!bSansDoublon || !stLigne.bDejaPresente)
            nAjouteLigneTable(
                sTABLE, {stLigne.bChoisie, stLigne.pclRubrique->pszGetNomComplet(), stLigne.sNomAnalyse, nEntree});
    }
}

void CTQDropRubrique::LitTable()
{
    // Hidden entries have no row to read, so they end up unchosen. If an item already present is
    // ticked and the filter is then turned on, validating does not add it.
    for (stEntree& stLigne : m_tabEntrees)
        stLigne.bChoisie = false;
    for (int nLigne = nGetNbLignesTable(sTABLE); nLigne >= 1; --nLigne)
        m_tabEntrees.at(nLitChampEntierInd(u"TBLC_NUM", nLigne)).bChoisie = nLitChampEntierInd(sCOLONNE_COCHE, nLigne);
}

void CTQDropRubrique::RET()
{
    LitTable();
    TListe<CRubAnalyse> tabChoisies;
    for (const stEntree& stLigne : m_tabEntrees)
        if (stLigne.bChoisie)
            tabChoisies.push_back(stLigne.pclRubrique);

    // With nothing ticked the window closes without a command; if the command is not carried out,
    // it stays open.
    if (tabChoisies.empty() ||
        m_iDocument.clGetDocument().nExecute<CFoncColleRubriqueAnalyse>(std::move(tabChoisies)) == eExecution::Faite)
        CTQDialogRequete::RET();
}
