/*
 * Runs the wizard that adds, changes or deletes conditions of one item. The action chosen on the
 * first page sets the route: adding goes straight to the condition page, changing first asks which
 * condition, deleting asks which ones, and all end on the summary. The controls hold the whole
 * state until vbTermine, so leaving earlier changes nothing in the item. pclConstruitCondition
 * turns the controls into a condition, both for the summary and for the final change. It compares
 * them with what they held when the page opened, to keep values the controls cannot show in full.
 */
#include "dialogs/wizards/modification/assistant_condition.h"

#include "dialogs/wizards/modification/assistant_valeur.h"
#include "lib/ressources.h"
#include "model/libelles.h"
#include "textes/assistants.h"

namespace
{

// The order of the visit comes from vnGetPageSuivante, not from these numbers.
enum ePage
{
    PageAction = 1,
    PageCondition = 2,
    PageAModifier = 4,
    PageASupprimer = 5,
    PageBilan = 20,
};

// The options of SEL_TYPEACTION.
enum eAction
{
    Ajouter = 1,
    Modifier,
    Supprimer,
};

constexpr TextView sACTION = u"SEL_TYPEACTION";
constexpr TextView sOPERATION = u"CBX_OPERATION";
constexpr TextView sA_MODIFIER = u"TABLE_CONDITION_MOD";
constexpr TextView sA_SUPPRIMER = u"TABLE_CONDITION_DEL";
constexpr TextView sCOMMENTAIRE = u"SAI_COMMENTAIRE";

// The controls of one value: a constant, or a parameter.
struct stChampsValeur
{
    static constexpr int nCONSTANTE = 1;
    static constexpr int nPARAMETRE = 2;

    TextView sChoix;
    TextView sConstante;
    TextView sParametre;

    bool bEstParametre() const { return nLitChampEntier(sChoix) == nPARAMETRE; }

    stTexteValeur stLit() const
    {
        // A parameter's name loses the spaces around it. A constant is read as typed, since spaces
        // may belong to its text.
        if (bEstParametre())
            return {os::trimmed(pszLitChampTexte(sParametre)), eGenreValeur::Parametre};
        return {pszLitChampTexte(sConstante), eGenreValeur::Constante};
    }

    // What the condition gets for an item of that type: a number typed with a decimal comma is a number.
    stTexteValeur stValeur(eQBTYPES eType) const
    {
        stTexteValeur stLue = stLit();
        if (stLue.eGenre == eGenreValeur::Constante)
            stLue.sTexte = sConstanteSaisie(stLue.sTexte, eType);
        return stLue;
    }

    // Of a list, only the first element can be shown; of a sub-query, nothing.
    void Affiche(const CValSel* pclValeur) const
    {
        if (const auto* pclListe = dynamic_cast<const CListeValParamIN*>(pclValeur))
            pclValeur = pclListe->pclGetValeur(0);
        // A missing value is treated like NULL: the constant is selected, with an empty field.
        const eGenreValeur eGenre = pclValeur ? pclValeur->nGetType() : eGenreValeur::Null;
        EcritChampEntier(sChoix, eGenre == eGenreValeur::Parametre ? nPARAMETRE : nCONSTANTE);
        EcritChampTexte(sConstante, eGenre == eGenreValeur::Constante ? pclValeur->GetTexte() : CTString());
        // Without a parameter to show, the field keeps the name that ProposeParametres put there,
        // which is why that call comes before this one.
        if (eGenre == eGenreValeur::Parametre)
            EcritChampTexte(sParametre, pclValeur->GetTexte());
    }

    void DonneFocusSaisie() const { DonneFocus(bEstParametre() ? sParametre : sConstante); }

