/*
 * Changes the list of source files of a query: adds a file, removes one along with its joins,
 * drops those that nothing uses, and follows the renaming of one. A requested removal goes from
 * the outside in: join conditions, join tree, unused columns and remembered links, and last the
 * file itself, because the earlier steps still need it to recognise what refers to it. Both
 * removals end in RetireFichier, but the one for unused files leaves the join tree alone.
 */
#include "commands/requete/fichiers.h"

#include "commands/conditions/jointures.h"
#include "commands/references.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"AjouteFichierSource", eTexte::EtapeAjouteFichier, 28};
constexpr stFicheFonc SUPPRIME = {u"SupprimeFichierSource", eTexte::EtapeSupprimeFichier, 32};
constexpr stFicheFonc SUPPRIME_INUTILES = {u"FSupprimeRubriqueAnalyseSiInutile", eTexte::EtapeSupprimeFichier, 44};
constexpr stFicheFonc RENOMME = {u"RenommeFichierAnalyse", eTexte::EtapeRenommage, 36};

// Only a leaf of the join tree qualifies. A join further up uses the file as well, through its
// operands, but must not be replaced as a whole.
bool bEstLeFichier(CNoeudJointureBase& clNoeud, const CFicSrc* pclFichier)
{
    return !clNoeud.pclGetOperation() && clNoeud.bUtiliseFichier(pclFichier);
}

// The join that has the file as an operand gives way to its other operand.
void RetireDeArbre(CListeJointure& clJointures, const CFicSrc* pclFichier)
{
    for (CNoeudJointureOperation* pclNoeud : clJointures.tabOperations())
    {
        const bool bAGauche = bEstLeFichier(*pclNoeud->pclGetGauche(), pclFichier);
        if (!bAGauche && !bEstLeFichier(*pclNoeud->pclGetDroite(), pclFichier))
            continue;

        // Take (A join B) join C. Removing A puts B in the place of the inner join, which leaves B
        // join C.
        const TRef<CNoeudJointureBase> pclAutre = TRef(bAGauche ? pclNoeud->pclGetDroite() : pclNoeud->pclGetGauche());
        // A join without a parent is the root. Removing C from (A join B) join C makes the inner
        // join the root; removing B from A join B leaves the leaf A, whose operation is null, so
        // the tree ends up without a root.
        if (CNoeudJointureOperation* pclParent = clJointures.pclParent(pclNoeud))
            pclParent->RemplaceFils(pclNoeud, pclAutre);
        else
            clJointures.SetRacine(TRef(pclAutre->pclGetOperation()));
        // The tree has just changed under the list being walked, so the walk stops at the first
        // hit.
        return;
    }
}

// They name the file, and would bring it back when the query is next read.
void OublieLiensSupprimes(CListeJointure& clJointures, const CFicSrc* pclFichier)
{
    // Going backwards, a removal shifts only entries that were already visited. An empty list
    // starts at -1 and skips the loop.
    for (int i = std::ssize(clJointures.tabGetLiensSupprimes()) - 1; i >= 0; --i)
    {
        if (clJointures.pclGetLienSupprime(i)->bUtiliseFichier(pclFichier))
            clJointures.bSupprimeLienSupprime(i);
    }
}

// With what still names it and serves nothing, and would bring it back when the query is read again.
void RetireFichier(CRequete& clRequete, CFicSrc* pclFichier)
{
    // Columns of the file that are still in use stay in the query; only the unused ones go.
    const auto bOrpheline = [&](const CRubAnalyse& clRubrique) {
        return pclFichier->bMemeFichier(clRubrique.pclGetFichier()) && !clRequete.bRubriqueAnalyseUtilisee(&clRubrique);
    };
    for (const CRubAnalyse* pclRubrique : tabSelectionne(clRequete.tabGetRubriquesAnalyse(), bOrpheline))
        clRequete.SupprimeRubriqueAnalyseObjet(pclRubrique);

    OublieLiensSupprimes(clRequete.clGetJointures(), pclFichier);
    clRequete.SupprimeFichierSource(pclFichier);
}

}  // namespace

CFoncAjouteFichierSourceSiInexistant::CFoncAjouteFichierSourceSiInexistant(TextView sNom, TextView sAlias)
    : CFoncUtilRequete(AJOUTE), m_pclFichier(pclCreeFicSrc(sNom, sAlias))
{
    CompleteLibelle(m_pclFichier->sGetAliasOuNom());
}

