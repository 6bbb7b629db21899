// CTQReqSelectEdit: what the user can do to the selected item.

#include "dialogs/select/select_edit.h"

#include "dialogs/conditions/liste_conditions.h"
#include "dialogs/conditions/set_condition.h"
#include "dialogs/misc/alias_fichier.h"
#include "dialogs/misc/recherche_full_text.h"
#include "dialogs/select/agregat.h"
#include "dialogs/select/options.h"
#include "dialogs/select/saisie_alias.h"
#include "dialogs/select/sel_fichier.h"
#include "dialogs/select/sel_rub.h"
#include "dialogs/select/table_rubriques.h"
#include "lib/messages.h"
#include "model/noms/identificateurs.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "platform/gui/input.h"
#include "textes/description_requete.h"
#include "textes/dialogues_conditions.h"

#include <climits>

namespace
{

// Besides being passed to the condition window, this is the index that the menu code yields when
// its condition number is 0.
constexpr int NOUVELLE_CONDITION = -1;

// The menus of conditions leave in gnValMenuCondition a hundred times the condition's number, plus the action.
constexpr int PAS_MENU_CONDITION = 100;
constexpr int ACTION_SUPPRIMER = 2;

// Makes a typed name fit for a result item. Trailing spaces go first, so that the normalisation
// never sees them.
CTString sNomDeResultat(CTString sSaisi)
{
    sSaisi.SupprimeEspacesFin();
    return NormaliseNomIdentificateur(sSaisi);
}

}  // namespace

// Links the events on items to their handlers. The moves may pass ranks outside the list, such as
// INT_MAX for the bottom, because Deplace brings them back into range.
void CTQReqSelectEdit::AssocieActionsRubriques()
{
    AssocieAction(u"OnSupprime", [this] { m_clAcces.bSupprimeRubrique(); });
    AssocieAction(u"OnTopUp", [this] { Deplace(0); });
    AssocieAction(u"OnUp", [this] { Deplace(nGetRang() - 1); });
    AssocieAction(u"OnDown", [this] { Deplace(nGetRang() + 1); });
    AssocieAction(u"OnTopDown", [this] { Deplace(INT_MAX); });

    AssocieAction(u"OnAfficher", [this] { OnAfficher(); });
    AssocieAction(u"OnMenuModifierNomRub", [this] { OnAfficher(); });
    AssocieAction(u"OnMenuAfficherRubrique", [this] { OnMenuAfficherRubrique(); });
    AssocieAction(u"OnMenuEditerRub", [this] { OnMenuEditerRub(); });
    AssocieAction(u"OnDoubleClicTablePrincipale", [this] { OnDoubleClicTablePrincipale(); });

    AssocieAction(u"OnDetailEditer", [this] { OnDetailEditer(); });
    AssocieAction(u"OnDoubleCliqueTableDetail", [this] { OnDetailEditer(); });
    AssocieAction(u"OnDetailSupprimer", [this] { OnDetailSupprimer(); });

    AssocieAction(u"OnTop", [this] { CTQReqSelectTop(m_clAcces, true, hGetHWnd()).nOuvre(); });
    AssocieAction(u"OnAvance", [this] { OnAvance(); });
}

// With the Control key down, the user is asked which item is meant.
bool CTQReqSelectEdit::bChoisitRubrique()
{
    // The tests run from left to right: without a selected row the answer is false and no window
    // opens, even with Control down. When the window does open, its choice becomes the facade's
    // selection, and giving it up makes the whole answer false.
    return bLigneSelectionnee() &&
           (!gui::currentModifiers().control || CTQReqSelectSelRub(m_clAcces, hGetHWnd()).bOuvre());
}

// Among the result items or among the sorts, whichever order is shown; -1 when the selection is not one of them.
int CTQReqSelectEdit::nGetRang() const
{
    // The meaning of the rank follows the order on display, so a rank is only comparable with
    // another one read in the same order.
    return bOrdreDesTris() ? clRequete().nGetIndiceRubriqueTri(stSelection().pclTri)
                           : clRequete().nGetIndiceRubriqueResultat(stSelection().pclResultat);
}

