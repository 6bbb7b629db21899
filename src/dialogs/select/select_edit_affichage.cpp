// CTQReqSelectEdit: its tables, and the state of its buttons and menus.

#include "dialogs/select/select_edit.h"

#include "dialogs/base/et_ou_edit.h"
#include "dialogs/select/agregat.h"
#include "dialogs/select/table_rubriques.h"
#include "lib/ressources.h"
#include "model/libelles.h"
#include "model/requete.h"
#include "textes/description_requete.h"
#include "textes/diagramme.h"
#include "textes/langage_naturel.h"

namespace
{

constexpr int ORDRE_DES_TRIS = 2;  // option of SEL_TRI_AFF
// The condition options of a menu are numbered 1 to 10. An eleventh condition still has its row in
// the detail table, but no option in the menus.
constexpr int NB_CONDITIONS_MENU = 10;
constexpr int LONGUEUR_CONDITION = 512;
constexpr int LONGUEUR_CONDITION_MENU = 70;

IdTexte eTexteAffichage(const stSelectionRequete& stSelection)
{
    if (stSelection.bGroupee())
        return stSelection.bAffichee() ? eTexte::DetailGroupeeAffichee : eTexte::DetailGroupeeMasquee;
    return stSelection.bAffichee() ? eTexte::DetailAffichee : eTexte::DetailMasquee;
}

}  // namespace

bool CTQReqSelectEdit::bEstDate(eQBTYPES eType)
{
    return eType == eQBTYPES::Date6 || eType == eQBTYPES::Date8 || eType == eQBTYPES::DateHeure;
}

bool CTQReqSelectEdit::bEstTexte(eQBTYPES eType)
{
    return eType == eQBTYPES::Chaine || eType == eQBTYPES::ChaineUnicode;
}

bool CTQReqSelectEdit::bOrdreDesTris()
{
    return nLitChampEntier(u"SEL_TRI_AFF") == ORDRE_DES_TRIS;
}

CTQReqSelectEdit::eDetail CTQReqSelectEdit::eGetDetailSelectionne()
{
    // nGetIndiceSelection answers -1 when no row is selected. It is raised to 0 before the cast,
    // so the result is then the enumerator of value 0.
    return static_cast<eDetail>(std::max(0, nGetIndiceSelection(sDETAIL, u"TBLDETAIL_TYPEINFO")));
}

CTString CTQReqSelectEdit::sDecritCondition(int nCondition) const
{
    // nCondition must be an index in the conditions of the selected row. The callers here stay
    // below the size of tabConditions.
    const CCondSel& clCondition = *stSelection().tabConditions.at(nCondition);
    return sPhraseAffichee(clCondition.GetDescription(&clRequete(), {.bSansCommentaire = true}))
        .Left(LONGUEUR_CONDITION);
}

void CTQReqSelectEdit::RemplitTables()
{
    // The fill leaves the facade with no selection, and -1 names no table row to select in its
    // place.
    RemplitTableRubriques(m_clAcces, sTABLE, -1, bOrdreDesTris());

    const eModeLimite eMode = clRequete().stGetOptions().stLignes.eMode;
    // The three fields get the same caption, and at most one is visible. With Bottom, nDernier is
    // shown while nPremier and nLimite are hidden; a mode outside this list hides all three.
    for (const auto& [eSien, sTemoin] :
         {std::pair{eModeLimite::Top, u"nPremier"}, std::pair{eModeLimite::Bottom, u"nDernier"},
          std::pair{eModeLimite::Limit, u"nLimite"}})
    {
        EcritChampTexte(sTemoin, clRequete().GetLibelleLimite());
        AfficheChamp(sTemoin, eMode == eSien);
    }

    const bool bDecrite = clRequete().nGetNbRubriquesAnalyse() > 0;
    ActiveChamp(u"SEL_REQ_ENCLAIR", bDecrite);
    ActiveChamp(u"BTN_CODE", bDecrite);
    // Once greyed, the choice can no longer be changed by hand, so it is put back on its first
    // option.
    if (!bDecrite)
        EcritChampEntier(u"SEL_REQ_ENCLAIR", 1);
}

