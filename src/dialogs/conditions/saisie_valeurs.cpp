/*
 * Moves the values of a condition between the model and the window's controls. Each radio group is
 * described by a constant stSelecteur, and the operator and the item's type decide which plane and
 * which groups serve. Affiche goes from condition to controls and LitValeurs comes back, taking
 * the values in the same order; a list goes through functions of its own, since its values are
 * table rows. The operator is read once, on construction, so a change of operator needs a new
 * object. Efface and the Propose methods come before Affiche, which adds to the list's rows and
 * selects among the queries offered.
 */
#include "dialogs/conditions/saisie_valeurs.h"

#include "dialogs/base/presentation.h"
#include "framework/dialog/listes.h"

// A radio group and the controls of its options. Those that it lacks have no name.
struct CSaisieValeurs::stSelecteur
{
    TextView sChoix;
    TextView sValeur;
    TextView sAide;
    TextView sAlerte;
    TextView sParametre;
    TextView sRequete = {};
    TextView sDate = {};
};

namespace
{

using stSelecteur = CSaisieValeurs::stSelecteur;

constexpr stSelecteur stPREMIER{u"SEL_VALEUR", u"SAI_VALEUR", u"BTN_ONHELPREQ", u"IMG_WARNSAISIE", u"SAI_PARAM"};
constexpr stSelecteur stSECOND{u"SEL_VALEUR2", u"SAI_VALEUR2", u"BTN_ONHELPREQ2", u"IMG_WARNSAISIE2", u"SAI_PARAM2"};
constexpr stSelecteur stCOMPARAISON{u"SEL_VALEUR1",     u"SAI_VALEUR1", u"BTN_ONHELPREQ1",
                                    u"IMG_WARNSAISIE1", u"SAI_PARAM1",  u"COMBO_REQUETE"};
constexpr stSelecteur stDATE{u"SEL_VALEURDATE", u"SAI_VALEURDATE",    u"BTN_ONHELPREQDATE",   u"IMG_WARNSAISIE3",
                             u"SAI_PARAMDATE",  u"COMBO_REQUETEDATE", u"COMBO_DATEPREDEFINIE"};
// The list group is kept out: its value control is a table, not a text field, and it has no
// warning image. Loops that must reach it name it separately.
constexpr const stSelecteur* tabSELECTEURS[] = {&stPREMIER, &stSECOND, &stCOMPARAISON, &stDATE};

constexpr stSelecteur stLISTE{u"SEL_VALEUR3",  u"TABLE_VALPARAM", u"BTN_ONHELPREQIN", {},
                              u"SAI_PARAM_IN", u"COMBO_REQUETE1"};
constexpr TextView sCOLONNE_TEXTE = u"TBL_VALPARAM";
constexpr TextView sCOLONNE_TYPE = u"TBL_TYPEVALPARAM";

// The options of the radio groups. The first two are also the types of an element of a list.
constexpr int nAUCUNE = -1;
// These numbers are the values of the radio fields and also the option indexes given to
// ActiveChampInd, so they must follow the order of the options in the window.
constexpr int nVALEUR = 1;
constexpr int nPARAMETRE = 2;
constexpr int nREQUETE = 3;  // all its rows; for a list, one of them
constexpr int nREQUETE_UNE_LIGNE = 4;
constexpr int nDATE_PREDEFINIE = 5;

// Passed unchanged to SetPlanChamp, so each must remain the number of its plane in
// ONGLET_CONDITION.
enum ePlan
{
    PlanValeurs = 1,
    PlanListe = 2,
    PlanComparaison = 3,
    PlanSansValeur = 4,
    PlanDate = 5,
};

// Date6 is left out, so a comparison on such an item uses the ordinary plane, without predefined
// dates.
bool bEstDateComplete(eQBTYPES eType)
{
    return eType == eQBTYPES::Date8 || eType == eQBTYPES::DateHeure;
}

// A query that the project no longer has stays the one chosen: no other may take its place unnoticed.
void AfficheRequete(const stSelecteur& stCible, const CValSel& clValeur)
{
    // The cast relies on the caller having checked with bEstSousRequete that the value is a
    // subquery.
    const CTString& sNom = static_cast<const CSousRequete&>(clValeur).sGetNomRequete();
    const int nEntree = nChercheListe(stCible.sRequete, sNom);
    SelectionneListe(stCible.sRequete, nEntree >= 1 ? nEntree : nAjouteListe(stCible.sRequete, sNom));
    // Any other kind of subquery, ALL or IN, shows as the option for all the rows.
    EcritChampEntier(stCible.sChoix, clValeur.nGetType() == eGenreValeur::RequeteANY ? nREQUETE_UNE_LIGNE : nREQUETE);
}

// A null value, or one that the group has no option for, writes nothing: the group stays as Efface
// left it.
void AfficheValeur(const stSelecteur& stCible, const CValSel* pclValeur)
{
    const auto* pclConstante = dynamic_cast<const CValeur*>(pclValeur);
    // A group without a list of dates falls through to the next case and shows the date form as
    // its text.
    if (pclConstante && pclConstante->eGetForme() != eFormeDate::Aucune && !stCible.sDate.empty())
    {
        EcritChampEntier(stCible.sChoix, nDATE_PREDEFINIE);
        // The position in the list is the number of the date form; pclLitValeur relies on the same
        // match when it reads it back.
        SelectionneListe(stCible.sDate, static_cast<int>(pclConstante->eGetForme()));
    }
    else if (pclConstante)
    {
        EcritChampEntier(stCible.sChoix, nVALEUR);
        EcritChampTexte(stCible.sValeur, pclConstante->sGetValeur());
    }
    else if (pclValeur && pclValeur->nGetType() == eGenreValeur::Parametre)
    {
        EcritChampEntier(stCible.sChoix, nPARAMETRE);
        EcritChampTexte(stCible.sParametre, pclValeur->GetTexte());
    }
    else if (pclValeur && bEstSousRequete(pclValeur->nGetType()) && !stCible.sRequete.empty())
        AfficheRequete(stCible, *pclValeur);
}

void AfficheListeIN(const CValSel* pclValeur)
{
    const auto* pclListe = dynamic_cast<const CListeValParamIN*>(pclValeur);
    if (!pclListe)
    {
        // A lone constant is left out, because AfficheValeur would write it as text into what is a
        // table here.
        if (pclValeur && pclValeur->nGetType() != eGenreValeur::Constante)
            AfficheValeur(stLISTE, pclValeur);
        return;
    }

    for (const CValSel* pclElement : pclListe->tabGetValeurs())
    {
        const auto* pclConstante = dynamic_cast<const CValeur*>(pclElement);
        // The type column keeps the kind of each element, without which a parameter would be read
        // back as a constant.
        nAjouteLigneTable(stLISTE.sValeur, {pclConstante ? pclConstante->sGetValeur() : pclElement->GetTexte(),
                                            pclConstante ? nVALEUR : nPARAMETRE});
    }
    // A list made of a single parameter is shown as the parameter option, the form from which
    // pclLitListeIN rebuilds it. Several elements, even all parameters, stay rows of the table.
    if (pclListe->nGetNbValeurs() == 1 && pclListe->pclGetValeur(0)->nGetType() == eGenreValeur::Parametre)
        AfficheValeur(stLISTE, pclListe->pclGetValeur(0));
    else
        EcritChampEntier(stLISTE.sChoix, nVALEUR);
}

// A date form shown as its text, where the window has no option for it, stays what it was if the text is left alone.
TRef<CValSel> pclConstante(TextView sSaisie, eQBTYPES eType, const CValSel* pclAncienne)
{
    const CTString sTexte = sConstanteSaisie(sSaisie, eType);
    const auto* pclAncienneConstante = dynamic_cast<const CValeur*>(pclAncienne);
    // Compared after sConstanteSaisie, in the form that a new constant would be given.
    if (pclAncienneConstante && pclAncienneConstante->sGetValeur() == sTexte)
        return pclAncienneConstante->pclDuplique();
    return pclCreeValSel(sTexte, eGenreValeur::Constante);
}

TRef<CValSel> pclLitRequete(const stSelecteur& stSource, eGenreValeur eGenre)
{
    const CTString sNom = pszLitSelectionListe(stSource.sRequete);
    // An empty selection gives null, which LitValeurs takes as a missing choice.
    return sNom.empty() ? nullptr : pclCreeValSel(sNom, eGenre);
}

// Null when nothing is chosen.
TRef<CValSel> pclLitValeur(const stSelecteur& stSource, eQBTYPES eType, const CValSel* pclAncienne)
{
    // The former value matters only to a typed constant; the other options are rebuilt from their
    // controls alone.
    switch (nLitChampEntier(stSource.sChoix))
    {
    case nVALEUR:
        return pclConstante(pszLitChampTexte(stSource.sValeur), eType, pclAncienne);
    case nPARAMETRE:
        return pclCreeValSel(pszLitChampTexte(stSource.sParametre), eGenreValeur::Parametre);
    case nREQUETE:
        return pclLitRequete(stSource, eGenreValeur::RequeteALL);
    case nREQUETE_UNE_LIGNE:
        return pclLitRequete(stSource, eGenreValeur::RequeteANY);
    case nDATE_PREDEFINIE:
        return pclCreeValeur(static_cast<eFormeDate>(nLitChampEntier(stSource.sDate)));
    default:
        return nullptr;
    }
}

// Null when nothing is chosen. A table without rows gives an empty list, which the facade refuses for what it is.
TRef<CValSel> pclLitListeIN(eQBTYPES eType, const CValSel* pclAncienne)
{
    const int nOption = nLitChampEntier(stLISTE.sChoix);
    if (nOption == nREQUETE)
        return pclLitRequete(stLISTE, eGenreValeur::RequeteIN);

    const auto* pclAncienneListe = dynamic_cast<const CListeValParamIN*>(pclAncienne);
    const auto pclListe = clCree<CListeValParamIN>();
    // Even alone, the parameter is wrapped in a list.
    if (nOption == nPARAMETRE)
        pclListe->pclSetValeur(pclLitValeur(stLISTE, eType, nullptr));
    // Row 1 is matched with element 0 of the former list, and so on. When rows have moved, the
    // texts differ and pclConstante makes new constants.
    for (int nLigne = 1; nOption == nVALEUR && nLigne <= nGetNbLignesTable(stLISTE.sValeur); ++nLigne)
    {
        const CTString sTexte = pszLitChampTexteInd(sCOLONNE_TEXTE, nLigne);
        if (nLitChampEntierInd(sCOLONNE_TYPE, nLigne) == nPARAMETRE)
            pclListe->pclSetValeur(pclCreeValSel(sTexte, eGenreValeur::Parametre));
        else
            pclListe->pclSetValeur(
                pclConstante(sTexte, eType, pclAncienneListe ? pclAncienneListe->pclGetValeur(nLigne - 1) : nullptr));
    }
    // For typed values the list is returned even when empty. With no option chosen nothing was
    // added to it, and null says so.
    return nOption == nVALEUR || pclListe->nGetNbValeurs() > 0 ? pclListe : nullptr;
}

void AfficheChampsOption(const stSelecteur& stCible)
{
    // Only the controls of the chosen option stay visible; with no option chosen, all are hidden.
    const int nOption = nLitChampEntier(stCible.sChoix);
    AfficheChamp(stCible.sValeur, nOption == nVALEUR);
    AfficheChamp(stCible.sAide, nOption == nVALEUR);
    AfficheChamp(stCible.sParametre, nOption == nPARAMETRE);
    if (!stCible.sRequete.empty())
        AfficheChamp(stCible.sRequete, nOption == nREQUETE || nOption == nREQUETE_UNE_LIGNE);
    if (!stCible.sDate.empty())
        AfficheChamp(stCible.sDate, nOption == nDATE_PREDEFINIE);
}

void RemplitListe(TextView sListe, const CTStringArray& tabEntrees)
{
    ViderListe(sListe);
    for (const CTString& sEntree : tabEntrees)
        nAjouteListe(sListe, sEntree);
}

}  // namespace