void CTQReqSelectEdit::Deplace(int nRang)
{
    const bool bTris = bOrdreDesTris();
    const int nNombre = bTris ? clRequete().nGetNbRubriquesTri() : clRequete().nGetNbRubriquesResultat();
    // Brings the rank into 0 to count - 1. With five items, moving the last one down asks for 5
    // and gets 4, its own rank, so nothing happens; INT_MAX also gives 4. An empty list gives 0,
    // but nGetRang is then negative and the next test stops the move.
    nRang = std::max(0, std::min(nRang, nNombre - 1));
    // An item outside the displayed order has no rank to change, and a move to the same place must
    // not run a command.
    if (nGetRang() < 0 || nRang == nGetRang())
        return;

    // The same choice of order as in nGetRang, or a sort rank would be applied to the result
    // items.
    if (bTris)
        m_clAcces.bChangeIndiceTri(nRang);
    else
        m_clAcces.bChangeIndiceRubriqueResultat(nRang);
}

void CTQReqSelectEdit::OnAfficher()
{
    if (bChoisitRubrique())
        CTQReqSelectSaisieAlias(m_clAcces, true, hGetHWnd()).nOuvre();
}

// Switches the item between shown and hidden without opening a window, which is why a unique name
// is made up when it is shown.
void CTQReqSelectEdit::OnMenuAfficherRubrique()
{
    if (stSelection().bAffichee())
        m_clAcces.bMasqueRubrique();
    else
        m_clAcces.bAfficheRubrique(m_clAcces.GetNomUnique());
}

void CTQReqSelectEdit::OnDoubleClicTablePrincipale()
{
    // A calculated item goes to the formula editor even if bFullText is set too, as this test
    // comes first.
    if (stSelection().bCalculee)
        OnModifierFormule();
    else if (stSelection().bFullText)
        CTQReqSelectSetRechFullText(m_clAcces, m_clAcces.nGetLigneCourante(), hGetHWnd()).nOuvre();
    else
        OnAfficher();
}

void CTQReqSelectEdit::OnMenuEditerRub()
{
    const CRubAnalyse* pclColonne = m_clAcces.pclGetRubriqueAnalyse();
    // An item without a column of the analysis, such as a formula, has no file to change and gets
    // its usual editor instead.
    if (!pclColonne)
        return OnDoubleClicTablePrincipale();

    // The name is taken before the window opens, because bChangeFichierRubrique needs the file
    // that the item started with.
    const CTString sFichier = pclColonne->pszGetNomFichier(true);
    CTQSaisieAliasFichier clSaisie(m_clAcces, sFichier, pclColonne->pclGetFichier()->sGetAlias(), true, hGetHWnd(),
                                   false, true);
    if (clSaisie.bOuvre())
        m_clAcces.bChangeFichierRubrique(sFichier, clSaisie.sGetAlias());
}

void CTQReqSelectEdit::OnDetailEditer()
{
    switch (eGetDetailSelectionne())
    {
    case eDetail::Rubrique:
        return OnModifierFormule();
    case eDetail::Affichage:
    case eDetail::Nom:
        return OnAfficher();
    case eDetail::Operation:
        CTQReqModifAgregat(m_clAcces, true, hGetHWnd()).nOuvre();
        return;
    case eDetail::Groupe:
        CTQReqModifGroupe(m_clAcces, true, hGetHWnd()).nOuvre();
        return;
    case eDetail::Tri:
        return OnTrier();
    case eDetail::Condition:
    case eDetail::ConditionGroupe:
        // The index comes from the selected detail row; EditeCondition ignores one that is not
        // valid for the item.
        return EditeCondition(nGetIndiceSelection(sDETAIL, u"TBLDETAIL_INDICE"));
    case eDetail::Aucun:
        return;
    }
}

