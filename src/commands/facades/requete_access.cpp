/*
 * Carries out what the user asks of the rows of a query, by running commands and then bringing the
 * rows back in line. Charge builds m_tabLignes from the query and from m_tabLignesAjoutees, the
 * rows that have no trace in the query. An operation that turns a row into another updates that
 * second list before it reloads, since a reload takes up whatever the list still holds.
 * RechargeSur then selects the resulting row, on which the next step often relies. Adding or
 * showing an aggregate ends with GroupeToutesRubriques, which groups the plain result items.
 */
#include "commands/facades/requete_access.h"

#include "commands/conditions/modification_condition.h"
#include "commands/references.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/regroupements.h"
#include "commands/rubriques/resultats.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "commands/rubriques/tris.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/rubriques/rub_agregat.h"
#include "textes/facades.h"

namespace
{

// A row with an aggregate of its own stands for no column. A result item that shows an aggregate
// also gives null, because its expression is then a CRubAgregat and the cast fails.
CRubAnalyse* pclColonneDe(const stLigneRequete& stLigne)
{
    if (stLigne.stAgregat.eFonction != eAgregat::Aucun)
        return nullptr;
    return dynamic_cast<CRubAnalyse*>(pclGetExpression(stLigne.pclElement));
}

// An aggregate sits in one of two places: in the row itself while the query does not show it, or
// in the expression of a result item.
bool bEstAgregee(const stLigneRequete& stLigne)
{
    return stLigne.stAgregat.eFonction != eAgregat::Aucun ||
           dynamic_cast<const CRubAgregat*>(pclGetExpression(stLigne.pclElement));
}

}  // namespace

void CRequeteAccess::Charge()
{
    ChargeResultats();
    for (const CCondSel* pclFeuille : clGetRequete().tabToutesFeuilles())
        m_tabLignes.bAjouteUnique(stLigneDe(*pclFeuille));
    for (const CRubGroupe* pclGroupe : clGetRequete().tabGetRubriquesGroupe())
        m_tabLignes.bAjouteUnique({TRef(pclGroupe->pclGetRubrique())});
    // These come after the rows that the query accounts for, so bAjouteUnique drops one that a
    // condition or a group has come to use meanwhile.
    for (const stLigneRequete& stLigne : m_tabLignesAjoutees)
        m_tabLignes.bAjouteUnique(stLigne);
    ChargeParametres();
}

std::optional<IdTexte> CRequeteAccess::eGetAide() const
{
    // Both must be missing: a query that has a source file but no result item yet is described,
    // not replaced by the help.
    if (clGetRequete().nGetNbFichiersSource() == 0 && clGetRequete().nGetNbRubriquesResultat() == 0)
        return eTexte::AideRequeteVide;
    return std::nullopt;
}

bool CRequeteAccess::bAjouteResultat(TextView sNom, CRubrique* pclRubrique)
{
    if (!bExecute<CFAjouteRubriqueResultat>(sNom, pclRubrique))
        return false;

    // The new item is taken from the end of the result list. It is selected on return, and
    // bAgregeResultat counts on that for its next steps.
    RechargeSur({clGetRequete().tabGetRubriquesResultat().back()});
    return true;
}

bool CRequeteAccess::bAjouteResultat(CRubrique* pclRubrique)
{
    return bAjouteResultat(sNomUniquePour(*pclRubrique), pclRubrique);
}

bool CRequeteAccess::bAjouteRubriqueAnalyse(TextView sFichier, TextView sAlias, TextView sRubrique, int nIndice)
{
    // With "Montant" and 3 the name becomes "Montant[3]"; with 0 it stays "Montant".
    const CTString sNom = nIndice >= 1 ? os::format(u"%s[%d]", sRubrique, nIndice) : CTString(sRubrique);
    // The search goes by the alias when there is one. A row that is found is not selected.
    if (nChercheRubriqueAnalyse(sAlias.empty() ? sFichier : sAlias, sNom) >= 0)
        return true;

    if (bUtiliseRequeteEditee(sFichier))
    {
        MessageBoxRes(eTexte::RequeteCyclique);
        return false;
    }
    // An alias that only repeats the file name is passed on as no alias.
    return bAjouteResultat(pclCreeRubAnalyseNom(sFichier, sAlias == sFichier ? TextView() : sAlias, sNom));
}