    void MajAffichage() const
    {
        AfficheChamp(sConstante, !bEstParametre());
        AfficheChamp(sParametre, bEstParametre());
    }
};

constexpr std::array<stChampsValeur, 2> tabCHAMPS = {
    {{u"SELECT_VALEUR", u"SAISIE_VALEUR", u"SAISIE_PARAM"}, {u"SELECT_VALEUR1", u"SAISIE_VALEUR1", u"SAISIE_PARAM1"}}};

eOperateur eLitOperateur()
{
    // The list counts from 1 and the operators from 0: choice 3 is operator 2. A reading below 1
    // counts as the first choice.
    return static_cast<eOperateur>(std::max(nLitChampEntier(sOPERATION), 1) - 1);
}

// This count decides which groups are visible, which parameter names are checked and whether a
// field gets the focus.
int nNbValeurs(eOperateur eOp)
{
    if (bEstOperateurNull(eOp))
        return 0;
    return bOperateurEntre(eOp) ? 2 : 1;
}

// These are the two kinds that the controls can show in full. A null pointer is not one of them.
bool bEstValeurSimple(const CValSel* pclValeur)
{
    return pclValeur &&
           (pclValeur->nGetType() == eGenreValeur::Constante || pclValeur->nGetType() == eGenreValeur::Parametre);
}

// Whether what a condition compares with would also do for that operator.
bool bOperandeConvient(const CCondSel& clCondition, eOperateur eOp)
{
    // This relies on the order of eOperateur: the plain comparisons come first, up to
    // InferieurOuEgal. An operator inserted among them would change the answer.
    const bool bComparaison = eOp <= eOperateur::InferieurOuEgal;
    // An item on the right side, or no value at all, goes with a plain comparison. With another
    // operator it is kept only if that operator has not changed.
    if (clCondition.pclGetRubriqueDroite() || !clCondition.pclGetValeur())
        return bComparaison || eOp == clCondition.eGetComparaison();

    switch (clCondition.pclGetValeur()->nGetType())
    {
    case eGenreValeur::Constante:
    case eGenreValeur::Parametre:
        return !bEstOperateurNull(eOp);
    case eGenreValeur::RequeteALL:
    case eGenreValeur::RequeteANY:
        return bComparaison;
    case eGenreValeur::Null:
        return false;
    // The remaining kinds go only with the operators that take a list.
    default:
        return bEstOperateurListe(eOp);
    }
}

}  // namespace

CTQAssistantConditionRub::CTQAssistantConditionRub(CAssistRubrique& stRubrique, CHashTableParam clParametres,
                                                   gui::WindowHandle hParent)
    : CTQAssist(u"Assistant_Condition", hParent), m_stRubrique(stRubrique), m_clParametres(std::move(clParametres))
{
    // Going back from the first page ends in vAvantPremierePage, which closes the window with ESC.
    m_bPrecedentSurPremierePage = true;
    Associe(u"SelectOperation", [this] { SelectOperation(); });
    // Who picks a constant or a parameter types it next: the keys go to its field, as in the condition window.
    for (const std::size_t nRang : {0U, 1U})
        Associe(nRang == 0 ? u"ModifSELValeur" : u"ModifSELValeur1",
                [this, nRang]
                {
                    // The chosen field must be visible before it gets the focus, so the display is
                    // updated first.
                    SelectOperation();
                    tabCHAMPS[nRang].DonneFocusSaisie();
                });
}

void CTQAssistantConditionRub::vOnEntreePage(int nPage, bool bEnAvant)
{
    // In the order of eAction, which starts at 1: Modifier is 2 and takes the text at index 1. The
    // clamp further down keeps the index within the three texts.
    static constexpr IdTexte tabBILANS[] = {eTexte::BilanConditionAjoutee, eTexte::BilanConditionModifiee,
                                            eTexte::BilanConditionsSupprimees};
    switch (nPage)
    {
    case PageAction:
        EntrePageAction(bEnAvant);
        break;
    case PageCondition:
        // Coming back from the summary must not refill the page, or what the user typed would be
        // lost.
        if (bEnAvant)
            PreparePageCondition();
        // The operator proposed is the usual one: what the user types is the value.
        if (nNbValeurs(eLitOperateur()) > 0)
            tabCHAMPS[0].DonneFocusSaisie();
        ActiveTerminer();
        break;
    case PageAModifier:
        // A single condition leaves nothing to choose: RemplitConditions has selected row 1, so
        // the wizard moves on. On the way back it must stay here, or the user could never get past
        // this page to the first one.
        if (bEnAvant && m_stRubrique.tabConditions.size() == 1)
            SUI();
        break;
    case PageASupprimer:
        ActiveTerminer();
        break;
    case PageBilan:
        EcritChampTexte(u"LIB_DERNIER", sChargeChaine(tabBILANS[std::clamp(nLitChampEntier(sACTION), 1, 3) - 1]));
        EcritChampTexte(u"LIB_RESUME", sGetResume());
        break;
    }
}

void CTQAssistantConditionRub::EntrePageAction(bool bEnAvant)
{
    // RemplitConditions only appends rows, so filling the tables again on the way back would list
    // the conditions twice.
    if (!bEnAvant)
        return;

    EcritChampTexte(u"LIB_CHOIXACTION",
                    os::format(pszLitChampTexte(u"LIB_MASQUECHOIXACTION"), m_stRubrique.sNomAffiche));
    RemplitConditions(sA_MODIFIER);
    RemplitConditions(sA_SUPPRIMER);
    const bool bAvecConditions = !m_stRubrique.tabConditions.empty();
    ActiveChampInd(sACTION, Modifier, bAvecConditions);
    ActiveChampInd(sACTION, Supprimer, bAvecConditions);
    // Without conditions there is nothing to change or delete, so the choice of action is skipped.
    if (!bAvecConditions)
        SUI();
}