// The combo counts from 1 and eOperateur from 0: entry 3 gives operator 2, and no selection counts
// as the first entry. m_eOperateur must stay declared before m_eTypeValeur, which is computed from
// it.
CSaisieValeurs::CSaisieValeurs(eQBTYPES eTypeRubrique)
    : m_eOperateur(static_cast<eOperateur>(std::max(nLitChampEntier(u"CBX_OPERATION"), 1) - 1)),
      m_eTypeRubrique(eTypeRubrique), m_eTypeValeur(eTypeValeurComparee(m_eOperateur, eTypeRubrique))
{
}

int CSaisieValeurs::nGetPlan() const
{
    if (bEstOperateurListe(m_eOperateur))
        return PlanListe;
    if (bEstOperateurNull(m_eOperateur))
        return PlanSansValeur;
    // Tested before the type, so a date under "between" or "like" also goes to the ordinary value
    // plane. The date plane serves only the remaining comparisons.
    if (bOperateurEntre(m_eOperateur) || bEstOperateurLike(m_eOperateur))
        return PlanValeurs;
    return bEstDateComplete(m_eTypeRubrique) ? PlanDate : PlanComparaison;
}

// The order is that of the values in the condition: LitValeurs fills its result by it, and
// FocusValeur uses it as a rank. "Between" is tested first, as its plane alone would give just the
// first group.
std::vector<const stSelecteur*> CSaisieValeurs::tabSelecteurs() const
{
    if (bOperateurEntre(m_eOperateur))
        return {&stPREMIER, &stSECOND};
    if (nGetPlan() == PlanListe || nGetPlan() == PlanSansValeur)
        return {};
    return {nGetPlan() == PlanValeurs ? &stPREMIER : nGetPlan() == PlanDate ? &stDATE : &stCOMPARAISON};
}