int CRequeteAccess::nChercheRubriqueAnalyse(TextView sAliasOuFichier, TextView sRubrique) const
{
    // Rows are compared by full name, such as "Client.Nom". A row that stands for SUM of that
    // column does not match, so the plain column can still be added beside it.
    const CTString sNomComplet = sConcatenePoint(sAliasOuFichier, sRubrique);
    return m_tabLignes.nChercheSi(
        [&](const stLigneRequete& stLigne)
        {
            const CRubAnalyse* pclColonne = pclColonneDe(stLigne);
            return pclColonne && bMemeNom(pclColonne->pszGetNomComplet(), sNomComplet);
        });
}

CRubAnalyse* CRequeteAccess::pclGetRubriqueAnalyse() const
{
    return dynamic_cast<CRubAnalyse*>(pclGetExpression(pclGetElement()));
}

bool CRequeteAccess::bAfficheRubrique(TextView sNom)
{
    // A row or a held item that is not in the result is promoted to a result item. bASelection
    // also accepts a COUNT(*) row, which has no element.
    if (!stGetSelection().bAffichee())
        return bASelection() ? bPromeutLigne(sNom) : bRefuse(CIssue::Refus(eTexte::RefusSansSelection));
    if (stGetSelection().sNom == sNom)
        return bRienAFaire();
    return bExecute<CFRenommeRubriqueResultat>(stGetSelection().sNom, sNom, OPTIONS_RENOMMAGE_EDITION);
}

// The conditions and the group of the row go over to its new result item.
bool CRequeteAccess::bPromeutLigne(TextView sNom)
{
    // A copy, because each command refreshes the selection: its list of conditions would change
    // under the loop below as they move to the new item.
    const stSelectionRequete stAvant = stGetSelection();
    // pclRubriqueDe puts the row's aggregate around its element, so a hidden SUM of Montant is
    // shown as that sum and not as Montant.
    if (!bExecute<CFAjouteRubriqueResultat>(sNom, pclRubriqueDe(stAvant.stLigne)))
        return false;

    const TRef<CRubAlias> pclResultat = clGetRequete().tabGetRubriquesResultat().back();
    for (CCondSel* pclCondition : stAvant.tabConditions)
        bExecute<CFModifieConditionRubrique>(pclCondition, pclResultat);
    if (stAvant.pclGroupe)
        bExecute<CFModifieRubriqueGroupe>(pclResultat, stAvant.pclGroupe);

    // Before the reload, or Charge would list the old row again next to the new result item.
    m_tabLignesAjoutees.bRetire(stAvant.stLigne);
    RechargeSur({pclResultat});
    if (stAvant.bAgregee())
        GroupeToutesRubriques();
    return true;
}

bool CRequeteAccess::bMasqueRubrique()
{
    const TRef<CRubAlias> pclResultat = stGetSelection().pclResultat;
    if (!pclResultat)
        return bRienAFaire();
    if (!pclResultat->pclGetRubrique())
        return bRefuse(CIssue::Refus(eTexte::RefusMasqueSansExpression, pclResultat->sGetNom()));

    // The row that will remain is worked out before the result item goes. For a plain item it is
    // the expression itself.
    stLigneRequete stLigne = {TRef(pclResultat->pclGetRubrique())};
    if (const auto* pclAgregat = dynamic_cast<const CRubAgregat*>(pclResultat->pclGetRubrique()))
    {
        // The reverse of pclRubriqueDe: a result item showing SUM(Montant) leaves a row with
        // Montant as its element and the sum as its aggregate, so showing it again rebuilds the
        // same expression.
        stLigne = {TRef(pclAgregat->pclGetRubrique()),
                   {pclAgregat->eGetAgregat(), pclAgregat->bEstDistinct(), pclAgregat->bEstCountEtoile()}};
    }
    if (!bExecute<CFSupprimeRubriqueResultat>(pclResultat, true))
        return false;

    // Without this entry the reload would lose a row that no condition or group uses. It is added
    // only once the command has succeeded, so a refusal leaves the rows as they were.
    m_tabLignesAjoutees.bAjouteUnique(stLigne);
    RechargeSur(stLigne);
    return true;
}

