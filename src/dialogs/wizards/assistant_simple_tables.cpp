// What the user does in the tables of the simple wizard.

#include "dialogs/analysis/expression_edit.h"
#include "dialogs/select/ajout_rubriques.h"
#include "dialogs/select/table_rubriques.h"
#include "dialogs/wizards/assistant_simple.h"
#include "model/noms/identificateurs.h"
#include "model/requete.h"

#include <algorithm>

namespace
{

// A step that reaches the end of any list.
constexpr int nJUSQU_AU_BOUT = 1'000'000;

}  // namespace

// On a read-only query the event is left unbound, which is why the handlers bound here do not test
// for it themselves.
void CTQAssistantSimple::AssocieModification(TextView sEvenement, std::function<void()> fnTraitement)
{
    if (bEstModifiable())
        Associe(sEvenement, std::move(fnTraitement));
}

void CTQAssistantSimple::AssocieTables()
{
    Associe(u"OnSelectionTableRequete", [this] { bSelectionne(sRESULTAT); });
    Associe(u"OnSelectionTableRequeteOrdreVisu", [this] { bSelectionne(sORDRE_RESULTAT); });
    Associe(u"OnSelectionTableRequeteTri", [this] { bSelectionne(sTRIS); });
    Associe(u"OnSelectionTableRequeteOrdreTri", [this] { bSelectionne(sORDRE_TRIS); });
    // Bound even on a read-only query: the editor is told whether it may modify, so a formula can
    // still be consulted.
    Associe(u"OnModifierFormule", &CTQAssistantSimple::OnModifierFormule);

    AssocieModification(u"OnAjoute", [this] { OnAjoute(); });
    AssocieModification(u"OnSupprime", [this] { OnSupprime(); });
    AssocieModification(u"OnNouvelleFormule", [this] { OnNouvelleFormule(); });
    AssocieModification(u"OnDoubleClicTablePrincipale", [this] { OnDoubleClicTablePrincipale(); });
    AssocieModification(u"LAOnDblClic",
                        [this]
                        {
                            // A double-click on a line that is not an item, such as a file, adds
                            // nothing.
                            if (const auto stChoisi = m_clListe.bGetSelection();
                                stChoisi && !stChoisi->sRubrique.empty())
                                OnAjoute();
                        });

    AssocieDeplacements(u"On", &CTQAssistantSimple::DeplaceRubrique);
    AssocieDeplacements(u"OnTri", &CTQAssistantSimple::DeplaceTri);
    AssocieModification(u"OnTriAsc", [this] { ChangeTri(eSensTri::Croissant); });
    AssocieModification(u"OnTriDesc", [this] { ChangeTri(eSensTri::Decroissant); });
    AssocieModification(u"OnNoTri", [this] { ChangeTri(eSensTri::Aucun); });
    AssocieModification(u"OnDoubleClicTri", [this] { OnDoubleClicTri(); });
}

// Binds four events for each prefix: "OnTri" gives OnTriTopUp, OnTriUp, OnTriDown and
// OnTriTopDown, each with its own step for pfnDeplace. A step is negative towards the top.
void CTQAssistantSimple::AssocieDeplacements(TextView sPrefixe, void (CTQAssistantSimple::*pfnDeplace)(int))
{
    constexpr std::pair<TextView, int> tabPAS[] = {
        {u"TopUp", -nJUSQU_AU_BOUT}, {u"Up", -1}, {u"Down", 1}, {u"TopDown", nJUSQU_AU_BOUT}};
    for (const auto& [sSuffixe, nPas] : tabPAS)
        AssocieModification(Text(sPrefixe) + Text(sSuffixe), std::bind_front(pfnDeplace, this, nPas));
}

void CTQAssistantSimple::RemplitTable(TextView sTable, int nLigne)
{
    // Table rows count from 1, so anything lower becomes the first row.
    if (nLigne == 0)
        nLigne = std::max(nGetLigneSelectionTable(sTable), 1);
    RemplitTableRubriquesMarquees(m_clAcces, sTable, nLigne, sTable == sORDRE_TRIS, true);
    // Refilling can put another item on the selected row, so the facade and the commands are
    // brought back in line with it.
    bSelectionne(sTable);
}

// The facade follows the selected row, and the commands follow the facade.
bool CTQAssistantSimple::bSelectionne(TextView sTable)
{
    // The facade is given the index stored in the row rather than the row number. The result tells
    // whether an item is now selected, and the handlers test it before they change anything.
    const bool bUneRubrique = m_clAcces.bSelectionne(nGetIndiceSelection(sTable, u"TBLR_INDICE"));
    ActiveChamp(u"MENUCONTEXTUEL6.Modifier_la_formule", m_clAcces.bEstRubriqueCalcul());
    ActiveChamp(u"GRP_ORDRETRI", m_clAcces.stGetSelection().pclTri != nullptr);
    return bUneRubrique;
}

