/*
 * Drives the controls that edit one condition, between the window and the facade's current
 * selection. Charge fills the lists and shows a condition, the bound events keep the display and
 * the chosen item up to date, and bValide reads the values, checks them and writes through the
 * facade. A new item for an existing condition is held back in m_pclAutreRubrique until bValide,
 * while the facade stays on the old row, so type and item are looked up there first. The wizard
 * variant replaces the item's edit with a combo whose entries run parallel to m_tabEntrees.
 */
#include "dialogs/conditions/utils_set_condition.h"

#include "analysis/valeurs/glimmer.h"
#include "commands/facades/requete_access.h"
#include "contract/projet/projet.h"
#include "dialogs/conditions/choix_valeur.h"
#include "dialogs/conditions/saisie_valeurs.h"
#include "dialogs/select/sel_rub.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/libelles.h"
#include "model/requete.h"
#include "textes/dialogues_conditions.h"

namespace
{

constexpr TextView sOPERATION = u"CBX_OPERATION";
constexpr TextView sCOMMENTAIRE = u"SAI_COMMENTAIRE";
constexpr TextView sAUTRE_RUBRIQUE = u"BTN_AUTRERUBRIQUE";
constexpr TextView sLISTE_RUBRIQUES = u"CBX_RUBRIQUEREQUETE";

void ChoisitOperateur(eOperateur eOp)
{
    // Entries count from 1 and RemplitOperateurs adds them in the order of the enum, so the
    // operator of value 0 is entry 1; filling the list in another order would select the wrong
    // one.
    SelectionneListe(sOPERATION, static_cast<int>(eOp) + 1);
}

// A condition can pass from one to the other and stay in its clause, under its aggregate.
bool bMemeSorte(const stSelectionRequete& stA, const stSelectionRequete& stB)
{
    return stA.bAffichee() == stB.bAffichee() && stA.bAgregee() == stB.bAgregee() &&
           stA.stLigne.stAgregat == stB.stLigne.stAgregat;
}

}  // namespace

CTQUtilsSetCondition::CTQUtilsSetCondition(CTQDialog& clDialogue, CRequeteAccess& clAcces, int nCondition)
    : m_clAcces(clAcces), m_clDialogue(clDialogue), m_nCondition(nCondition)
{
    clDialogue.Associe(u"OnSelectOperation", [this] { MajAffichage(); });
    for (const auto& [sEvenement, sChoix] : {std::pair{u"OnModifSelectionValeur", u"SEL_VALEUR"},
                                             {u"OnModifSelectionValeur1", u"SEL_VALEUR1"},
                                             {u"OnModifSelectionValeur2", u"SEL_VALEUR2"},
                                             {u"OnModifSelectionValeurDate", u"SEL_VALEURDATE"},
                                             {u"OnModifSelectionValeurIN", u"SEL_VALEUR3"}})
        clDialogue.Associe(sEvenement,
                           [this, sChoix = sChoix]
                           {
                               MajAffichage();
                               CSaisieValeurs::FocusOption(sChoix);
                           });
    // The call is virtual: in the wizard variant this button runs the override, although the
    // binding is made here in the base.
    clDialogue.Associe(u"OnAutreRubrique", [this] { OnAutreRubrique(); });
    clDialogue.Associe(u"OnModifValeur", [this] { clGetSaisie().VerifieSaisieNumerique(); });
    clDialogue.Associe(u"OnAjouteValParamIN", &CSaisieValeurs::AjouteValeurIN);
    clDialogue.Associe(u"OnSupprimeValParamIN", &CSaisieValeurs::SupprimeValeurIN);
    clDialogue.Associe(u"OnAfficheChoixPossible", [this] { AideValeur(false); });
    clDialogue.Associe(u"OnAfficheChoixPossibleFichier", [this] { AideValeur(true); });
}

CTQUtilsSetCondition::~CTQUtilsSetCondition() = default;

void CTQUtilsSetCondition::Init()
{
    EcritChampTexte(u"SAI_RUBRIQUE", sGetNomRubrique());
    // A new condition can be put on another item in any type of query, an existing one only in a
    // Select query.
    AfficheChamp(sAUTRE_RUBRIQUE, m_nCondition < 0 || m_clAcces.clGetRequete().eGetType() == eTypeRequete::Select);
    Charge(m_nCondition);
}

