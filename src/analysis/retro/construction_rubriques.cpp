/*
 * Turns the expressions of a parsed statement into items of the model query. pclRubrique sends a
 * node to the builder of its kind, and an aggregate comes back to it for its argument. Columns are
 * registered through pclRubriqueAnalyse, which needs the sources to be in the query already, and
 * parameters go through pclParametre. A null result refuses the expression, sometimes with no
 * finding of its own, so the caller has to see that one is given.
 */
#include "analysis/retro/construction.h"

#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_full_text.h"
#include "model/sql/litteraux.h"

#include <span>

namespace
{

void CollecteNoeuds(const stNoeudSQL& stNoeud, eNoeudSQL eGenre, CTTableauPtr<const stNoeudSQL>& tabNoeuds)
{
    if (stNoeud.eGenre == eGenre)
        tabNoeuds.push_back(&stNoeud);
    for (const stNoeudSQL& stOperande : stNoeud.tabOperandes)
        CollecteNoeuds(stOperande, eGenre, tabNoeuds);
}

// Gives the text that the calculated item will analyse. Extents count from the start of the
// statement: a constant at 26 in an expression at 20 is replaced at offset 6.
CTString sTexteCalcul(const stNoeudSQL& stNoeud)
{
    // A text between double quotes would become a name as soon as a result item had it.
    CTTableauPtr<const stNoeudSQL> tabConstantes;
    CollecteNoeuds(stNoeud, eNoeudSQL::Constante, tabConstantes);
    CTString sTexte = stNoeud.sTexte;
    // From the last to the first: a replacement may change the length, and would shift the offsets
    // of the constants after it.
    for (auto it = tabConstantes.rbegin(); it != tabConstantes.rend(); ++it)
        if (const stNoeudSQL& stConstante = **it; stConstante.sTexte.starts_with(u'"'))
            sTexte.replace(stConstante.stEtendue.nDebut - stNoeud.stEtendue.nDebut, stConstante.sTexte.size(),
                           sLitteralSQL(stConstante.sValeur));

    // A condition writes its item bare, and a logical expression would then mingle with the comparison.
    return stNoeud.eType == eQBTYPES::Booleen ? CTString(u'(' + sTexte + u')') : sTexte;
}

}  // namespace

TRef<CRubrique> CConstructionRequete::pclRubrique(const stNoeudSQL& stNoeud)
{
    if (stNoeud.eGenre == eNoeudSQL::Colonne)
        return pclRubriqueAnalyse(stNoeud);
    if (stNoeud.eGenre == eNoeudSQL::FullText)
        return pclFullText(stNoeud);
    return bEstAgregat(stNoeud.eGenre) ? pclAgregat(stNoeud) : pclCalcul(stNoeud);
}

TRef<CRubAnalyse> CConstructionRequete::pclRubriqueAnalyse(const stNoeudSQL& stNoeud)
{
    const stColonneSQL& stColonne = stNoeud.stColonne;
    if (!stColonne.sAlias.empty())
    {
        Signale(eActionRA::AliasDansCalcul, stNoeud.sTexte);
        return nullptr;
    }
    if (!bEstSelect() && stColonne.bQualifiee && !bMemeNom(stColonne.sFichier, m_sFichierReference))
        Signale(eActionRA::PlusieursFichiers, m_sFichierReference, stNoeud.sTexte);

    // A modification adds its target without its alias and as its single source, hence the lookup
    // by place rather than by qualifier.
    CFicSrc* pclFichier = bEstSelect() ? m_clRequete.pclChercheFichierSource(stColonne.sQualificatif)
                                       : m_clRequete.pclGetFichierSource(0);
    if (!pclFichier)
        return nullptr;
    // Most columns are no element of an array: their name is used as it was read.
    const CTString sIndice = stColonne.nIndice > 0 ? CWrapperSQLAnalyse::GetNomRubrique(stColonne) : CTString();
    // When there is an index this is a view on sIndice, which must live as long as it does.
    const TextView sNom = stColonne.nIndice > 0 ? TextView(sIndice) : TextView(stColonne.sRubrique);
    CRubAnalyse* pclEnregistree = m_clRequete.pclEnregistreRubriqueAnalyse(pclFichier, sNom);
    // For the model, two columns that differ by an accent are one.
    return TRef(pclEnregistree->sGetNom() == sNom ? pclEnregistree : nullptr);
}

TRef<CRubrique> CConstructionRequete::pclAgregat(const stNoeudSQL& stAgregat)
{
    const eAgregat eFonction = CWrapperSQLAnalyse::nGetAgregat(stAgregat.eGenre);
    if (stAgregat.tabOperandes.empty())
        return eFonction == eAgregat::Nombre ? pclCreeRubAgregatCount() : nullptr;
    // The model writes DISTINCT for a COUNT only; it changes nothing to a minimum or a maximum.
    if (stAgregat.bDistinct && (eFonction == eAgregat::Somme || eFonction == eAgregat::Moyenne))
        return nullptr;

    const TRef<CRubrique> pclArgument = pclRubrique(stAgregat.tabOperandes.front());
    if (!pclArgument)
        return nullptr;
    // Only MIN and MAX lose a DISTINCT here, as sums and averages were refused above: over 5, 5
    // and 7, SUM(DISTINCT) is 12 but SUM is 17.
    return clCree<CRubAgregat>(pclArgument, eFonction, stAgregat.bDistinct && eFonction == eAgregat::Nombre);
}

