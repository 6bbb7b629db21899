/*
 * Registers, removes and renames the source columns that a query works with. A removal first
 * clears the result items, groups and conditions that use the column, each through its own
 * command, and only then drops the column if nothing needs it. Two tests of use exist: one passes
 * over the joins, the other asks the query. A rename changes the column in place or merges it into
 * one that already has the target name; when it leads to another file, the joins keep a twin of
 * the old column.
 */
#include "commands/rubriques/rubriques_analyse.h"

#include "commands/conditions/conditions.h"
#include "commands/references.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/regroupements.h"
#include "commands/rubriques/resultats.h"
#include "model/noms/identificateurs.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"FAjouteRubriqueAnalyseSiInexistant", eTexte::EtapeAjouteRubriqueAnalyse, 80};
constexpr stFicheFonc F_INUTILE = {u"FSupprimeRubriqueAnalyseSiInutile", eTexte::EtapeSupprimeRubriqueAnalyse, 48};
constexpr stFicheFonc INUTILE = {u"SupprimeRubriqueAnalyseSiInutile", eTexte::EtapeSupprimeRubriqueAnalyse, 64};
constexpr stFicheFonc SUPPRIME = {u"SupprimeRubriqueAnalyse", eTexte::EtapeSupprimeRubriqueAnalyse, 28};
constexpr stFicheFonc RENOMME = {u"RenommeRubriqueAnalyse", eTexte::EtapeRenommage, 44};

TListe<CCondSel> tabFeuillesUtilisant(const CRequete& clRequete, eTypeCondition eType, const CRubrique* pclRubrique)
{
    return tabSelectionne(clRequete.tabGetFeuilles(eType),
                          [&](const CCondSel& clFeuille) { return clFeuille.bUtiliseRubrique(pclRubrique); });
}

// Joins are left out on purpose: a column that only a join uses counts as unused here and may
// leave the query's list. The columns of an INSERT do count.
bool bAnalyseUtiliseeHorsJointures(const CRequete& clRequete, const CRubrique* pclRubrique)
{
    return !tabContenant(clRequete.tabGetRubriquesResultat(), pclRubrique).empty() ||
           !tabContenant(clRequete.tabGetRubriquesGroupe(), pclRubrique).empty() ||
           !tabFeuillesUtilisant(clRequete, eTypeCondition::Where, pclRubrique).empty() ||
           !tabFeuillesUtilisant(clRequete, eTypeCondition::Having, pclRubrique).empty() ||
           !tabPortantSur(clRequete.tabGetInsertRubriques(), pclRubrique).empty();
}

// A join stays between its files when the item leaves for another one. Answers the twin that the joins now use, if any.
TRef<CRubAnalyse> pclDedoubleDansJointures(CRequete& clRequete, CRubAnalyse& clRubrique)
{
    const CListeJointure& clJointures = clRequete.clGetJointures();
    // This is asked before the replacement, after which the joins no longer use the original.
    const bool bUtilisee = clJointures.bUtiliseRubriqueAnalyseCond(&clRubrique);
    const TRef<CRubAnalyse> pclJumelle = TRef(static_cast<CRubAnalyse*>(clRubrique.pclDuplique().get()));
    // The twin takes the file and name that the column has now, so this has to run before the
    // column is redefined.
    pclJumelle->Definit(clRubrique.pclGetFichier(), clRubrique.sGetNom());

    const auto remplace = [&](const auto& tabConditions)
    {
        for (CCondJointure* pclCondition : tabConditions)
            pclCondition->RemplaceRubrique(&clRubrique, pclJumelle);
    };
    // All three collections are rewritten, removed links included, so that none goes on pointing
    // at the column that moves. If Orders.ClientId moves to Invoices, the join between Orders and
    // Clients stays on the twin Orders.ClientId.
    remplace(clJointures.CollecteCondJointures());
    remplace(clJointures.tabGetCondJointures());
    remplace(clJointures.tabGetLiensSupprimes());
    return bUtilisee ? pclJumelle : nullptr;
}

}  // namespace

CFAjouteRubriqueAnalyseSiInexistant::CFAjouteRubriqueAnalyseSiInexistant(CRubrique* pclRubrique)
    : CFoncUtilRequete(AJOUTE), m_pclRubrique(pclRubrique)
{
}

CIssue CFAjouteRubriqueAnalyseSiInexistant::clApplique()
{
    // A null item is accepted and registers nothing, as for a result item without a source.
    if (m_pclRubrique)
        clRequete().EnregistreRubriquesAnalyse(m_pclRubrique);
    return CIssue::Faite();
}

CFSupprimeRubriqueAnalyseSiInutile::CFSupprimeRubriqueAnalyseSiInutile(CRubrique* pclRubrique)
    : CFSupprimeRubriqueAnalyseSiInutile(F_INUTILE, pclRubrique)
{
}

CFSupprimeRubriqueAnalyseSiInutile::CFSupprimeRubriqueAnalyseSiInutile(const stFicheFonc& stFiche,
                                                                       CRubrique* pclRubrique)
    : CFoncUtilRequete(stFiche), m_pclRubrique(pclRubrique)
{
}

CIssue CFSupprimeRubriqueAnalyseSiInutile::clApplique()
{
    if (!m_pclRubrique)
        return CIssue::Faite();

    // An item can rest on several columns, and each is judged alone. For the expression a + b,
    // where a condition still uses a, only b goes. The item itself must have left the query's
    // lists already, or its own use would keep them all.
    for (const CRubAnalyse* pclColonne : m_pclRubrique->tabRubriquesAnalyse())
    {
        if (!bEstUtilisee(pclColonne))
            clRequete().SupprimeRubriqueAnalyseObjet(pclColonne);
    }
    return CIssue::Faite();
}