void CTQUtilsSetCondition::Charge(int nCondition)
{
    m_nCondition = nCondition;
    CSaisieValeurs::Efface();
    // RemplitOperateurs selects a default operator, so it must come before ChoisitOperateur below;
    // in the other order an existing condition would show the default instead of its own.
    RemplitOperateurs();
    RemplitParametres();
    RemplitRequetes();

    const CCondSel* pclCondition = m_clAcces.stGetSelection().tabConditions.pclGet(nCondition);
    if (pclCondition)
    {
        ChoisitOperateur(pclCondition->eGetComparaison());
        clGetSaisie().Affiche(*pclCondition);
    }
    if (bChampExiste(sCOMMENTAIRE))
        EcritChampTexte(sCOMMENTAIRE, pclCondition ? pclCondition->GetCommentaire() : CTString());
    MajAffichage();
}

void CTQUtilsSetCondition::RemplitOperateurs() const
{
    ViderListe(sOPERATION);
    for (int nOperateur = 0; nOperateur < nNbOperateurs; ++nOperateur)
        nAjouteListe(sOPERATION, clLibelleOperateur(static_cast<eOperateur>(nOperateur)));
    ChoisitOperateur(m_bEntreParDefaut ? eOperateur::Entre : eOperateur::Egal);
}

void CTQUtilsSetCondition::RemplitParametres() const
{
    CTStringArray tabNoms;
    for (const CParam* pclParametre : m_clAcces.clGetRequete().tabGetParametres())
        tabNoms.push_back(pclParametre->sGetNom());
    CSaisieValeurs::ProposeParametres(tabNoms, m_clAcces.tabGetNomsParametresLibres(2));
}

void CTQUtilsSetCondition::RemplitRequetes() const
{
    const CRequete& clRequete = m_clAcces.clGetRequete();
    CTStringArray tabAutres;
    // Without a project the list stays empty. The query itself is left out so that it is not
    // offered as its own subquery.
    if (const IProjet* piProjet = piGetProjetRequete(&clRequete))
        for (const Text& sNom : piProjet->elements(eTypeElement::Requete))
            if (!bMemeNom(sNom, clRequete.GetNom()))
                tabAutres.push_back(sNom);
    CSaisieValeurs::ProposeRequetes(tabAutres);
}

CTString CTQUtilsSetCondition::sGetNomRubrique() const
{
    return CRequeteAccess::sGetNomListe(m_clAcces.stGetSelection());
}

eQBTYPES CTQUtilsSetCondition::eGetTypeRubrique() const
{
    // While a replacement item is pending the facade still stands on the old row, whose type would
    // make the values be read as the wrong kind.
    return m_pclAutreRubrique ? m_eTypeAutreRubrique : m_clAcces.stGetSelection().eType;
}

CSaisieValeurs CTQUtilsSetCondition::clGetSaisie() const
{
    return CSaisieValeurs(eGetTypeRubrique());
}

void CTQUtilsSetCondition::MajAffichage() const
{
    clGetSaisie().MajAffichage();
}

bool CTQUtilsSetCondition::bValide()
{
    // Built while m_pclAutreRubrique is still set, so the values are read with the type of the
    // replacement item; the same object serves again after that pointer has been cleared.
    const CSaisieValeurs clSaisie = clGetSaisie();
    const auto tabValeurs = clSaisie.LitValeurs(m_clAcces.stGetSelection().tabConditions.pclGet(m_nCondition));
    if (!tabValeurs)
        MessageBoxRes(eTexte::ValeurConditionManquante);
    if (!tabValeurs || !bVerifieValeurs(*tabValeurs))
        return false;

    if (m_pclAutreRubrique)
    {
        // The change of item can give the condition another index, so the returned one is used for
        // the lookup and the write that follow. Clearing the pointer keeps a second validation,
        // after bEcritCondition has failed, from making the same change again.
        const std::optional<int> nCondition = m_clAcces.nModifieConditionRubrique(m_nCondition, m_pclAutreRubrique);
        if (!nCondition)
            return false;
        m_nCondition = *nCondition;
        m_pclAutreRubrique = nullptr;
    }

    // A window that does not show the comment leaves it as it is.
    const CCondSel* pclCondition = m_clAcces.stGetSelection().tabConditions.pclGet(m_nCondition);
    const CTString sCommentaire = bChampExiste(sCOMMENTAIRE) ? pszLitChampTexte(sCOMMENTAIRE)
                                  : pclCondition             ? pclCondition->GetCommentaire()
                                                             : CTString();
    return m_clAcces.bEcritCondition(m_nCondition, clSaisie.eGetOperateur(), *tabValeurs, sCommentaire);
}