void CSaisieValeurs::Efface()
{
    for (const stSelecteur* pstSelecteur : tabSELECTEURS)
    {
        EcritChampEntier(pstSelecteur->sChoix, nAUCUNE);
        // The parameter and query fields are left alone; the Propose methods fill those.
        EcritChampTexte(pstSelecteur->sValeur, {});
    }
    EcritChampEntier(stLISTE.sChoix, nAUCUNE);
    SupprimeToutTable(stLISTE.sValeur);
}

void CSaisieValeurs::ProposeParametres(const CTStringArray& tabExistants, const CTStringArray& tabDeuxNouveaux)
{
    for (const stSelecteur* pstSelecteur : {&stPREMIER, &stSECOND, &stCOMPARAISON, &stDATE, &stLISTE})
    {
        RemplitListe(pstSelecteur->sParametre, tabExistants);
        // The second group gets the other name, so that the two bounds of "between" are not
        // offered the same new parameter. tabDeuxNouveaux must therefore hold two names.
        EcritChampTexte(pstSelecteur->sParametre, tabDeuxNouveaux.at(pstSelecteur == &stSECOND ? 1 : 0));
    }
}

void CSaisieValeurs::ProposeRequetes(const CTStringArray& tabRequetes)
{
    for (const stSelecteur* pstSelecteur : {&stCOMPARAISON, &stDATE, &stLISTE})
    {
        RemplitListe(pstSelecteur->sRequete, tabRequetes);
        // A first query is selected at once, so that choosing the option is enough to have a
        // value. Done after Affiche, this would replace the query shown there.
        SelectionneListe(pstSelecteur->sRequete, 1);
        ActiveChampInd(pstSelecteur->sChoix, nREQUETE, !tabRequetes.empty());
        // The list group has no option for a single row.
        if (pstSelecteur != &stLISTE)
            ActiveChampInd(pstSelecteur->sChoix, nREQUETE_UNE_LIGNE, !tabRequetes.empty());
    }
}