void CTQReqSelectEdit::MajSelection()
{
    // This object lives until the function returns, so it spans all the updates below, those of
    // the base class included.
    const CAffichageFige clFige;
    CTQDescriptionRequete::MajSelection();
    RemplitTableDetail();
    MajBoutons();
    MajMenuTable();
    // The number is part of the option names, which differ between the two menus: MENUCOND0_COND1
    // in the first, MENUCOND1_COND1 in the second.
    MajMenuConditions(u"MENUCTX_TABLEREQUETE_CONDITION", 0);
    MajMenuConditions(u"MENUCTX_TABLEREQUETE.MENU_COND", 1);
    // This comes after RemplitTableDetail because it reads the selected row of the detail table,
    // which has just been rebuilt.
    OnSelectionTableDetail();
}

void CTQReqSelectEdit::RemplitTableDetail()
{
    SupprimeToutTable(sDETAIL);
    if (!bLigneSelectionnee())
    {
        // The type Aucun matches none of the tests of OnSelectionTableDetail, so this row can be
        // neither edited nor deleted.
        nAjouteLigneTable(sDETAIL, {u"", sChargeChaine(eTexte::LigneAucunDetail), eDetail::Aucun});
        return;
    }

    const stSelectionRequete& stLigne = stSelection();
    AjouteDetail(eDetail::Rubrique, eTexte::DetailRubrique, stLigne.sFichierRubrique);
    AjouteDetail(eDetail::Affichage, eTexte::DetailAffichage, sChargeChaine(eTexteAffichage(stLigne)));
    if (stLigne.bAffichee())
        AjouteDetail(eDetail::Nom, eTexte::DetailNom, stLigne.sNom);
    // Tested before bAgregee, so that a row meeting both conditions gets a single Operation line.
    // The advice on the join goes into the tooltip.
    if (const std::optional<stComptageJoint> stJoint = stGetComptageJoint(clRequete(), stLigne))
    {
        AjouteDetail(eDetail::Operation, eTexte::DetailOperation, sChargeChaine(eTexte::DetailNombreLignesJointes), 0,
                     sConseilComptageJoint(*stJoint));
    }
    else if (stLigne.bAgregee())
        AjouteDetail(eDetail::Operation, eTexte::DetailOperation, clLibelleAgregat(stLigne.eFonction));
    if (m_clAcces.bEstGroupable() && clRequete().bEstRequeteGroupee())
    {
        AjouteDetail(eDetail::Groupe, eTexte::DetailGroupe,
                     sChargeChaine(stLigne.bGroupee() ? eTexte::DetailRegroupe : eTexte::DetailNeRegroupePas));
    }
    if (stLigne.pclTri)
        AjouteDetail(eDetail::Tri, eTexte::BoiteTri, clLibelleTri(stLigne.sNom, stLigne.eGetSens()));

    // The index i is kept in the detail row and is the position of the condition in tabConditions.
    // HAVING conditions are told apart by their type alone and share the same numbering.
    for (int i = 0; i < std::ssize(stLigne.tabConditions); ++i)
    {
        const CCondSel& clCondition = *stLigne.tabConditions[i];
        const bool bDeGroupe = clCondition.nGetTypeCondition() == eTypeCondition::Having;
        // The cell holds the description without its comment, cut to 512 characters; the tooltip
        // holds the whole description.
        AjouteDetail(bDeGroupe ? eDetail::ConditionGroupe : eDetail::Condition,
                     bDeGroupe ? eTexte::DetailConditionGroupe : eTexte::DetailCondition, sDecritCondition(i), i,
                     sPhraseAffichee(clCondition.GetDescription(&clRequete())));
    }
}