// The query offered may since have lost its rows or gained columns: the base would refuse the comparison.
bool CTQUtilsSetCondition::bVerifieSousRequete(const CSousRequete& clValeur) const
{
    const TRef<CRequete> pclSousRequete = pclChargeRequete(piGetProjetRequete(&m_clAcces.clGetRequete()),
                                                           clValeur.sGetNomRequete(), {}, {.bSansVerification = true});
    const CTString sRefus = pclSousRequete ? sRefusSousRequete(*pclSousRequete) : CTString();
    if (!sRefus.empty())
        gui::messageBox({sRefus, gui::Buttons::Ok, gui::Severity::Information});
    return sRefus.empty();
}

// The facade tells the user what is wrong.
bool CTQUtilsSetCondition::bVerifieValeurs(const TListe<CValSel>& tabValeurs) const
{
    // A value that is none of these three kinds passes unchecked. Elements of a list count from 1
    // and 0 means no fault: a wrong parameter name as second value gives FocusValeur(1, 0), a
    // wrong third element in a list that is the only value gives FocusValeur(0, 3).
    for (int nRang = 0; nRang < std::ssize(tabValeurs); ++nRang)
    {
        const auto* pclParametre = dynamic_cast<const CParam*>(tabValeurs.pclGet(nRang));
        const auto* pclListe = dynamic_cast<const CListeValParamIN*>(tabValeurs.pclGet(nRang));
        const auto* pclSousRequete = dynamic_cast<const CSousRequete*>(tabValeurs.pclGet(nRang));
        const int nElementFautif = pclListe ? m_clAcces.nVerifieListeValeurs(*pclListe) : 0;
        if (pclSousRequete && !bVerifieSousRequete(*pclSousRequete))
            return false;
        if (nElementFautif > 0 || (pclParametre && !m_clAcces.bVerifieNomParametre(pclParametre->sGetNom(), false)))
        {
            clGetSaisie().FocusValeur(nRang, nElementFautif);
            return false;
        }
    }
    return true;
}

void CTQUtilsSetCondition::Selectionne(const stLigneRequete& stLigne) const
{
    if (!m_clAcces.bSelectionne(m_clAcces.nChercheIndice(stLigne)) && stLigne.pclElement)
        m_clAcces.SelectionneRubrique(stLigne.pclElement);
}

bool CTQUtilsSetCondition::bChoisitRubrique() const
{
    // A copy, because the dialog works on the same facade and may move its selection; on a cancel
    // this is what the selection is brought back to.
    const stLigneRequete stAvant = m_clAcces.stGetSelection().stLigne;
    if (CTQReqSelectSelRub(m_clAcces, m_clDialogue.hGetHWnd()).bOuvre())
        return true;
    Selectionne(stAvant);
    return false;
}

void CTQUtilsSetCondition::OnAutreRubrique()
{
    if (m_nCondition >= 0)
        ChangeRubriqueCondition();
    else if (bChoisitRubrique())
        EcritChampTexte(u"SAI_RUBRIQUE", sGetNomRubrique());
    MajAffichage();
}

// The condition stays on its row until the window is validated.
void CTQUtilsSetCondition::ChangeRubriqueCondition()
{
    const stSelectionRequete stAvant = m_clAcces.stGetSelection();
    if (!bChoisitRubrique())
        return;

    const stSelectionRequete stChoisie = m_clAcces.stGetSelection();
    // Read now, while the facade is still on the picked item; once Selectionne has gone back to
    // the old row it would give the old name.
    const CTString sNom = sGetNomRubrique();
    if (bMemeSorte(stAvant, stChoisie))
    {
        const TRef<CRubrique>& pclChoisie = stChoisie.stLigne.pclElement;
        // Picking the original item again leaves nothing to change: from A, choosing B stores B,
        // and choosing A afterwards stores null, so bValide skips the change of item.
        m_pclAutreRubrique = pclChoisie != stAvant.stLigne.pclElement ? pclChoisie : nullptr;
        m_eTypeAutreRubrique = stChoisie.eType;
        Selectionne(stAvant.stLigne);
    }
    else if (nMessageBoxRes(gui::Buttons::YesNo, eTexte::RubriquePourNouvelleCondition, sNom) == gui::Answer::Yes)
    {
        // The facade stays on the picked item here, and bValide will write a new condition there
        // instead of changing the one first shown.
        m_nCondition = nNOUVELLE;
        m_pclAutreRubrique = nullptr;
    }
    else
        return Selectionne(stAvant.stLigne);
    EcritChampTexte(u"SAI_RUBRIQUE", sNom);
}