void CSaisieValeurs::GriseAides()
{
    for (const stSelecteur* pstSelecteur : tabSELECTEURS)
        GriseChamp(pstSelecteur->sAide);
    GriseChamp(stLISTE.sAide);
}

void CSaisieValeurs::MajAffichage() const
{
    SetPlanChamp(u"ONGLET_CONDITION", nGetPlan());
    AfficheChamp(u"GRP_BETWEEN", bOperateurEntre(m_eOperateur));
    AfficheChamp(u"LIB_INFOLIKEDATE", bEstOperateurLike(m_eOperateur) &&
                                          (bEstDateComplete(m_eTypeRubrique) || m_eTypeRubrique == eQBTYPES::Date6));
    // Groups on the other planes are updated too, not just those in use.
    for (const stSelecteur* pstSelecteur : tabSELECTEURS)
    {
        AfficheChampsOption(*pstSelecteur);
        AppliqueMasqueType(m_eTypeValeur, pstSelecteur->sValeur);
    }
    AfficheChampsOption(stLISTE);
    AfficheChamp(u"GRP_TABLE_VALPARAM", nLitChampEntier(stLISTE.sChoix) == nVALEUR);
    // Reads the visibility that AfficheChampsOption has just set, so it must come after it.
    AfficheChamp(u"LIB_PARAMIN", bChampVisible(stLISTE.sParametre));
    // Last, because a warning depends on whether its value field is visible.
    VerifieSaisieNumerique();
}