void CTQReqSelectEdit::AjouteDetail(eDetail eType, IdTexte eSection, TextView sValeur, int nIndice, TextView sBulle)
{
    // The cells follow the column order of the table. The type is kept in the row because
    // eGetDetailSelectionne reads it back from there, and an empty tooltip is replaced by the
    // value itself.
    const int nLigne = nAjouteLigneTable(
        sDETAIL, {sChargeChaine(eSection) + u" :", sValeur, eType, nIndice, sBulle.empty() ? sValeur : sBulle});
    EcritGrasInd(u"TBLDETAIL_SECTION", nLigne, true);
    EcritCouleurTexteInd(u"TBLDETAIL_SECTION", nLigne, crLitCouleurTexte(u"LibPoliceGras"));
}

void CTQReqSelectEdit::MajBoutons()
{
    const stSelectionRequete& stLigne = stSelection();
    // A type without information gives a default CInfoType, so the tests below need no special
    // case.
    const CInfoType stType = bGetInfoTypeRubrique(stLigne.eType).value_or(CInfoType{});
    const bool bLigne = bLigneSelectionnee();
    const bool bAgregeable = bLigne && !stLigne.bAgregee();
    const bool bComparable = bLigne && !stType.bA(CInfoType::dwMemoBinaire);
    // Sum and average share this condition. An integer item that already carries a sum is
    // aggregated, so it is offered neither these nor the minimum, the count or the year button.
    const bool bSommable = bAgregeable && stType.bA(CInfoType::dwReel | CInfoType::dwEntier | CInfoType::dwMonetaire);
    const bool bDate = bEstDate(stLigne.eType);

    Propose(u"BTN_SUPPRIME", bLigne);
    Propose(u"BTN_AFFICHER", bLigne);
    // Options that test stLigne without bLigne rely on stSelection() describing a row that is not
    // shown when nothing is selected.
    Propose(u"BTN_TRIER", stLigne.bAffichee());
    Propose(u"BTN_SOMME", bSommable);
    Propose(u"MENUCTX_MINMAXAVG.MENU_MOYENNE", bSommable);
    Propose(u"BTN_MAXMIN", bAgregeable && bComparable);
    Propose(u"CTX_COMPTER.CTX_COMPTER_RubSel", bAgregeable);
    Propose(u"MenuCtx_RubCalculee.Modifier_la_formule", stLigne.bCalculee);
    Propose(u"BTN_AVANCE", bLigne);

    Propose(u"BTN_CONDITIONSEL", bComparable);
    Propose(u"MenuCtx_Conditions.CONDITIONS_EXISTANTES", !clRequete().tabToutesFeuilles().empty());
    Propose(u"MenuCtx_Conditions.SUPPRIMER_UNE_CONDITION", !stLigne.tabConditions.empty());

    AfficheChamp(u"GRP_DATE", bDate);
    AfficheChamp(u"GRP_NODATE", !bDate);
    // One button serves two kinds of item: dates lead to the year and month options of its menu,
    // texts to the department.
    Propose(u"BTN_ANNEE", bAgregeable && (bDate || bEstTexte(stLigne.eType)));
    Propose(u"MENUCTX_ANNEEDEP.ANNEE", bDate);
    Propose(u"MENUCTX_ANNEEDEP.MOIS", bDate);
    Propose(u"MENUCTX_ANNEEDEP.DEPARTEMENT", bEstTexte(stLigne.eType));

    // Moving needs at least two entries in the order being displayed. With three result items and
    // one sort, the arrows can be active in display order but not in sort order.
    const int nNbOrdonnees = bOrdreDesTris() ? clRequete().nGetNbRubriquesTri() : clRequete().nGetNbRubriquesResultat();
    Propose(u"GRP_ORDRE_TRI_AFF", nNbOrdonnees > 1 && nGetRang() >= 0);
}