bool CTQUtilsSetCondition::bOuvreContexteValeurs()
{
    if (m_pclValeurs)
        return true;
    auto pclValeurs = std::make_unique<CReqGlimmer>();
    if (pclValeurs->bOuvreContexteBase(m_clAcces.pclGetAnalyse()))
    {
        // Kept only once the base has opened, so that the test at the top does not take a failed
        // context for a usable one; later calls reuse it.
        m_pclValeurs = std::move(pclValeurs);
        return true;
    }
    CSaisieValeurs::GriseAides();
    MessageBoxRes(eTexte::DonneesInaccessibles);
    return false;
}

// For the control that the window names in its variable.
void CTQUtilsSetCondition::AideValeur(bool bListe)
{
    CRubrique* pclRubrique = m_pclAutreRubrique ? m_pclAutreRubrique.get() : m_clAcces.pclGetElement();
    if (!pclRubrique || !bOuvreContexteValeurs())
        return;

    const CTString sChamp = pszLitChampTexte(u"gsSaisie");
    const std::optional<CTString> sValeur =
        sChoisitValeur(*m_pclValeurs, m_clAcces.clGetRequete(), *pclRubrique, bListe, CSaisieValeurs::sGetTexte(sChamp),
                       m_clDialogue.hGetHWnd());
    if (sValeur)
        CSaisieValeurs::SetTexte(sChamp, *sValeur);
    clGetSaisie().VerifieSaisieNumerique();
}

CTQUtilsSetConditionAssist::CTQUtilsSetConditionAssist(CTQDialog& clDialogue, CRequeteAccess& clAcces)
    : CTQUtilsSetCondition(clDialogue, clAcces, nNOUVELLE)
{
    clDialogue.Associe(u"OnChangeConditionRubrique", [this] { OnSelectRubrique(); });
}

void CTQUtilsSetConditionAssist::Init()
{
    NouvelleCondition();
}

void CTQUtilsSetConditionAssist::NouvelleCondition()
{
    AfficheChamp(sAUTRE_RUBRIQUE);
    ActiveChamp(sLISTE_RUBRIQUES);
    // Filling the combo moves the facade's selection through its rows, so row 0 is selected again,
    // in step with combo entry 1, before Charge reads the selection.
    RemplitRubriques();
    m_clAcces.bSelectionne(0);
    SelectionneListe(sLISTE_RUBRIQUES, 1);
    Charge(nNOUVELLE);
}

bool CTQUtilsSetConditionAssist::bSelectionneCondition(const CCondSel* pclCondition)
{
    // The combo is refilled first because that moves the selection; nSelectionneCondition then
    // sets it for good. Facade row 2 is combo entry 3.
    RemplitRubriques();
    const int nCondition = m_clAcces.nSelectionneCondition(pclCondition);
    if (nCondition < 0)
        return false;

    SelectionneListe(sLISTE_RUBRIQUES, m_clAcces.nGetLigneCourante() + 1);
    Charge(nCondition);
    MasqueChamp(sAUTRE_RUBRIQUE);
    GriseChamp(sLISTE_RUBRIQUES);
    return true;
}

void CTQUtilsSetConditionAssist::RemplitRubriques()
{
    ViderListe(sLISTE_RUBRIQUES);
    m_tabEntrees.clear();
    m_clAcces.Charge();
    // The loop ends at the first index that the facade refuses, so a query with no row leaves the
    // combo and m_tabEntrees empty.
    for (int nLigne = 0; m_clAcces.bSelectionne(nLigne); ++nLigne)
        AjouteSelection();
}

void CTQUtilsSetConditionAssist::AjouteSelection()
{
    // Both lists grow together, which keeps m_tabEntrees[n] in step with combo entry n + 1. Adding
    // to one alone would make OnSelectRubrique select another item.
    m_tabEntrees.push_back(m_clAcces.stGetSelection().stLigne);
    SelectionneListe(sLISTE_RUBRIQUES, nAjouteListe(sLISTE_RUBRIQUES, sGetNomRubrique()));
}

void CTQUtilsSetConditionAssist::OnSelectRubrique()
{
    const int nEntree = nLitChampEntier(sLISTE_RUBRIQUES) - 1;
    if (nEntree >= 0 && nEntree < std::ssize(m_tabEntrees))
        Selectionne(m_tabEntrees[nEntree]);
    MajAffichage();
}

void CTQUtilsSetConditionAssist::OnAutreRubrique()
{
    if (bChoisitRubrique())
        AjouteSelection();
    MajAffichage();
}