void CTQAssistantConditionRub::RemplitConditions(TextView sTable) const
{
    // Rows follow the order of the list, so that row n is the condition at index n - 1. Changing
    // and deleting both find their conditions that way.
    for (const CCondSel* pclCondition : m_stRubrique.tabConditions)
        nAjouteLigneTable(sTable, {m_stRubrique.GetTexteCondition(*pclCondition)});
    SelectionneLigneTable(sTable, 1);
}

void CTQAssistantConditionRub::PreparePageCondition()
{
    EcritChampTexte(u"SAI_RUBRIQUE", m_stRubrique.sNomAffiche);
    ViderListe(sOPERATION);
    // Added in the order of the enumeration, because eLitOperateur works back from the position to
    // the operator.
    for (int nOperateur = 0; nOperateur < nNbOperateurs; ++nOperateur)
        nAjouteListe(sOPERATION, clLibelleOperateur(static_cast<eOperateur>(nOperateur)));

    const CTStringArray tabProposes = m_clParametres.GenereNomsUniques(2);
    ProposeParametres(tabCHAMPS[0].sParametre, m_clParametres, tabProposes[0]);
    ProposeParametres(tabCHAMPS[1].sParametre, m_clParametres, tabProposes[1]);

    const CCondSel* pclModifiee = pclGetConditionModifiee();
    // When adding, a blank condition resets the controls to their starting state.
    AfficheCondition(pclModifiee ? *pclModifiee : *clCree<CCondSel>());
    // Taken after the controls are filled and before the user can type. pclConstruitCondition
    // relies on it to tell an untouched value from a new one.
    m_tabValeursChargees = {tabCHAMPS[0].stLit(), tabCHAMPS[1].stLit()};
    SelectOperation();
}

void CTQAssistantConditionRub::AfficheCondition(const CCondSel& clCondition) const
{
    SelectionneListe(sOPERATION, static_cast<int>(clCondition.eGetComparaison()) + 1);
    tabCHAMPS[0].Affiche(clCondition.pclGetValeur());
    tabCHAMPS[1].Affiche(clCondition.pclGetValeur2());
    EcritChampTexte(sCOMMENTAIRE, clCondition.GetCommentaire());

    // The notice says that the condition holds more than the fields show, for example when its
    // first value is neither a constant nor a parameter. It is cleared in other cases, as the
    // label may still hold an earlier notice.
    const bool bIncomplete = clCondition.pclGetRubrique() && !bEstOperateurNull(clCondition.eGetComparaison()) &&
                             !bEstValeurSimple(clCondition.pclGetValeur());
    EcritChampTexte(u"LIB_VALEURCONSERVEE", bIncomplete
                                                ? clFormateMessageRes(eTexte::ValeurConditionConservee,
                                                                      m_stRubrique.GetTexteCondition(clCondition))
                                                : CTString());
}

void CTQAssistantConditionRub::SelectOperation() const
{
    // No value hides both groups, one shows the first, and two show both.
    const int nValeurs = nNbValeurs(eLitOperateur());
    AfficheChamp(u"GRP_CONDITION", nValeurs >= 1);
    AfficheChamp(u"GRP_CONDITION2", nValeurs >= 2);
    for (const stChampsValeur& stChamps : tabCHAMPS)
        stChamps.MajAffichage();
}

bool CTQAssistantConditionRub::vbVerifiePage(int nPage)
{
    if (nPage == PageAModifier || nPage == PageASupprimer)
        return nGetLigneSelectionTable(nPage == PageAModifier ? sA_MODIFIER : sA_SUPPRIMER) >= 1;

    // Names are checked only for the values that the operator uses, so a bad name left in a hidden
    // group does not block the user. sLitNomParametre shows the message itself.
    for (int nRang = 0; nPage == PageCondition && nRang < nNbValeurs(eLitOperateur()); ++nRang)
    {
        if (tabCHAMPS[nRang].bEstParametre() && !sLitNomParametre(tabCHAMPS[nRang].sParametre))
            return false;
    }
    return true;
}

int CTQAssistantConditionRub::vnGetPageSuivante(int nPage)
{
    if (nPage == PageAction && nLitChampEntier(sACTION) == Modifier)
        return PageAModifier;
    if (nPage == PageAction && nLitChampEntier(sACTION) == Supprimer)
        return PageASupprimer;
    // Changing goes through pages 1, 4, 2 and 20, deleting through 1, 5 and 20.
    return nPage == PageAction || nPage == PageAModifier ? PageCondition : PageBilan;
}