// A date that its mask has understood is all digits.
void CSaisieValeurs::VerifieSaisieNumerique() const
{
    const std::optional<CInfoType> stType = bGetInfoTypeRubrique(m_eTypeValeur);
    const bool bTemporel = bEstTypeTemporel(m_eTypeValeur);
    // Text items are never marked, nor are those whose type is unknown, unless they are temporal.
    const bool bVerifie = bTemporel || (stType && stType->bEstNumerique());
    for (const stSelecteur* pstSelecteur : tabSELECTEURS)
    {
        const CTString sSaisie = os::trimmed(pszLitChampTexte(pstSelecteur->sValeur));
        // "12,5" passes for a number but is marked for a date, where only digits are expected. An
        // empty field contains nothing to find and is not marked.
        const bool bDouteuse = sSaisie.find_first_not_of(bTemporel ? u"0123456789" : u"0123456789.,") != Text::npos;
        // Written in both cases, so a warning goes away once the text is corrected.
        AfficheChamp(pstSelecteur->sAlerte, bVerifie && bDouteuse && bChampVisible(pstSelecteur->sValeur));
    }
}

// Sets options and texts but neither shows nor hides a control, so MajAffichage has to follow.
void CSaisieValeurs::Affiche(const CCondSel& clCondition) const
{
    if (bEstOperateurListe(m_eOperateur))
        return AfficheListeIN(clCondition.pclGetValeur());

    const std::vector<const stSelecteur*> tabUtiles = tabSelecteurs();
    // Operators that test for null have no value to show.
    if (tabUtiles.empty())
        return;
    AfficheValeur(*tabUtiles.front(), clCondition.pclGetValeur());
    if (bOperateurEntre(m_eOperateur))
        AfficheValeur(stSECOND, clCondition.pclGetValeur2());

    // The user who changes the operator finds the value again.
    const CTString sValeur = pszLitChampTexte(tabUtiles.front()->sValeur);
    // Only the text is copied, not the option. The second group is left out, as it may hold the
    // upper bound.
    for (const stSelecteur* pstSelecteur : {&stPREMIER, &stCOMPARAISON, &stDATE})
        EcritChampTexte(pstSelecteur->sValeur, sValeur);
}