void CTQReqSelectEdit::MajMenuTable()
{
    const stSelectionRequete& stLigne = stSelection();
    const bool bLigne = bLigneSelectionnee();
    const bool bColonne = m_clAcces.bEstRubriqueAnalyse();

    // The two edit options take each other's place: just one is visible, depending on whether the
    // item comes from the analysis. The second is active only for a calculated or full-text item.
    AfficheChamp(u"MENUCTX_TABLEREQUETE.MENU_EDITERFIC", bColonne);
    AfficheChamp(u"MENUCTX_TABLEREQUETE.MENU_EDITERRUB", !bColonne);
    Propose(u"MENUCTX_TABLEREQUETE.MENU_EDITERFIC", bColonne);
    Propose(u"MENUCTX_TABLEREQUETE.MENU_EDITERRUB", stLigne.bCalculee || stLigne.bFullText);
    Propose(u"MENUCTX_TABLEREQUETE.MENU_TRI", stLigne.bAffichee());
    Propose(u"MENUCTX_TABLEREQUETE.MENU_COND", bLigne);
    Propose(u"MENUCTX_TABLEREQUETE.MENU_SUPPRIME", bLigne);

    // The same three options exist in two menus under different prefixes, for instance
    // MENU_AFFICHERUB and MENUAFF_AFFICHERUB.
    for (const Text sPrefixe : {u"MENUCTX_TABLEREQUETE.MENU_", u"MENUCTX_TABLEREQUETE_AFFICHE.MENUAFF_"})
    {
        // The negated test would also hold with no selected row, hence bLigne.
        Propose(sPrefixe + u"AFFICHERUB", bLigne && !stLigne.bAffichee());
        Propose(sPrefixe + u"NOAFFICHERUB", stLigne.bAffichee());
        Propose(sPrefixe + u"NOMLOGIQUE", stLigne.bAffichee());
    }
}

void CTQReqSelectEdit::MajMenuConditions(TextView sMenu, int nNumero)
{
    const int nNbConditions = std::ssize(stSelection().tabConditions);
    // Editing, deleting and the separators make sense only with an existing condition; a new one
    // needs just a selected row.
    for (const TextView sOption :
         {u"%s.MENU_COND%d_SEPARATEUR", u"%s.MENU_COND%d_SEPARATEUR2", u"%s.MENUCOND%d_MODIF", u"%s.MENUCOND%d_SUPP"})
        AfficheChamp(os::format(sOption, sMenu, nNumero), nNbConditions > 0);
    Propose(os::format(u"%s.MENUCOND%d_NEW", sMenu, nNumero), bLigneSelectionnee());

    for (int i = 0; i < NB_CONDITIONS_MENU; ++i)
    {
        // Options count from 1 and conditions from 0. With three conditions, COND1 to COND3 are
        // shown and COND4 to COND10 hidden.
        const Text sOption = os::format(u"%s.MENUCOND%d_COND%d", sMenu, nNumero, i + 1);
        AfficheChamp(sOption, i < nNbConditions);
        // The test keeps sDecritCondition within the array. The text has already been cut to 512
        // characters when its middle is shortened, so the end that shows may not be the end of the
        // condition.
        if (i < nNbConditions)
            EcritLibelle(sOption, CoupeAvecPoints(sDecritCondition(i), LONGUEUR_CONDITION_MENU, eCoupure::Milieu));
    }
}

void CTQReqSelectEdit::OnSelectionTableDetail()
{
    const eDetail eType = eGetDetailSelectionne();
    // Sorts and conditions can be both edited and deleted; the display state and the name can only
    // be edited.
    const bool bSupprimable = eType == eDetail::Tri || eType == eDetail::Condition || eType == eDetail::ConditionGroupe;
    Propose(u"MENUCTX_DETAIL.MENUD_EDITER", bSupprimable || eType == eDetail::Affichage || eType == eDetail::Nom);
    Propose(u"MENUCTX_DETAIL.MENUD_SUPPRIMER", bSupprimable);
}