void CTQReqSelectEdit::OnDetailSupprimer()
{
    const eDetail eType = eGetDetailSelectionne();
    // A sort is removed by setting its direction to none. Rows of the other kinds, such as the
    // name or the operation, are left alone.
    if (eType == eDetail::Tri)
        m_clAcces.bModifieTri(eSensTri::Aucun);
    else if (eType == eDetail::Condition || eType == eDetail::ConditionGroupe)
        m_clAcces.bSupprimeCondition(nGetIndiceSelection(sDETAIL, u"TBLDETAIL_INDICE"));
}

void CTQReqSelectEdit::OnAvance()
{
    CTQReqSelectAvance clAvance(m_clAcces, true, hGetHWnd());
    clAvance.SetDepuisDescription();
    // The description goes on to the joins only if the options were validated and the user asked
    // for them there; otherwise it stays open.
    if (clAvance.bOuvre() && clAvance.bJointuresDemandees())
        ValidePour(eSuiteDescription::Jointures);
}

// Aggregates and formulas

void CTQReqSelectEdit::AssocieActionsCalculs()
{
    // bind_front stores its own copy of the function with each event. That matters because
    // eFonction belongs to a list that is gone once the loop ends, long before an event fires.
    for (const auto& [sEvenement, eFonction] :
         {std::pair{u"OnSomme", eAgregat::Somme}, std::pair{u"OnMoyenne", eAgregat::Moyenne},
          std::pair{u"OnMinimum", eAgregat::Minimum}, std::pair{u"OnMaximum", eAgregat::Maximum}})
        AssocieAction(sEvenement, std::bind_front(&CTQReqSelectEdit::AjouteAgregat, this, eFonction));

    AssocieAction(u"OnCompterNouvelleRub", [this] { OnCompterNouvelleRub(); });
    AssocieAction(u"OnCompterRubSel", [this] { OnCompterRubSel(); });
    AssocieAction(u"OnCompterFichier", [this] { OnCompterFichier(); });
    AssocieAction(u"OnCompterTout", [this] { OnCompterTout(); });

    using enum CTQSmallExpressionEdit::eMode;
    AssocieAction(u"OnNouvelleFormule", [this] { OnNouvelleFormule(); });
    AssocieAction(u"OnModifierFormule", [this] { OnModifierFormule(); });
    AssocieAction(u"OnDepartement", [this] { RemplaceParFormule(Departement); });
    AssocieAction(u"OnAnnee", [this] { RemplaceParFormule(Annee); });
    AssocieAction(u"OnMois", [this] { RemplaceParFormule(Mois); });
}

void CTQReqSelectEdit::AjouteAgregat(eAgregat eFonction)
{
    if (bChoisitRubrique())
        bEditeAgregat(eFonction);
}

bool CTQReqSelectEdit::bEditeAgregat(eAgregat eFonction)
{
    // An item carries one aggregate. On a sum, asking for the average is refused, while asking for
    // the sum again opens the window to edit it.
    if (stSelection().bAgregee() && stSelection().eFonction != eFonction)
    {
        MessageBoxRes(eTexte::CalculDejaPresent);
        return false;
    }
    return CTQReqSelectAgregat(m_clAcces, eFonction, true, hGetHWnd()).bOuvre();
}

void CTQReqSelectEdit::OnCompterNouvelleRub()
{
    // The item picked in the window is the facade's selection by the time it closes, so the count
    // applies to it.
    if (CTQReqSelectSelRub(m_clAcces, hGetHWnd()).bOuvre())
        bEditeAgregat(eAgregat::Nombre);
}

// The count takes the place of what it counts.
void CTQReqSelectEdit::OnCompterRubSel()
{
    if (stSelection().bAgregee())
        return MessageBoxRes(eTexte::CalculDejaPresent);

    // Read before the count is made, as the selection is a different thing afterwards.
    const int nRang = nGetRang();
    // The count is moved back only when the counted item had a place in the result and the result
    // order is shown; under the sort order nRang would be a rank among the sorts. For an item at
    // rank 2, the count ends at rank 2 wherever it first landed.
    if (bLigneSelectionnee() && bEditeAgregat(eAgregat::Nombre) && nRang >= 0 && !bOrdreDesTris())
        Deplace(nRang);
}