TRef<CRubrique> CConstructionRequete::pclCalcul(const stNoeudSQL& stNoeud)
{
    CTTableauPtr<const stNoeudSQL> tabColonnes;
    CollecteNoeuds(stNoeud, eNoeudSQL::Colonne, tabColonnes);
    // This also registers the columns, and gives up at the first one that is external or cannot be
    // held.
    for (const stNoeudSQL* pstColonne : tabColonnes)
        if (pstColonne->stColonne.bExterne || !pclRubriqueAnalyse(*pstColonne))
            return nullptr;

    // A count that moves during the analysis means that the text brought in a source that the
    // statement did not give, and the calculation is refused.
    const int nNbFichiers = m_clRequete.nGetNbFichiersSource();
    const TRef<CRubCalculeEx> pclCalculee = clCree<CRubCalculeEx>(TextView(), sTexteCalcul(stNoeud));
    pclCalculee->Analyse(&m_iAnalyse, &m_clRequete);
    if (!pclCalculee->bEstAnalysee() || m_clRequete.nGetNbFichiersSource() != nNbFichiers)
        return nullptr;

    m_clRequete.EnregistreRubriquesAnalyse(pclCalculee);
    // The loop runs over a copy, as the replacement changes the item's own list. The query's
    // parameters take the place of those that the analysis made, after the checks of pclParametre.
    for (const TRef<CParam>& pclNouveau : TListe<CParam>(pclCalculee->tabGetParametres()))
        pclCalculee->bRemplaceParametre(pclNouveau, pclParametre(pclNouveau->sGetNom()));
    return pclCalculee;
}

// The searched items stay those of the text: all the items of the index would find more rows.
TRef<CRubrique> CConstructionRequete::pclFullText(const stNoeudSQL& stRecherche)
{
    // The last operand is the searched text, those before it are the columns. There must be at
    // least one operand, or the size would wrap around.
    const auto tabColonnes = std::span(stRecherche.tabOperandes).first(stRecherche.tabOperandes.size() - 1);
    const TRef<CValSel> pclCherchee = pclValeur(stRecherche.tabOperandes.back());
    const auto bEstColonne = [](const stNoeudSQL& stArgument) { return stArgument.eGenre == eNoeudSQL::Colonne; };
    if (!pclCherchee || !std::all_of(tabColonnes.begin(), tabColonnes.end(), bEstColonne))
    {
        Signale(eActionRA::ErreurSyntaxe);
        return nullptr;
    }

    TListe<CRubrique> tabRubriques;
    CFicSrc* pclFichier = nullptr;
    for (const stNoeudSQL& stColonne : tabColonnes)
    {
        const TRef<CRubAnalyse> pclColonne = pclRubriqueAnalyse(stColonne);
        if (!pclColonne)
            return nullptr;
        pclFichier = pclColonne->pclGetFichier();
        tabRubriques.push_back(pclColonne);
    }
    if (stRecherche.sValeur.empty())
    {
        Signale(eActionRA::IndexFullTextInconnu);
        return nullptr;
    }

    CRubAnalyse* pclIndex = m_clRequete.pclEnregistreRubriqueAnalyse(pclFichier, stRecherche.sValeur);
    return pclCreeRubFullText(pclIndex, std::move(tabRubriques), pclCherchee, stRecherche.bTous);
}

// By the alias that was typed, which the result item may have lost.
CRubAlias* CConstructionRequete::pclResultatNomme(TextView sAlias) const
{
    // Both lists run in parallel, a result that could not be built leaving a null in its place.
    // Null thus means either an unknown alias or a refused result.
    for (std::size_t i = 0; i < m_tabResultats.size(); ++i)
        if (m_pstInstruction->tabResultats[i].sAlias == sAlias)
            return m_tabResultats[i];
    return nullptr;
}

// Declares the parameter even after a finding, so that the caller has one to work on:
// AjouteTriParametre uses it at once. A name serves either sorts or conditions: p in the WHERE,
// then in the ORDER BY, gives ParametreMalDefini.
CParam* CConstructionRequete::pclParametre(TextView sNom, eRoleParametre eRole)
{
    const bool bTri = eRole == eRoleParametre::Tri;
    if (!bNomValide(sNom))
        Signale(eActionRA::NomParametreInvalide, sNom);
    else if (bNomDonne(sNom))
        Signale(eActionRA::ParametreAmbigu, sNom);
    else if ((bTri ? m_clParametresConditions : m_clParametresTris).contains(sNom))
        Signale(eActionRA::ParametreMalDefini, sNom);
    else
        (bTri ? m_clParametresTris : m_clParametresConditions).emplace(sNom);
    return m_clRequete.pclDeclareParametre(sNom);
}