std::optional<TListe<CValSel>> CSaisieValeurs::LitValeurs(const CCondSel* pclAncienne) const
{
    // Null when there is no former condition, in which case each constant is made new.
    const auto pclAncienneValeur = [pclAncienne](bool bSeconde) {
        return !pclAncienne ? nullptr : bSeconde ? pclAncienne->pclGetValeur2() : pclAncienne->pclGetValeur();
    };
    TListe<CValSel> tabValeurs;
    // tabSelecteurs is empty for a list, so the loop below adds nothing to it.
    if (bEstOperateurListe(m_eOperateur))
        tabValeurs.push_back(pclLitListeIN(m_eTypeValeur, pclAncienneValeur(false)));
    for (const stSelecteur* pstSelecteur : tabSelecteurs())
        tabValeurs.push_back(pclLitValeur(*pstSelecteur, m_eTypeValeur, pclAncienneValeur(pstSelecteur == &stSECOND)));
    // One null among the values means a missing choice, and nothing is returned. An operator
    // without values gives an empty list, which is a valid answer.
    return tabValeurs.nGetIndice(nullptr) < 0 ? std::optional(tabValeurs) : std::nullopt;
}

void CSaisieValeurs::FocusValeur(int nRang, int nElement) const
{
    // For a list the rank is ignored. Otherwise it must be below the number of values that the
    // operator takes, or at throws.
    const stSelecteur& stFautif = bEstOperateurListe(m_eOperateur) ? stLISTE : *tabSelecteurs().at(nRang);
    if (nLitChampEntier(stFautif.sChoix) == nPARAMETRE)
        DonneFocus(stFautif.sParametre);
    else if (&stFautif == &stLISTE && nElement > nGetNbLignesTable(stLISTE.sValeur))
        DonneFocus(stLISTE.sValeur);
    else if (&stFautif == &stLISTE)
        DonneFocusInd(sCOLONNE_TEXTE, nElement);
}

void CSaisieValeurs::FocusOption(TextView sChoix)
{
    for (const stSelecteur* pstSelecteur : {&stPREMIER, &stSECOND, &stCOMPARAISON, &stDATE, &stLISTE})
    {
        if (pstSelecteur->sChoix != sChoix)
            continue;
        const int nOption = nLitChampEntier(sChoix);
        const TextView sCible = nOption == nVALEUR                                     ? pstSelecteur->sValeur
                                : nOption == nPARAMETRE                                ? pstSelecteur->sParametre
                                : nOption == nREQUETE || nOption == nREQUETE_UNE_LIGNE ? pstSelecteur->sRequete
                                : nOption == nDATE_PREDEFINIE                          ? pstSelecteur->sDate
                                                                                       : TextView();
        // The name is empty when no option is chosen. MajAffichage must have run since the choice,
        // or the control is still hidden and gets no focus.
        if (!sCible.empty() && bChampVisible(sCible))
            DonneFocus(sCible);
        return;
    }
}

void CSaisieValeurs::AjouteValeurIN()
{
    // A new row is typed as a value, so it will be read as a constant.
    DonneFocusInd(sCOLONNE_TEXTE, nAjouteLigneTable(stLISTE.sValeur, {u"", nVALEUR}));
}

void CSaisieValeurs::SupprimeValeurIN()
{
    // The row is noted before it is deleted. The one that takes its place is selected next, or the
    // last one: deleting row 3 of 3 selects row 2.
    const int nLigne = nGetLigneSelectionTable(stLISTE.sValeur);
    SupprimeLigneTable(stLISTE.sValeur);
    SelectionneLigneTable(stLISTE.sValeur, std::min(nLigne, nGetNbLignesTable(stLISTE.sValeur)));
}

CTString CSaisieValeurs::sGetTexte(TextView sChamp)
{
    // Read without an index, the column gives the text of the selected row.
    return pszLitChampTexte(sChamp == stLISTE.sValeur ? sCOLONNE_TEXTE : sChamp);
}

// In the list, only a selected row that is a value has its text replaced. If it is a parameter, it
// is kept, and the text goes into a new row, which becomes the selected one.
void CSaisieValeurs::SetTexte(TextView sChamp, TextView sTexte)
{
    if (sChamp != stLISTE.sValeur)
        EcritChampTexte(sChamp, sTexte);
    else if (nLitChampEntier(sCOLONNE_TYPE) == nVALEUR)
        EcritChampTexte(sCOLONNE_TEXTE, sTexte);
    else
        SelectionneLigneTable(sChamp, nAjouteLigneTable(sChamp, {sTexte, nVALEUR}));
}