bool CTQAssistantConditionRub::vbTermine()
{
    // The condition page has not been prepared for this choice yet, so its controls cannot be
    // trusted to describe a condition.
    if (nGetPageCourante() == PageAction || nGetPageCourante() == PageAModifier)
        return false;

    if (nLitChampEntier(sACTION) == Supprimer)
        SupprimeConditionsChoisies();
    else if (CCondSel* pclModifiee = pclGetConditionModifiee())
        pclModifiee->Copie(*pclConstruitCondition());  // the same object, which keeps its place in the expression
    else
        m_stRubrique.tabConditions.push_back(pclConstruitCondition());
    return true;
}

CCondSel* CTQAssistantConditionRub::pclGetConditionModifiee() const
{
    if (nLitChampEntier(sACTION) != Modifier)
        return nullptr;
    // Table rows count from 1 and the list from 0: row 3 is index 2.
    return m_stRubrique.tabConditions.pclGet(nGetLigneSelectionTable(sA_MODIFIER) - 1);
}

TRef<CCondSel> CTQAssistantConditionRub::pclConstruitCondition() const
{
    const eOperateur eOp = eLitOperateur();
    const eQBTYPES eType = eTypeValeurComparee(eOp, m_stRubrique.eType);
    // The second value is read only for an operator with two bounds. Text left in the hidden group
    // is ignored otherwise.
    const auto stSeconde = bOperateurEntre(eOp) ? std::optional(tabCHAMPS[1].stValeur(eType)) : std::nullopt;
    TRef<CCondSel> pclCondition =
        pclCreeCondSelValeurs(m_stRubrique.pclRubrique, eOp, tabCHAMPS[0].stValeur(eType), stSeconde);
    pclCondition->SetCommentaire(pszLitChampTexte(sCOMMENTAIRE));

    const CCondSel* pclAncienne = pclGetConditionModifiee();
    if (!pclAncienne)
        return pclCondition;

    // The controls cannot show every value: one that the user has not touched stays whole.
    const auto bIntacte = [this](int nRang)
    {
        // The text is compared as typed, before stValeur adapts it to the type, because the stored
        // copy was also taken that way.
        const stTexteValeur stLue = tabCHAMPS[nRang].stLit();
        return stLue.eGenre == m_tabValeursChargees[nRang].eGenre && stLue.sTexte == m_tabValeursChargees[nRang].sTexte;
    };
    // An untouched operand is taken from the old condition, provided the new operator accepts it.
    // If only the comment changes, a comparison with another item therefore keeps that item. When
    // the operator no longer suits the operand, the content of the field is used.
    if (bIntacte(0) && bOperandeConvient(*pclAncienne, eOp))
    {
        pclCondition->SetValeur(TRef(pclAncienne->pclGetValeur()));
        pclCondition->SetRubriqueDroite(TRef(pclAncienne->pclGetRubriqueDroite()));
    }
    if (stSeconde && bIntacte(1) && pclAncienne->pclGetValeur2())
        pclCondition->SetValeur2(TRef(pclAncienne->pclGetValeur2()));
    // The expression refers to conditions by number, so the replacement must carry the old one.
    pclCondition->SetNumero(pclAncienne->nGetNumero());
    return pclCondition;
}

CTString CTQAssistantConditionRub::sGetResume() const
{
    // The condition built here serves for its text alone. The item is not changed.
    if (nLitChampEntier(sACTION) != Supprimer)
        return m_stRubrique.GetTexteCondition(*pclConstruitCondition());

    CTStringArray tabTextes;
    // The rank runs through the selected rows until no row answers.
    for (int nRang = 1; nGetLigneSelectionTable(sA_SUPPRIMER, nRang) >= 1; ++nRang)
    {
        if (const CCondSel* pclChoisie =
                m_stRubrique.tabConditions.pclGet(nGetLigneSelectionTable(sA_SUPPRIMER, nRang) - 1))
            tabTextes.push_back(m_stRubrique.GetTexteCondition(*pclChoisie));
    }
    return tabTextes.sJoint(u"\n");
}

void CTQAssistantConditionRub::SupprimeConditionsChoisies()
{
    // All choices are collected before the first removal, because removing shifts the indexes.
    // With rows 1 and 3 of three selected, index 2 no longer exists once index 0 is gone. The
    // references also keep the objects alive, and each index is looked up again just before its
    // removal.
    TListe<CCondSel> tabChoisies;
    for (int nRang = 1; nGetLigneSelectionTable(sA_SUPPRIMER, nRang) >= 1; ++nRang)
        tabChoisies.push_back(
            TRef(m_stRubrique.tabConditions.pclGet(nGetLigneSelectionTable(sA_SUPPRIMER, nRang) - 1)));
    for (const CCondSel* pclChoisie : tabChoisies)
        m_stRubrique.tabConditions.bSupprime(m_stRubrique.tabConditions.nGetIndice(pclChoisie));
}