void CTQReqSelectEdit::OnCompterFichier()
{
    CTQReqSelectSelFichierEx clChoix(m_clAcces, hGetHWnd());
    if (!clChoix.bOuvre())
        return;

    // An item with a file but an empty name stands for the file's records. It must be selected
    // first, since bAgregat works on the selection.
    m_clAcces.SelectionneRubrique(pclCreeRubAnalyseNom(clChoix.sGetFichier(), clChoix.sGetAlias(), {}));
    m_clAcces.bAgregat(eAgregat::Nombre, false);
}

void CTQReqSelectEdit::OnCompterTout()
{
    // A query that takes nothing from the analysis has no records to count yet, so a file is asked
    // for.
    if (clRequete().nGetNbRubriquesAnalyse() == 0)
        return OnCompterFichier();

    // With a selection left in place, the count would be about that item instead of all the
    // records.
    m_clAcces.AnnuleSelection();
    m_clAcces.bAgregat(eAgregat::Nombre, false);
}

void CTQReqSelectEdit::OnNouvelleFormule()
{
    CTQExpressionEditEx clEditeur(&m_clAcces, m_clAcces.pclGetAnalyse(), clRequete(), true, hGetHWnd());
    // A reference into the editor, not a copy: read after bOuvre, it gives what the user entered.
    const stFormule& stSaisie = clEditeur.m_stFormule;
    if (clEditeur.bOuvre())
        m_clAcces.bNouvelleFormule(stSaisie.sExpression, sNomDeResultat(stSaisie.sNom), stSaisie.sLibelle);
}

void CTQReqSelectEdit::OnModifierFormule()
{
    if (stSelection().bCalculee)
        CTQExpressionModifEx(m_clAcces, true, hGetHWnd()).nOuvre();
}

// Replaces the selected item by a formula on it: its department, year or month. The department
// needs a text item and the other two a date; an item that is already aggregated is refused with
// the same message.
void CTQReqSelectEdit::RemplaceParFormule(CTQSmallExpressionEdit::eMode eFormule)
{
    const bool bDepartement = eFormule == CTQSmallExpressionEdit::eMode::Departement;
    if (stSelection().bAgregee() || !(bDepartement ? bEstTexte : bEstDate)(stSelection().eType))
        return MessageBoxRes(bDepartement ? eTexte::CodePostalAttendu : eTexte::DateAttendue);

    // Copied before anything changes, since creating the formula can move both the selection and
    // the indexes.
    const stLigneRequete stRemplacee = stSelection().stLigne;
    CTQSmallExpressionEdit clEditeur(m_clAcces, eFormule, true, hGetHWnd());
    if (!clEditeur.bOuvre())
        return;

    // The formula comes in first, so that a failure loses nothing; the item may hold the formula's name until it goes.
    const stFormule& stSaisie = clEditeur.m_stFormule;
    const CTString sNom = sNomDeResultat(stSaisie.sNom);
    const CTString sProvisoire = m_clAcces.clGetNomsPris().GenereNomFormuleSiBesoin(sNom);
    // A refusal here leaves the old item in place, because nothing has been removed yet.
    if (!m_clAcces.bNouvelleFormule(stSaisie.sExpression, sProvisoire, stSaisie.sLibelle))
        return;

    // The order matters. The old item is found by its identity and removed, which frees its name;
    // the formula is then found under its provisional name and shown under the final one. Say the
    // item and the formula are both called Mois: the formula waits under another name until the
    // first Mois is gone.
    m_clAcces.bSelectionne(m_clAcces.nChercheIndice(stRemplacee));
    m_clAcces.bSupprimeRubrique();
    m_clAcces.bSelectionne(m_clAcces.nChercheRubriqueResultat(sProvisoire));
    m_clAcces.bAfficheRubrique(sNom);
}

// Conditions

