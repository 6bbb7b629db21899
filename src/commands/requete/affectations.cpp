/*
 * Adds and removes the column assignments of a query that writes rows, as steps of the editor. An
 * addition that comes from a script first builds its assignment from three arguments, then passes
 * the same checks as one handed to the constructor: query type, column, file, duplicates. The
 * query changes only once all of them have passed. A removal takes the assignment out, then runs
 * nested steps for the column and the parameter that it may have been the last to use.
 */
#include "commands/requete/affectations.h"

#include "commands/arguments_pilotage.h"
#include "commands/requete/parametres.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"AjouteRubriqueModif", eTexte::EtapeAjouteAffectation, 28};
constexpr stFicheFonc SUPPRIME = {u"SupprimeRubriqueModif", eTexte::EtapeSupprimeAffectation, 32};

// The assignment that stands in the way of that one, if any: of another file, or on the same item.
const CInsertRubrique* pclEmpeche(const CRubAnalyse& clCible, const CRequete& clRequete)
{
    // With T.a and T.b assigned, adding T.b returns the second assignment and adding U.c returns
    // the first. The caller has to compare the files again to know which of the two cases it met.
    for (const CInsertRubrique* pclAutre : clRequete.tabGetInsertRubriques())
    {
        const CRubAnalyse* pclAutreCible = pclAutre->pclGetRubriqueAnalyse();
        if (!bMemeNom(pclAutreCible->pszGetNomFichier(false), clCible.pszGetNomFichier(false)) ||
            bMemeNom(pclAutreCible->sGetNom(), clCible.sGetNom()))
            return pclAutre;
    }
    return nullptr;
}

}  // namespace

CFoncAjouteInsert::CFoncAjouteInsert(CInsertRubrique* pclAffectation)
    : CFoncUtilRequete(AJOUTE), m_pclAffectation(pclAffectation)
{
}

CIssue CFoncAjouteInsert::clApplique()
{
    // The SQL of a SELECT would show no value: the step would change nothing that the user can see.
    const eTypeRequete eType = clRequete().eGetType();
    if (eType == eTypeRequete::Select || eType == eTypeRequete::Union)
        return CIssue::Refus(eTexte::RefusAffectationSansModification);
    CRubAnalyse* pclCible = m_pclAffectation->pclGetRubriqueAnalyse();
    if (!pclCible)
        return CIssue::Refus(eTexte::RefusAffectationSansColonne);
    // Before the first value, the query's file is the one its SQL names.
    const CFicSrc* pclTable = clRequete().pclGetFichierSource(0);
    // The column must name the table as the SQL does, by its alias when there is one. A query that
    // has no source file yet skips this test.
    if (pclTable && !bMemeNom(pclTable->sGetAliasOuNom(), pclCible->pszGetNomFichier(false)))
        return CIssue::Refus(eTexte::RefusAffectationAutreFichier, pclCible->pszGetNomComplet(),
                             pclTable->sGetAliasOuNom());
    if (const CInsertRubrique* pclAutre = pclEmpeche(*pclCible, clRequete()))
    {
        const CTString sAutreFichier = pclAutre->pclGetRubriqueAnalyse()->pszGetNomFichier(false);
        if (!bMemeNom(sAutreFichier, pclCible->pszGetNomFichier(false)))
            return CIssue::Refus(eTexte::RefusAffectationAutreFichier, pclCible->pszGetNomComplet(), sAutreFichier);
        return CIssue::Refus(eTexte::RefusAffectationExistante, pclCible->pszGetNomComplet());
    }

    // The assignment takes the objects that the attach calls return, not the ones it came with,
    // and does so before it enters the query's list.
    m_pclAffectation->SetRubrique(TRef(pclAttacheRubrique(pclCible)));
    m_pclAffectation->SetValeur(TRef(pclAttacheValeur(m_pclAffectation->pclGetValeur())));
    clRequete().AjouteInsertRubrique(m_pclAffectation);
    return CIssue::Faite();
}

// "File.Item", the kind of the value, its text.
CIssue CFoncAjouteInsert::clLitArguments(ICommandePilotage& clCommande)
{
    const std::optional<eGenreValeur> eGenre = eLitCode(clCommande, 1, eGenreValeur::Null);
    const bool bStockable =
        eGenre == eGenreValeur::Constante || eGenre == eGenreValeur::Parametre || eGenre == eGenreValeur::Null;
    const TRef<CRubAnalyse> pclCible = pclLitColonne(clCommande, 0, clRequete(), piAnalyse());
    // The count is checked before the other results are used, so a line with too few arguments is
    // refused for that and not for a bad kind or column.
    if (CIssue clNombre = clNombreArguments(clCommande, 3, 3); !clNombre.bReussie())
        return clNombre;
    // An empty eGenre equals none of the three kinds, so past this test it holds a value and can
    // be dereferenced.
    if (!bStockable)
        return CIssue::Refus(eTexte::RefusValeurAffectation, clCommande.entier(1));
    if (!pclCible)
        return CIssue::Refus(eTexte::RefusColonneInconnue, clCommande.texte(0));

    m_pclAffectation = clCree<CInsertRubrique>(pclCible, pclCreeValSel(clCommande.texte(2), *eGenre));
    return CIssue::Faite();
}

CFoncSupprimeInsert::CFoncSupprimeInsert(CInsertRubrique* pclAffectation)
    : CFoncUtilRequete(SUPPRIME), m_pclAffectation(pclAffectation)
{
}

CIssue CFoncSupprimeInsert::clApplique()
{
    if (clRequete().nGetIndiceInsertRubrique(m_pclAffectation) < 0)
        return CIssue::Refus(eTexte::RefusAffectationAbsente);

    clRequete().SupprimeInsertRubrique(m_pclAffectation);
    // The assignment has left the list by now, so it no longer counts as a use of its own column
    // or parameter.
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(m_pclAffectation->pclGetRubrique()));
    // A constant or a null pointer fails the cast and needs no more work. With false, the
    // parameter's name goes too, and its place with it.
    if (const auto* pclParametre = dynamic_cast<const CParam*>(m_pclAffectation->pclGetValeur()))
        ExecuteEtape(CFoncSupprimeParametreSiInutile(*pclParametre, false));
    return CIssue::Faite();
}