bool CFSupprimeRubriqueAnalyseSiInutile::bEstUtilisee(const CRubAnalyse* pclRubrique) const
{
    return bAnalyseUtiliseeHorsJointures(clRequete(), pclRubrique);
}

CFoncSupprimeRubriqueAnalyseSiInutile::CFoncSupprimeRubriqueAnalyseSiInutile(CRubrique* pclRubrique)
    : CFSupprimeRubriqueAnalyseSiInutile(INUTILE, pclRubrique)
{
}

bool CFoncSupprimeRubriqueAnalyseSiInutile::bEstUtilisee(const CRubAnalyse* pclRubrique) const
{
    return clRequete().bRubriqueAnalyseUtilisee(pclRubrique);
}

CFoncSupprimeRubriqueAnalyse::CFoncSupprimeRubriqueAnalyse(CRubAnalyse* pclRubrique)
    : CFoncUtilRequete(SUPPRIME), m_pclRubrique(pclRubrique)
{
}

CIssue CFoncSupprimeRubriqueAnalyse::clApplique()
{
    // The result items go first because removing one turns the groups and conditions that named it
    // towards the column. The loops below then find those as well.
    for (CRubAlias* pclResultat : tabContenant(clRequete().tabGetRubriquesResultat(), m_pclRubrique))
        ExecuteEtape(CFoncSupprimeRubriqueResultat(pclResultat));
    for (CRubGroupe* pclGroupe : tabContenant(clRequete().tabGetRubriquesGroupe(), m_pclRubrique))
        ExecuteEtape(CFSupprimeRubriqueGroupe(pclGroupe));
    for (const eTypeCondition eType : {eTypeCondition::Where, eTypeCondition::Having})
    {
        // The selection is a list of its own, so conditions can be removed from the query while it
        // is walked.
        for (CCondSel* pclFeuille : tabFeuillesUtilisant(clRequete(), eType, m_pclRubrique))
            ExecuteEtape(CFoncSupprimeCondition(pclFeuille));
    }
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(m_pclRubrique));
    return CIssue::Faite();
}

// The column must not be null. Without a file, the rename stays in the column's present one.
CFRenommeRubriqueAnalyse::CFRenommeRubriqueAnalyse(CRubAnalyse* pclRubrique, CFicSrc* pclFichier, TextView sNom)
    : CFoncUtilRequete(RENOMME), m_pclRubrique(pclRubrique),
      m_pclFichier(pclFichier ? pclFichier : pclRubrique->pclGetFichier()), m_sNom(sNom)
{
    // An array item keeps its index when the new name gives none: with index 3, Price becomes
    // Price[3], while Price[2] is taken as written.
    if (pclRubrique->nGetIndiceTableau() > 0 && nGetIndiceEntreCrochets(sNom) == 0)
        m_sNom.AjouteFormat(u"[%d]", pclRubrique->nGetIndiceTableau());
}

CIssue CFRenommeRubriqueAnalyse::clApplique()
{
    if (!m_pclFichier)
        return CIssue::Refus(eTexte::RefusFichierAbsent, CTString());

    const CTString sFichier = m_pclFichier->sGetAliasOuNom();
    const bool bChangeDeFichier = !m_pclFichier->bMemeFichier(m_pclRubrique->pclGetFichier());
    // The label reads the old full name, so it is completed before anything changes.
    CompleteLibelle(m_pclRubrique->pszGetNomComplet(), sConcatenePoint(sFichier, m_sNom));

    // The alias may be that of another data file.
    ExecuteEtape(CFoncAjouteFichierSourceSiInexistant(m_pclFichier->sGetNom(), m_pclFichier->sGetAlias()));
    CFicSrc* pclFichier = clRequete().pclChercheFichierSource(sFichier);
    // The search goes by alias, so it may find a file that already uses this alias for other data.
    // If A stands for Orders, a column cannot move to Clients under A.
    if (!bMemeNom(pclFichier->sGetNom(), m_pclFichier->sGetNom()))
        return CIssue::Refus(eTexte::RefusNomFichierPris, sFichier);
    if (bChangeDeFichier)
        pclFichier->SetAutomatique(false);
    // Within the same file no twin is made, and the joins simply follow the new name.
    const TRef<CRubAnalyse> pclDesJointures =
        bChangeDeFichier ? pclDedoubleDansJointures(clRequete(), *m_pclRubrique) : nullptr;

    CRubAnalyse* pclExistante = clRequete().pclChercheRubriqueAnalyseNom(sFichier, m_sNom);
    // The target name may already belong to another column of the query. Everything then turns to
    // that one and the renamed column is dropped, so the query does not hold two columns of the
    // same file and name.
    if (pclExistante && pclExistante != m_pclRubrique)
    {
        RemplacePartout(clRequete(), m_pclRubrique, pclExistante);
        clRequete().SupprimeRubriqueAnalyseObjet(m_pclRubrique);
    }
    else if (clRequete().nGetIndiceRubriqueAnalyse(m_pclRubrique) >= 0)
        clRequete().ModifieRubriqueAnalyse(m_pclRubrique, sFichier, m_sNom);
    else
        m_pclRubrique->Definit(pclFichier, m_sNom);  // only a join or a reserve holds it

    // The twin is registered only now, when the moved column has given up the old file and name
    // that the twin bears.
    if (pclDesJointures)
        clRequete().pclEnregistreRubriqueAnalyse(pclDesJointures);
    // The former file may have lost its last column. This runs after the twin is registered, so
    // that a file still needed by a join is judged with that column in place.
    if (bChangeDeFichier)
        ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}