void CTQReqSelectEdit::AssocieActionsConditions()
{
    AssocieAction(u"OnSelection", [this] { NouvelleCondition(false); });
    AssocieAction(u"OnSelectionEntreDeuxDates", [this] { NouvelleCondition(true); });
    AssocieAction(u"OnListeCondition", [this] { CTQReqModifCondition(m_clAcces, true, hGetHWnd()).nOuvre(); });
    AssocieAction(u"OnModifCondition", [this] { OnModifCondition(); });
    AssocieAction(u"OnSupprCond", [this] { OnSupprCond(); });
    AssocieAction(u"OnModifieSupprimeConditionCtx", [this] { OnModifieSupprimeConditionCtx(); });
}

// Opens the condition window on the selected item. The Control choice comes first, so that the
// condition is set on the item the user really means.
void CTQReqSelectEdit::NouvelleCondition(bool bEntre)
{
    if (!bChoisitRubrique())
        return;

    CTQReqSelectSetCondition clFenetre(m_clAcces, NOUVELLE_CONDITION, true, hGetHWnd());
    // Set before the window opens, so that it starts on a condition between two values.
    if (bEntre)
        clFenetre.SetEntreParDefaut();
    clFenetre.nOuvre();
}

void CTQReqSelectEdit::EditeCondition(int nCondition)
{
    // The check also absorbs the -1 that nChoisitCondition returns when the item has no condition
    // or the user gives up.
    if (stSelection().tabConditions.bIndiceValide(nCondition))
        CTQReqSelectSetCondition(m_clAcces, nCondition, true, hGetHWnd()).nOuvre();
}

void CTQReqSelectEdit::SupprimeApresQuestion(int nCondition)
{
    // The index is checked before the question is built, so sDecritCondition is never asked about
    // a condition that does not exist.
    if (stSelection().tabConditions.bIndiceValide(nCondition) &&
        nMessageBoxRes(gui::Buttons::YesNo, eTexte::ConfirmeSuppressionCondition, sDecritCondition(nCondition)) ==
            gui::Answer::Yes)
        m_clAcces.bSupprimeCondition(nCondition);
}

// The user is only asked when the item has several. -1 when it has none, or the user gives up.
int CTQReqSelectEdit::nChoisitCondition(bool bPourSupprimer)
{
    const int nNbConditions = std::ssize(stSelection().tabConditions);
    if (nNbConditions == 0)
        MessageBoxRes(eTexte::AucuneConditionSurRubrique);
    // One expression serves both cases: no condition gives -1, and a single one gives its index,
    // 0.
    if (nNbConditions <= 1)
        return nNbConditions - 1;

    CTQReqChoixCondition clChoix(bPourSupprimer, m_clAcces, true, hGetHWnd());
    return clChoix.bOuvre() ? clChoix.nGetCondition() : -1;
}

void CTQReqSelectEdit::OnModifCondition()
{
    EditeCondition(nChoisitCondition(false));
}

// Choosing one of several is confirmation enough.
void CTQReqSelectEdit::OnSupprCond()
{
    // A single condition is not chosen by the user, so it is confirmed first.
    if (std::ssize(stSelection().tabConditions) == 1)
        SupprimeApresQuestion(0);
    else
        m_clAcces.bSupprimeCondition(nChoisitCondition(true));
}

void CTQReqSelectEdit::OnModifieSupprimeConditionCtx()
{
    const int nChoix = nLitChampEntier(u"gnValMenuCondition");
    // Condition numbers start at 1 in the menu and indexes at 0. A value of 302 means number 3, so
    // index 2, with action 2, which deletes; 201 edits index 1. Below 100 the index is -1, and
    // unless the action is to delete, a new condition is opened.
    const int nCondition = nChoix / PAS_MENU_CONDITION - 1;
    if (nChoix % PAS_MENU_CONDITION == ACTION_SUPPRIMER)
        SupprimeApresQuestion(nCondition);
    else if (nCondition == NOUVELLE_CONDITION)
        NouvelleCondition(false);
    else
        EditeCondition(nCondition);
}