bool CRequeteAccess::bSupprimeRubrique()
{
    if (nGetLigneCourante() < 0)
        return false;

    // Copied first, since AnnuleSelection empties the selection that the rest of the method works
    // from.
    const stSelectionRequete stLigne = stGetSelection();
    AnnuleSelection();
    for (CCondSel* pclCondition : stLigne.tabConditions)
        bExecute<CFSupprimeCondition>(pclCondition);
    if (stLigne.pclGroupe)
        bExecute<CFSupprimeRubriqueGroupe>(stLigne.pclGroupe);
    // A sort is removed by a command of its own only when the row is not a result item.
    if (stLigne.pclResultat)
        bExecute<CFSupprimeRubriqueResultat>(stLigne.pclResultat, true);
    else if (stLigne.pclTri)
        bExecute<CFSupprimeRubriqueTri>(stLigne.pclTri);

    m_tabLignesAjoutees.bRetire(stLigne.stLigne);
    Charge();
    // bContientAgregat reads m_tabLignes, hence the Charge just before. The second Charge below
    // drops the rows that only the removed groups accounted for.
    if (stLigne.bAgregee() && !bContientAgregat())
    {
        // The loop runs over a copy of the list, because each command takes an element out of the
        // original.
        for (CRubGroupe* pclGroupe : TListe<CRubGroupe>(clGetRequete().tabGetRubriquesGroupe()))
            bExecute<CFSupprimeRubriqueGroupe>(pclGroupe);
        Charge();
    }
    return true;
}

bool CRequeteAccess::bChangeIndiceRubriqueResultat(int nIndice)
{
    return bExecute<CFChangeIndiceRubriqueResultat>(stGetSelection().pclResultat, nIndice);
}

bool CRequeteAccess::bAjouteFichierSource(TextView sFichier, TextView sAlias)
{
    return bExecute<CFoncAjouteFichierSourceSiInexistant>(sFichier, sAlias);
}

bool CRequeteAccess::bChangeFichierRubrique(TextView sFichier, TextView sAlias)
{
    CRubAnalyse* pclColonne = pclGetRubriqueAnalyse();
    const TRef<CFicSrc> pclFichier = pclCreeFicSrc(sFichier, sAlias);
    // The tests run from left to right: without a column nothing is dereferenced, and with the
    // same file no command runs. In both cases the answer is false. The column keeps its name and
    // only its file changes.
    return pclColonne && !pclFichier->bMemeFichier(pclColonne->pclGetFichier()) &&
           bExecute<CFRenommeRubriqueAnalyse>(pclColonne, pclFichier, pclColonne->sGetNom());
}

bool CRequeteAccess::bAgregat(eAgregat eFonction, bool bDistinct)
{
    const stSelectionRequete& stSelection = stGetSelection();
    // With no item, or with one that stands for a whole file, there is no column to compute on, so
    // only eAgregat::Nombre is accepted.
    const bool bSansRubrique = !pclGetElement() || stSelection.bFichierEntier;
    if (eFonction == eAgregat::Aucun)
        return bRefuse(CIssue::Refus(eTexte::RefusAgregatAucun));
    if (bSansRubrique && eFonction != eAgregat::Nombre)
        return bRefuse(CIssue::Refus(eTexte::RefusAgregatSansRubrique));
    // Another function is refused, while the same one passes on to change DISTINCT: SUM can become
    // SUM DISTINCT but not AVG. When both already match, the answer is true and no command runs.
    if (stSelection.bAgregee() && stSelection.eFonction != eFonction)
        return bRefuse(CIssue::Refus(eTexte::RefusAgregatDejaAutre));
    if (stSelection.bAgregee() && stSelection.bDistinct == bDistinct)
        return true;

    bool bFait = true;
    // Three cases: with no row selected, a new result item is made from the held item, if there is
    // one; a shown row has its result item changed; a hidden row changes only in this facade.
    if (nGetLigneCourante() < 0)
        bFait = bAjouteResultat(clCree<CRubAgregat>(pclGetElement(), eFonction, bDistinct));
    else if (stSelection.bAffichee())
        bFait = bAgregeResultat(eFonction, bDistinct);
    else
        AgregeLigne(eFonction, bDistinct);

    if (bFait)
        GroupeToutesRubriques();
    return bFait;
}