CIssue CFoncAjouteFichierSourceSiInexistant::clApplique()
{
    if (clRequete().bExisteFichierSource(m_pclFichier->sGetAliasOuNom()))
    {
        // A file that is there already is no refusal: the step succeeds and reports that it had no
        // effect.
        SignaleSansEffet();
        return CIssue::Faite();
    }

    clRequete().AjouteFichierSource(m_pclFichier);
    return CIssue::Faite();
}

CFoncSupprimeFichierSource::CFoncSupprimeFichierSource(CFicSrc* pclFichier)
    : CFoncUtilRequete(SUPPRIME), m_pclFichier(pclFichier)
{
}

CIssue CFoncSupprimeFichierSource::clApplique()
{
    // A null file is refused too, with an empty name in the message.
    if (!m_pclFichier || !clRequete().bExisteFichierSource(m_pclFichier->sGetAliasOuNom()))
        return CIssue::Refus(eTexte::RefusFichierAbsent, m_pclFichier ? m_pclFichier->sGetAliasOuNom() : CTString());
    CompleteLibelle(m_pclFichier->sGetAliasOuNom());

    CListeJointure& clJointures = clRequete().clGetJointures();
    const auto bSurLeFichier = [&](const CCondJointure& clCondition)
    { return clCondition.bUtiliseFichier(m_pclFichier); };
    // Every join is visited, not just the one that has the file as operand: in (A join B) join C,
    // the outer join may compare a column of A with one of C.
    for (CNoeudJointureOperation* pclNoeud : clJointures.tabOperations())
    {
        for (CCondJointure* pclCondition : tabSelectionne(pclNoeud->tabGetCondJointures(), bSurLeFichier))
            ExecuteEtape(CFSupprimeConditionJointure(pclCondition, pclNoeud));
    }

    // The tree is cut only now, since the steps above name the join that holds each condition.
    RetireDeArbre(clJointures, m_pclFichier);
    RetireFichier(clRequete(), m_pclFichier);
    return CIssue::Faite();
}

CFSupprimeFichierSourceSiInutile::CFSupprimeFichierSourceSiInutile() : CFoncUtilRequete(SUPPRIME_INUTILES) {}

CIssue CFSupprimeFichierSourceSiInutile::clApplique()
{
    // The parts of a union are no files that its items read. The table that a modification query writes or deletes
    // from is its statement, even while nothing else names it: a DELETE without conditions empties it.
    if (clRequete().eGetType() == eTypeRequete::Union || !clRequete().bEstGraphique())
        return CIssue::Faite();
    // Null for a query that modifies nothing. No file has that address, so each one is then a
    // candidate for removal.
    const CFicSrc* pclCible = bEstModification(clRequete().eGetType()) ? clRequete().pclGetFichierSource(0) : nullptr;

    const auto bInutile = [&](const CFicSrc& clFichier)
    { return &clFichier != pclCible && !clRequete().bFichierSourceUtilise(&clFichier, true); };
    CTStringArray tabNoms;
    for (CFicSrc* pclFichier : tabSelectionne(clRequete().tabGetFichiersSource(), bInutile))
    {
        // The names are gathered for the step's label: two removed files A and B give "A, B", and
        // none gives an empty text.
        tabNoms.push_back(pclFichier->sGetAliasOuNom());
        RetireFichier(clRequete(), pclFichier);
    }
    CompleteLibelle(tabNoms.sJoint(u", "));
    return CIssue::Faite();
}

CFoncRenommeFichierAnalyse::CFoncRenommeFichierAnalyse(CFicSrc* pclFichier, TextView sNouveauNom)
    : CFoncUtilRequete(RENOMME), m_pclFichier(pclFichier), m_sNouveauNom(sNouveauNom)
{
}

CIssue CFoncRenommeFichierAnalyse::clApplique()
{
    if (!m_pclFichier)
        return CIssue::Refus(eTexte::RefusFichierAbsent, CTString());

    // Two files cannot go by one name.
    const CFicSrc* pclHomonyme = clRequete().pclChercheFichierSource(m_sNouveauNom);
    // Only a file without an alias goes by its own name, so one with an alias may take a name
    // already in use. Finding the renamed file itself is no clash.
    if (m_pclFichier->sGetAlias().empty() && pclHomonyme && !pclHomonyme->bMemeFichier(m_pclFichier))
        return CIssue::Refus(eTexte::RefusNomFichierPris, m_sNouveauNom);

    // The label needs the old name, so it is completed before the file takes the new one.
    CompleteLibelle(m_pclFichier->sGetNom(), m_sNouveauNom);
    clRequete().SetNomFichierSource(m_pclFichier, m_sNouveauNom);
    // This must follow the renaming, so that the hash is rebuilt from the new name.
    clRequete().ReconstruitHashRubriquesAnalyse();
    return CIssue::Faite();
}
