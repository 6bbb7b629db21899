/*
 * Keeps an editable model of a query that changes one file: a row for each item, with its value
 * and its conditions, plus an AND/OR expression that refers to the conditions by number. Loading
 * copies values and conditions out of the query, so editing does not touch it before Applique
 * writes the model into a target. The numbers follow m_tabConditions, and RenumeroteConditions
 * must run after conditions change on the rows to bring list and expression back in step. The
 * helpers at the top rebuild items, values and parameters as the target's own.
 */
#include "dialogs/wizards/modification/assist_requete_manip.h"

#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/conditions/et_ou.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "textes/modele_libelles.h"

#include <algorithm>

namespace
{

constexpr eTypeCondition eWHERE = eTypeCondition::Where;

// Each number becomes the rank, in the second list, of the condition that it designates in the first.
CTString sRenumerote(TextView sExpression, const TListe<CCondSel>& tabAvant, const TListe<CCondSel>& tabApres)
{
    // With conditions A, B, C before and C, A, B after, "1 ET 3" becomes "2 ET 1". The text is
    // read once from left to right into a separate result, so a number just written is not
    // translated again.
    CTString sResultat;
    while (!sExpression.empty())
    {
        const auto nChiffres = std::ranges::find_if_not(sExpression, os::isDigit) - sExpression.begin();
        if (nChiffres == 0)
            sResultat += sExpression.front();
        else
            sResultat += os::toText(tabApres.nGetIndice(tabAvant.pclGet(os::leadingInteger(sExpression) - 1)) + 1);
        // Takes off the whole number, or the one character just copied; the minimum of 1 keeps the
        // loop moving.
        sExpression.remove_prefix(std::max<std::size_t>(nChiffres, 1));
    }
    return sResultat;
}

CTString sSansCondition(TextView sExpression, int nNumero)
{
    CNettoieEtOu clExpression;
    clExpression.bSetExpression(sExpression);
    clExpression.SupprimeCondition(nNumero);
    return clExpression.sGetExpression();
}

CTString sAvecConditionEnPlus(TextView sExpression, int nNumero)
{
    // The first condition has nothing to be combined with, so it is the whole expression.
    if (nNumero == 1)
        return u"1";
    // AND binds tighter than OR, so an expression with an OR is bracketed first: "1 OU 2" with
    // condition 3 becomes "(1 OU 2) ET 3". Without brackets the new condition would restrict only
    // the second one.
    const bool bAvecOu = sExpression.find_first_of(u"Oo+") != TextView::npos;
    return os::format(bAvecOu ? u"(%s) %s %d" : u"%s %s %d", sExpression, sChargeChaine(eTexte::MotEt), nNumero);
}

// The value, or the same with the query's own parameters, which are declared as they come.
TRef<CValSel> pclValeurPour(CRequete& clCible, const CValSel* pclValeur)
{
    if (!pclValeur)
        return nullptr;
    // A parameter is not copied: the object that the target declares under that name is used.
    if (pclValeur->nGetType() == eGenreValeur::Parametre)
        return TRef(clCible.pclDeclareParametre(pclValeur->GetTexte()));

    TRef<CValSel> pclCopie = pclValeur->pclDupliqueAvecCommentaire();
    // A list of values can itself hold parameters, so each element goes through the same
    // conversion.
    if (auto* pclListe = dynamic_cast<CListeValParamIN*>(pclCopie.get()))
    {
        for (int nIndice = 0; nIndice < pclListe->nGetNbValeurs(); ++nIndice)
            pclListe->pclSetValeur(pclValeurPour(clCible, pclListe->pclGetValeur(nIndice)), nIndice);
    }
    return pclCopie;
}

// The same for an item, which then reads through the query's own analysis items.
TRef<CRubrique> pclRubriquePour(CRequete& clCible, const CRubrique* pclRubrique)
{
    if (!pclRubrique)
        return nullptr;

    const TRef<CRubrique> pclCopie = pclRubrique->pclDuplique();
    // The copied columns are tied to the target's source file before they are registered, so
    // Applique has to add that file first.
    for (CRubAnalyse* pclColonne : pclCopie->tabRubriquesAnalyse())
        clCible.RattacheFichierSource(pclColonne);
    // For a plain column, the item returned by the registration is used instead of the copy.
    if (auto* pclColonne = dynamic_cast<CRubAnalyse*>(pclCopie.get()))
        return TRef(clCible.pclEnregistreRubriqueAnalyse(pclColonne));

    clCible.EnregistreRubriquesAnalyse(pclCopie);
    // The parameters are gathered before any is replaced, because replacing changes the very item
    // that they are collected from.
    CTTableauPtr<CParam> tabParametres;
    pclCopie->CollecteParametres(tabParametres);
    for (CParam* pclParametre : tabParametres)
        pclCopie->bRemplaceParametre(pclParametre, clCible.pclDeclareParametre(pclParametre->sGetNom()));
    return pclCopie;
}

// After the full copy, both items and both values are replaced by the target's own, so that the
// condition does not point back into the model.
TRef<CCondSel> pclConditionPour(CRequete& clCible, const CCondSel& clCondition)
{
    TRef<CCondSel> pclCopie = clCondition.pclDupliqueComplet();
    pclCopie->SetRubrique(pclRubriquePour(clCible, clCondition.pclGetRubrique()));
    pclCopie->SetRubriqueDroite(pclRubriquePour(clCible, clCondition.pclGetRubriqueDroite()));
    pclCopie->SetValeur(pclValeurPour(clCible, clCondition.pclGetValeur()));
    pclCopie->SetValeur2(pclValeurPour(clCible, clCondition.pclGetValeur2()));
    return pclCopie;
}

}  // namespace