// A formula keeps its name. A column gives way to an aggregate that is named for what it is, and takes over its place
// among the result's columns and its sort: the order of the columns belongs to what the query answers.
bool CRequeteAccess::bAgregeResultat(eAgregat eFonction, bool bDistinct)
{
    const stSelectionRequete stAvant = stGetSelection();
    if (stAvant.bCalculee || stAvant.bAgregee())
        return bExecute<CFModifieAgregatRubriqueResultat>(stAvant.pclResultat, eFonction, bDistinct);

    // Both ranks are read before any command, as adding and removing items shifts them.
    const int nRangTri = clGetRequete().nGetIndiceRubriqueTri(stAvant.pclTri);
    const int nRangResultat = clGetRequete().nGetIndiceRubriqueResultat(stAvant.pclResultat);
    // The aggregate is added before the column is removed, so a failure here leaves the column in
    // place. From A, B, C this gives A, B, C, SUM(B); removing B and moving the selected new item
    // to B's old rank gives A, SUM(B), C.
    if (!bAjouteResultat(clCree<CRubAgregat>(stAvant.pclResultat->pclGetRubrique(), eFonction, bDistinct)))
        return false;

    bExecute<CFSupprimeRubriqueResultat>(stAvant.pclResultat, true);
    bChangeIndiceRubriqueResultat(nRangResultat);
    if (stAvant.pclTri && bModifieTri(stAvant.eGetSens()))
        bChangeIndiceTri(nRangTri);
    RechargeSur(stGetSelection().stLigne);
    return true;
}

// The aggregate stays out of the query until the user shows it, or puts a condition on it.
void CRequeteAccess::AgregeLigne(eAgregat eFonction, bool bDistinct)
{
    const stLigneRequete stAvant = stGetSelection().stLigne;
    // The group is removed while the plain row is still selected, because bSupprimeRubriqueGroupe
    // takes the group from the selection.
    if (stGetSelection().bGroupee())
        bSupprimeRubriqueGroupe();

    const stLigneRequete stAgregee = {stAvant.pclElement, {eFonction, bDistinct, !stAvant.pclElement}};
    // The order matters when only DISTINCT changes: rows compare by element and function, so the
    // new row would pass for a duplicate of the old one and not be added. A plain row that still
    // has conditions comes back with the reload, since they are not moved.
    m_tabLignesAjoutees.bRetire(stAvant);
    m_tabLignesAjoutees.bAjouteUnique(stAgregee);
    RechargeSur(stAgregee);
}

bool CRequeteAccess::bContientAgregat() const
{
    // Hidden aggregates count too, as the rows are examined and not the result. The answer is as
    // recent as the last Charge.
    return std::ranges::any_of(m_tabLignes, bEstAgregee);
}

bool CRequeteAccess::bEstGroupable() const
{
    const stSelectionRequete& stSelection = stGetSelection();
    return !stSelection.bAgregee() && (stSelection.bGroupee() || stSelection.bAffichee());
}

bool CRequeteAccess::bAjouteRubriqueGroupe()
{
    if (stGetSelection().bParametre)
        return bRefuse(CIssue::Refus(eTexte::RefusGroupeParametre));
    return bExecute<CFAjouteRubriqueGroupe>(pclGetElement());
}

bool CRequeteAccess::bSupprimeRubriqueGroupe()
{
    return bExecute<CFSupprimeRubriqueGroupe>(stGetSelection().pclGroupe);
}

void CRequeteAccess::GroupeToutesRubriques()
{
    const CRequete& clRequete = clGetRequete();
    for (CRubAlias* pclResultat : TListe<CRubAlias>(clRequete.tabGetRubriquesResultat()))
    {
        // With A, B and SUM(C) in the result and A already grouped, only B gets a group. Calling
        // this again adds nothing.
        if (!bEstAgregee({TRef(pclResultat)}) && tabPortantSur(clRequete.tabGetRubriquesGroupe(), pclResultat).empty())
            bExecute<CFAjouteRubriqueGroupe>(pclResultat);
    }
}