// The result items

void CTQAssistantSimple::OnAjoute()
{
    AjouteSelectionAnalyse(m_clAcces, m_clListe, hGetHWnd());
    // Rows count from 1, so the number of result items is also the row of the last one.
    RemplitTable(sRESULTAT, clGetRequete().nGetNbRubriquesResultat());
}

void CTQAssistantSimple::OnSupprime()
{
    // The selection stays on the same row, or moves up when the last one goes: removing row 4 of 4
    // gives min(4, 3) = 3. When no item is left the result is 0, which RemplitTable turns into row
    // 1.
    if (bSelectionne(sRESULTAT) && m_clAcces.bSupprimeRubrique())
        RemplitTable(sRESULTAT, std::min(nGetLigneSelectionTable(sRESULTAT), clGetRequete().nGetNbRubriquesResultat()));
}

void CTQAssistantSimple::OnDoubleClicTablePrincipale()
{
    // A calculated item opens in its editor; any other item is removed.
    if (bSelectionne(sRESULTAT) && m_clAcces.bEstRubriqueCalcul())
        OnModifierFormule();
    else
        OnSupprime();
}

void CTQAssistantSimple::OnNouvelleFormule()
{
    CTQExpressionEditEx clEditeur(&m_clAcces, m_clAcces.pclGetAnalyse(), clGetRequete(), true, hGetHWnd());
    // A cancelled editor leaves the query and the table as they were.
    if (!clEditeur.bOuvre())
        return;

    const stFormule& stSaisie = clEditeur.m_stFormule;
    m_clAcces.bNouvelleFormule(stSaisie.sExpression, NormaliseNomIdentificateur(os::trimmed(stSaisie.sNom)),
                               stSaisie.sLibelle);
    RemplitTable(sRESULTAT, clGetRequete().nGetNbRubriquesResultat());
}

void CTQAssistantSimple::OnModifierFormule()
{
    // The tests run in this order so that the editor opens only on a calculated item. The table is
    // refilled just when the editor is accepted, with the same row selected.
    if (bSelectionne(sRESULTAT) && m_clAcces.bEstRubriqueCalcul() &&
        CTQExpressionModifEx(m_clAcces, bEstModifiable(), hGetHWnd()).bOuvre())
        RemplitTable(sRESULTAT);
}

void CTQAssistantSimple::DeplaceRubrique(int nPas)
{
    if (!bSelectionne(sORDRE_RESULTAT))
        return;
    const int nActuel = clGetRequete().nGetIndiceRubriqueResultat(m_clAcces.stGetSelection().pclResultat);
    // The clamp turns the huge step into a move to either end. With five items, index 2 sent to
    // the bottom gives clamp(1000002, 0, 4) = 4, which is table row 5.
    const int nNouveau = std::clamp(nActuel + nPas, 0, clGetRequete().nGetNbRubriquesResultat() - 1);
    // An item already at the end it is sent to is left alone, so no command is run for nothing.
    if (nNouveau != nActuel && m_clAcces.bChangeIndiceRubriqueResultat(nNouveau))
        RemplitTable(sORDRE_RESULTAT, nNouveau + 1);
}

// The sorts

void CTQAssistantSimple::DeplaceTri(int nPas)
{
    if (!bSelectionne(sORDRE_TRIS))
        return;
    const int nActuel = clGetRequete().nGetIndiceRubriqueTri(m_clAcces.stGetSelection().pclTri);
    const int nNouveau = std::clamp(nActuel + nPas, 0, clGetRequete().nGetNbRubriquesTri() - 1);
    // Indexes count from 0 and rows from 1, hence the + 1 that keeps the moved sort selected.
    if (nNouveau != nActuel && m_clAcces.bChangeIndiceTri(nNouveau))
        RemplitTable(sORDRE_TRIS, nNouveau + 1);
}

// The table is refilled on the same row, so that repeated changes act on the same item.
void CTQAssistantSimple::ChangeTri(eSensTri eSens)
{
    if (bSelectionne(sTRIS) && m_clAcces.bModifieTri(eSens))
        RemplitTable(sTRIS);
}

// Goes round three states: no sort, ascending, descending, then no sort again. The selection is
// refreshed first because the present direction is read from the facade.
void CTQAssistantSimple::OnDoubleClicTri()
{
    bSelectionne(sTRIS);
    const eSensTri eActuel = m_clAcces.stGetSelection().eGetSens();
    if (eActuel == eSensTri::Aucun)
        ChangeTri(eSensTri::Croissant);
    else
        ChangeTri(eActuel == eSensTri::Croissant ? eSensTri::Decroissant : eSensTri::Aucun);
}