// Loading

bool CAssistRequeteManip::bChargeRubriquesFichier(CFicSrc& clFichier, IGlobalAnalyse& iAnalyse)
{
    *this = {};
    const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(clFichier.sGetNom());
    // The model has already been emptied at this point, so a failed load leaves no file and no
    // rows from the previous one.
    if (!piFichier)
        return false;

    m_pclFichier = TRef(&clFichier);
    for (int nIndice = 0; nIndice < piFichier->nGetNbRubrique(); ++nIndice)
    {
        const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubriqueIndice(nIndice);
        if (!piRubrique->bEstMasquee() && (!bEstProduitRapports() || piRubrique->bEstVisibleRapo()))
            m_tabRubriques.emplace_back(*pclCreeRubAnalyse(m_pclFichier, piRubrique->pszGetNom()), &iAnalyse);
    }
    return true;
}

bool CAssistRequeteManip::bChargeRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
{
    CFicSrc* pclFichier = clRequete.pclGetFichierSource(0);
    // Only the first source file counts. A query without one cannot be described by this model.
    if (!pclFichier || !bChargeRubriquesFichier(*pclFichier, iAnalyse))
        return false;

    for (const CInsertRubrique* pclAffectation : clRequete.tabGetInsertRubriques())
    {
        // An incomplete assignment is passed over and the rest still loads.
        if (!pclAffectation->pclGetRubrique() || !pclAffectation->pclGetValeur())
            continue;
        // Use the reference at once: a later call may add a row to m_tabRubriques.
        CAssistRubrique& stAffectee = stRubriquePour(*pclAffectation->pclGetRubrique(), iAnalyse);
        stAffectee.bAffectee = true;
        stAffectee.pclValeur = pclAffectation->pclGetValeur()->pclDupliqueAvecCommentaire();
    }
    return bChargeConditions(clRequete, iAnalyse);
}

// The query may use an item that the list leaves out: a hidden one, or a calculation.
CAssistRubrique& CAssistRequeteManip::stRubriquePour(CRubrique& clRubrique, IGlobalAnalyse& iAnalyse)
{
    const auto itConnue = std::ranges::find_if(m_tabRubriques, [&](const CAssistRubrique& stConnue)
                                               { return stConnue.pclRubrique->bEgal(&clRubrique); });
    return itConnue != m_tabRubriques.end() ? *itConnue : m_tabRubriques.emplace_back(clRubrique, &iAnalyse);
}

// Each condition belongs to the item that it compares: one that compares none has no row to be shown on.
bool CAssistRequeteManip::bChargeConditions(CRequete& clRequete, IGlobalAnalyse& iAnalyse)
{
    for (const CCondSel* pclFeuille : clRequete.tabGetFeuilles(eWHERE))
    {
        if (!pclFeuille->pclGetRubrique())
            return false;
        // The row and m_tabConditions share this one copy, since RenumeroteConditions recognises a
        // condition by its object and not by its content.
        const TRef<CCondSel> pclCopie = pclFeuille->pclDupliqueComplet();
        stRubriquePour(*pclFeuille->pclGetRubrique(), iAnalyse).tabConditions.push_back(pclCopie);
        m_tabConditions.push_back(pclCopie);
    }
    m_sExpression = clRequete.NettoieEtOu(eWHERE);
    // The query numbers its conditions in its own order, the model in the order of the rows. If
    // condition 1 is on the second row and condition 2 on the first, "1 OU 2" becomes "2 OU 1".
    RenumeroteConditions();

    // The cast gives null when there is no reserve or when it is not a single condition;
    // m_pclReserve then stays empty and Applique sets none.
    if (const auto* pclReserve = dynamic_cast<const CCondSel*>(clRequete.pclGetConditionBase(eWHERE)->pclGetReserve()))
        m_pclReserve = pclReserve->pclDupliqueComplet();
    return true;
}

// What the windows ask

bool CAssistRequeteManip::bAUneAffectation() const
{
    return std::ranges::any_of(m_tabRubriques, &CAssistRubrique::bAffectee);
}

CHashTableParam CAssistRequeteManip::CollecteParametres() const
{
    CHashTableParam clNoms;
    for (const CAssistRubrique& stRubrique : m_tabRubriques)
    {
        for (const CCondSel* pclCondition : stRubrique.tabConditions)
            pclCondition->AjouteNomsParametres(clNoms);
        stRubrique.pclValeur->AjouteNomsParametres(clNoms);
    }
    return clNoms;
}

// Brings the list and the expression in line with the rows in three steps: drop what has left the
// rows, append what is new, then renumber in row order. Each step relies on the numbers matching
// m_tabConditions as the step before left it.
void CAssistRequeteManip::RenumeroteConditions()
{
    TListe<CCondSel> tabActuelles;
    for (const CAssistRubrique& stRubrique : m_tabRubriques)
        tabActuelles.insert(tabActuelles.end(), stRubrique.tabConditions.begin(), stRubrique.tabConditions.end());

    // Goes backwards, so that a removal does not move the conditions still to be checked.
    for (int nIndice = nGetNbConditions() - 1; nIndice >= 0; --nIndice)
    {
        if (tabActuelles.nGetIndice(m_tabConditions[nIndice]) < 0 && m_tabConditions.bSupprime(nIndice))
            m_sExpression = sSansCondition(m_sExpression, nIndice + 1);
    }
    for (CCondSel* pclCondition : tabActuelles)
    {
        // A new condition first takes the last number. If the list holds A with "1" and C is added
        // on an earlier row, the expression becomes "1 ET 2", then "2 ET 1" once the order is C,
        // A.
        if (m_tabConditions.nGetIndice(pclCondition) < 0)
            m_sExpression =
                sAvecConditionEnPlus(m_sExpression, m_tabConditions.nInsere(TRef(pclCondition), nEnFin) + 1);
    }
    // The old list is needed to read the old numbers, so it is replaced only afterwards.
    m_sExpression = sRenumerote(m_sExpression, m_tabConditions, tabActuelles);
    m_tabConditions = std::move(tabActuelles);
}

// Follows the rows in the same order as RenumeroteConditions, so after that call text n describes
// condition n.
CTStringArray CAssistRequeteManip::tabGetTextesConditions() const
{
    CTStringArray tabTextes;
    for (const CAssistRubrique& stRubrique : m_tabRubriques)
    {
        for (const CCondSel* pclCondition : stRubrique.tabConditions)
            tabTextes.push_back(stRubrique.GetTexteCondition(*pclCondition));
    }
    return tabTextes;
}

void CAssistRequeteManip::SetExpression(TextView sExpression)
{
    // An expression that cannot be parsed for the present number of conditions is ignored, and the
    // previous one stays.
    if (CRetroAnalyseEtOu().bAnalyseTexte(sExpression, nGetNbConditions(), true))
        m_sExpression = sExpression;
}

// Writing

void CAssistRequeteManip::Applique(CRequete& clCible, eTypeRequete eType) const
{
    // A file must have been loaded, as its name and alias are read here. The source is put in
    // place before the assignments and conditions, whose columns are tied to it.
    clCible.SetType(eType);
    clCible.SupprimeTousFichiersSource();
    clCible.pclAjouteFichierSource(m_pclFichier->sGetNom(), m_pclFichier->sGetAlias());
    // A deletion has no values to assign, and an insertion has no conditions.
    if (eType != eTypeRequete::Delete)
        AppliqueAffectations(clCible);
    if (eType != eTypeRequete::Insert)
        AppliqueConditions(clCible);

    if (!clCible.CollecteNomsSousRequetes().empty())
        clCible.SynchroniseParametres();
    // Comes last, once the assignments, conditions and subqueries have brought in their
    // parameters.
    clCible.ReconstruitNomsParametres();
}

void CAssistRequeteManip::AppliqueAffectations(CRequete& clCible) const
{
    for (const CAssistRubrique& stRubrique : m_tabRubriques)
    {
        if (!stRubrique.bAffectee)
            continue;
        const TRef<CRubrique> pclRubrique = pclRubriquePour(clCible, stRubrique.pclRubrique);
        clCible.AjouteInsertRubrique(
            clCree<CInsertRubrique>(pclRubrique, pclValeurPour(clCible, stRubrique.pclValeur)));
    }
}

void CAssistRequeteManip::AppliqueConditions(CRequete& clCible) const
{
    // Added in the order of m_tabConditions, because number n of the expression must designate the
    // n-th leaf.
    for (const CCondSel* pclCondition : m_tabConditions)
        clCible.AjouteFeuille(pclConditionPour(clCible, *pclCondition), eWHERE);

    clCible.ReconstruitArbreWhere();
    CConditionBase& clArbre = *clCible.pclGetConditionBase(eWHERE);
    // When the expression gives no tree, as when there is no condition, the tree that has just
    // been rebuilt is kept.
    if (const TRef<CNoeudCondition> pclRacine = CRetroAnalyseEtOu().pclAnalyse(m_sExpression, clCible, eWHERE))
    {
        // With a single condition the root is a leaf, and there is nothing to flatten.
        if (auto* pclOperation = dynamic_cast<CNoeudConditionOp*>(pclRacine.get()))
            pclOperation->Aplatit();
        clArbre.SetRacine(pclRacine);
        clCible.SetExpressionEtOu(m_sExpression, eWHERE);
    }
    if (m_pclReserve)
        clArbre.SetReserve(pclConditionPour(clCible, *m_pclReserve));
}

// Parameters found in both queries take back their value, state and comment, and move to the front
// in their former order; new ones follow. With A, B, C before and C, D, A now, the result is A, C,
// D. The two queries must be distinct, as one list is read while the other is rearranged.
void CAssistRequeteManip::ConserveOrdreParametres(const CRequete& clAncienne, CRequete& clNouvelle)
{
    int nPlace = 0;
    for (const CParam* pclAncien : clAncienne.tabGetParametres())
    {
        CParam* pclNouveau = clNouvelle.pclChercheParametre(pclAncien->sGetNom());
        // A parameter that is no longer used takes no place, so nPlace moves on only for those
        // that are found.
        if (!pclNouveau)
            continue;
        pclNouveau->SetValeur(pclAncien->sGetValeur());
        pclNouveau->SetActif(pclAncien->bEstActif());
        pclNouveau->SetCommentaire(pclAncien->GetCommentaire());
        clNouvelle.DeplaceParametre(pclNouveau, nPlace++);
    }
    clNouvelle.ReconstruitNomsParametres();
}
