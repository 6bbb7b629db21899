// The result items, sorts, groups and assignments of a query, and what uses what.

#include "contract/composants_sql.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "model/requete.h"
#include "textes/modele_libelles.h"

namespace
{
template <class T>
bool bUneContient(const TListe<T>& tabRubriques, const CRubrique* pclCherchee)
{
    // The predicate takes the base type, which lets one template serve the lists of results,
    // groups and sorts. An item nested inside another is found as well, since each is asked what
    // it contains.
    return tabRubriques.pclChercheSi([&](const CRubrique* pclRubrique)
                                     { return pclRubrique->bContientRubrique(pclCherchee); });
}

template <class T>
bool bUneLit(const TListe<T>& tabRubriques, TextView sAliasOuNom)
{
    return tabRubriques.pclChercheSi([&](const CRubrique* pclRubrique)
                                     { return pclRubrique->bUtiliseFichierNom(sAliasOuNom); });
}

bool bUneConditionUtilise(const CRequete& clRequete, const CRubrique* pclRubrique)
{
    // The search gives an index, so a match in the first condition is 0 and the test has to be >=
    // 0.
    return clRequete.tabToutesFeuilles().nChercheSi([&](const CCondSel* pclFeuille)
                                                    { return pclFeuille->bUtiliseRubrique(pclRubrique); }) >= 0;
}

// A count depends on every file, whatever item it is put on.
bool bConditionLit(const CCondSel& clCondition, TextView sAliasOuNom)
{
    const auto* pclGroupe = dynamic_cast<const CCondSelGroupe*>(&clCondition);
    // With a count in a HAVING condition, the answer is true for whatever file is asked about, so
    // no file of that query can be reported as unused.
    return clCondition.bUtiliseFichierNom(sAliasOuNom) || (pclGroupe && pclGroupe->eGetAgregat() == eAgregat::Nombre);
}

// Looks at results, groups, conditions and the targets of assignments. Sorts and joins are not
// looked at: joins are left to the caller, bFichierSourceUtilise, which takes them into account on
// request.
bool bEstLu(const CRequete& clRequete, TextView sAliasOuNom)
{
    // An assignment may have no target item yet. Its value is not examined.
    const auto bAffecte = [&](const CInsertRubrique* pclAffectation)
    { return pclAffectation->pclGetRubrique() && pclAffectation->pclGetRubrique()->bUtiliseFichierNom(sAliasOuNom); };

    return bUneLit(clRequete.tabGetRubriquesResultat(), sAliasOuNom) ||
           bUneLit(clRequete.tabGetRubriquesGroupe(), sAliasOuNom) ||
           clRequete.tabToutesFeuilles().nChercheSi([&](const CCondSel* pclFeuille)
                                                    { return bConditionLit(*pclFeuille, sAliasOuNom); }) >= 0 ||
           clRequete.tabGetInsertRubriques().pclChercheSi(bAffecte);
}

// From the last file to the first.
template <class Predicat>
stListeFichiers ListeNomsFichiers(const TListe<CFicSrc>& tabFichiers, Predicat bRetenu)
{
    CTStringArray tabNoms;
    for (auto it = tabFichiers.rbegin(); it != tabFichiers.rend(); ++it)
    {
        if (bRetenu(it->get()))
            tabNoms.push_back((*it)->sGetAliasOuNom());
    }

    const int nNombre = std::ssize(tabNoms);
    // No name gives an empty text and a single name stands alone; the linking word is needed from
    // two names on.
    if (nNombre < 2)
        return {nNombre, tabNoms.sJoint({})};

    const CTString sDernier = tabNoms.back();
    tabNoms.pop_back();
    // For files A, B, C, all retained, the names are C, B, A and the text is "C, B", the linking
    // word, a space and "A". Nothing is added before the word, so the space there has to come from
    // its own text.
    return {nNombre, tabNoms.sJoint(u", ") + sChargeChaine(eTexte::MotEtEnumeration) + u' ' + sDernier};
}
}  // namespace

int CRequete::nChercheRubriqueResultat(TextView sNom) const
{
    return nGetIndiceRubriqueResultat(pclChercheRubriqueResultat(sNom));
}

CRubAlias* CRequete::pclChercheRubriqueResultat(TextView sNom) const
{
    // The search goes through the name table and not through the list. Whatever changes a result's
    // name or removes a result must therefore bring the table up to date.
    return m_stModele.clNomsResultats.pclCherche(sNom);
}

CRubAlias* CRequete::pclChercheResultatRubriqueAnalyse(TextView sFichier, TextView sRubrique) const
{
    return tabGetRubriquesResultat().pclChercheSi(
        [&](const CRubAlias* pclResultat)
        {
            // A result whose item is not directly an item of the analysis, such as a computed one,
            // is passed over. The file and the item name must both match, because two files may
            // have an item of the same name.
            const auto* pclAnalyse = dynamic_cast<const CRubAnalyse*>(pclResultat->pclGetRubrique());
            return pclAnalyse && bMemeNom(pclAnalyse->pszGetNomFichier(false), sFichier) &&
                   bMemeNom(pclAnalyse->sGetNom(), sRubrique);
        });
}

std::optional<CTString> CRequete::sChercheAliasRubriqueAnalyse(TextView sFichier, TextView sRubrique) const
{
    const CRubAlias* pclResultat = pclChercheResultatRubriqueAnalyse(sFichier, sRubrique);
    // No value means that there is no such result, which the caller can tell apart from a result
    // whose name is empty.
    return pclResultat ? std::optional(pclResultat->sGetNom()) : std::nullopt;
}

int CRequete::nChercheRubriqueResultatParametre(const CParam* pclParametre) const
{
    return tabGetRubriquesResultat().nChercheSi(
        [&](const CRubAlias* pclResultat)
        {
            // Asks the result for all its parameters, so that one buried in an expression is found
            // too. The index is that of the first result that has it.
            CTTableauPtr<CParam> tabParametres;
            pclResultat->CollecteParametres(tabParametres);
            return tabParametres.contains(pclParametre);
        });
}

bool CRequete::bAjouteRubriqueResultat(TRef<CRubAlias> pclRubrique, int nIndice)
{
    // Room is made once, at the first item, to spare the reallocations of the first additions.
    if (m_stModele.tabResultats.empty())
        m_stModele.tabResultats.reserve(nPremiersElements);
    m_stModele.tabResultats.nInsere(pclRubrique, nIndice);
    // The result concerns the name table. The item has been put in the list by then, whatever is
    // returned.
    return m_stModele.clNomsResultats.bAjoute(pclRubrique->sGetNom(), pclRubrique);
}

// Of several items with one name, the first is the one that is found.
void CRequete::ReconstruitNomsResultats()
{
    // The order of the list decides which of several homonyms is found, so the table is filled
    // again from the first item to the last.
    m_stModele.clNomsResultats.Vide();
    for (CRubAlias* pclResultat : tabGetRubriquesResultat())
        m_stModele.clNomsResultats.bAjoute(pclResultat->sGetNom(), pclResultat);
}

void CRequete::SupprimeRubriqueResultat(const CRubrique* pclRubrique)
{
    SupprimeRubriqueResultatIndice(nGetIndiceRubriqueResultat(pclRubrique));
}

void CRequete::SupprimeRubriqueResultatIndice(int nIndice)
{
    // The whole table is rebuilt rather than one name taken out: another item with the same name
    // may now be the one to find.
    if (m_stModele.tabResultats.bSupprime(nIndice))
        ReconstruitNomsResultats();
}

void CRequete::RenommeRubriqueResultat(CRubAlias* pclRubrique, TextView sNom)
{
    pclRubrique->SetNom(sNom);
    // The table still has the item under its old name at this point.
    ReconstruitNomsResultats();
}

bool CRequete::bDeplaceRubriqueResultat(TextView sNom, int nIndice)
{
    return m_stModele.tabResultats.bDeplace(nChercheRubriqueResultat(sNom), nIndice);
}

CTString CRequete::RendNomResultatUnique(TextView sNom, TextView sFichier, bool bSansSuffixe) const
{
    // Each existing name is taken in two forms, as it is and without dots or blanks, so that a new
    // name cannot clash with either.
    CEnsembleNoms clPris;
    for (const CRubAlias* pclResultat : tabGetRubriquesResultat())
    {
        clPris.insert(pclResultat->sGetNom());
        clPris.insert(sSansPointsNiBlancs(pclResultat->sGetNom()));
    }
    // A free name is returned untouched, without the file suffix.
    if (!clPris.contains(sNom))
        return sNom;

    const CTString sRacine = CTString(sNom) + (bSansSuffixe ? CTString() : sSuffixeFichier(sFichier));
    CTString sCandidat = sRacine;
    // The root is tried first without a number. With bSansSuffixe, if Nom and Nom1 are taken, the
    // answer is Nom2. The loop ends because the set of taken names is finite.
    for (int nNumero = 1; clPris.contains(sCandidat); ++nNumero)
        sCandidat = sRacine + os::toText(nNumero);
    return sCandidat;
}

int CRequete::nChercheRubriqueTri(TextView sNom) const
{
    // A sort bears on a result or on a parameter item. The results are searched first, so a result
    // wins over a parameter of the same name.
    const CRubrique* pclTriee = pclChercheRubriqueResultat(sNom);
    if (!pclTriee)
        pclTriee = pclChercheRubParametre(sNom);
    // The sorts are compared by object and not by name. Without an item there is no sort to look
    // for, and the answer is -1.
    return pclTriee ? tabGetRubriquesTri().nChercheSi([&](const CRubTri* pclTri)
                                                      { return pclTri->pclGetRubrique() == pclTriee; })
                    : -1;
}

bool CRequete::bDeplaceRubriqueTri(TextView sNom, int nIndice)
{
    return m_stModele.tabTris.bDeplace(nChercheRubriqueTri(sNom), nIndice);
}

CRubGroupe* CRequete::pclChercheRubriqueGroupe(TextView sNom) const
{
    return tabGetRubriquesGroupe().pclChercheSi(
        [&](const CRubGroupe* pclGroupe)
        {
            const CRubrique* pclGroupee = pclGroupe->pclGetRubrique();
            // Groups without an item, or on an item of another kind, cannot be found by name.
            const bool bNommee = pclGroupee && (pclGroupee->nGetType() == eGenreRubrique::Resultat ||
                                                pclGroupee->nGetType() == eGenreRubrique::Analyse);
            return bNommee && pclGroupee->GetNomAffiche() == sNom;
        });
}

CRubGroupe* CRequete::pclAjouteRubriqueGroupe(TRef<CRubGroupe> pclGroupe, int nIndice)
{
    m_stModele.tabGroupes.nInsere(pclGroupe, nIndice);
    return pclGroupe;
}

void CRequete::AjouteInsertRubrique(TRef<CInsertRubrique> pclAffectation, int nIndice)
{
    m_stModele.tabAffectations.nInsere(pclAffectation, nIndice);
}

void CRequete::SupprimeInsertRubrique(const CInsertRubrique* pclAffectation)
{
    m_stModele.tabAffectations.bSupprime(nGetIndiceInsertRubrique(pclAffectation));
}

// Tells whether something in the query refers to this item. Being registered among the analysis
// items is not a use, and a sort does not count either, but assignments and join conditions do.
bool CRequete::bRubriqueAnalyseUtilisee(const CRubrique* pclRubrique) const
{
    const auto bAffecte = [&](const CInsertRubrique* pclAffectation)
    { return pclAffectation->pclGetRubrique() == pclRubrique; };
    return bUneContient(tabGetRubriquesResultat(), pclRubrique) || bUneContient(tabGetRubriquesGroupe(), pclRubrique) ||
           bUneConditionUtilise(*this, pclRubrique) || tabGetInsertRubriques().pclChercheSi(bAffecte) ||
           clGetJointures().bUtiliseRubriqueAnalyseCond(pclRubrique);
}

// A wider question in one way and a narrower one in another: being registered is enough and sorts
// count, but assignments and joins are not looked at. The two methods are not interchangeable.
bool CRequete::bUtiliseRubrique(const CRubrique* pclRubrique) const
{
    return nGetIndiceRubriqueAnalyse(pclRubrique) >= 0 || bUneContient(tabGetRubriquesResultat(), pclRubrique) ||
           bUneContient(tabGetRubriquesGroupe(), pclRubrique) || bUneContient(tabGetRubriquesTri(), pclRubrique) ||
           bUneConditionUtilise(*this, pclRubrique);
}

// Here the item itself has to be in one of the four lists. One that is merely nested in a result's
// expression is not found.
bool CRequete::bPossedeRubrique(const CRubrique* pclRubrique) const
{
    return nGetIndiceRubriqueAnalyse(pclRubrique) >= 0 || nGetIndiceRubriqueResultat(pclRubrique) >= 0 ||
           nGetIndiceRubriqueGroupe(pclRubrique) >= 0 || nGetIndiceRubriqueTri(pclRubrique) >= 0;
}

bool CRequete::bFichierSourceUtilise(const CFicSrc* pclFichier, bool bJointures) const
{
    // An automatic file is not counted as used for being read. It can still be used through a
    // join, when bJointures is set.
    return (!pclFichier->bEstAutomatique() && bEstLu(*this, pclFichier->sGetAliasOuNom())) ||
           (bJointures && clGetJointures().bUtiliseFichier(pclFichier));
}

CTTableauPtr<CRubrique> CRequete::CollecteRubriquesType(eGenreRubrique eGenre) const
{
    CTTableauPtr<CRubrique> tabRubriques;
    for (CRubAlias* pclResultat : tabGetRubriquesResultat())
        pclResultat->CollecteRubriquesType(tabRubriques, eGenre);
    for (const CCondSel* pclFeuille : tabToutesFeuilles())
        pclFeuille->CollecteRubriquesType(tabRubriques, eGenre);

    std::unordered_set<const CRubrique*> clVues;
    // An item reached through several results or conditions is kept at its first place: a, b, a
    // becomes a, b.
    std::erase_if(tabRubriques, [&](const CRubrique* pclRubrique) { return !clVues.insert(pclRubrique).second; });
    return tabRubriques;
}

stListeFichiers CRequete::stListeFichiersInutilises() const
{
    // The joins are left out on purpose of the test, so a file that serves in a join and is read
    // nowhere else is listed as unused.
    return ListeNomsFichiers(tabGetFichiersSource(), [&](const CFicSrc* pclFichier)
                             { return !pclFichier->bEstAutomatique() && !bFichierSourceUtilise(pclFichier, false); });
}

stListeFichiers CRequete::stListeFichiersNonRelies() const
{
    return ListeNomsFichiers(tabGetFichiersSource(), [&](const CFicSrc* pclFichier)
                             { return !clGetJointures().bUtiliseFichier(pclFichier, true); });
}

stContexteExpression CRequete::CollecteContexteExpression(IGlobalAnalyse* piAutresFichiers) const
{
    stContexteExpression stContexte;
    for (const CRubAlias* pclResultat : tabGetRubriquesResultat())
    {
        // Computed results are left out: a column is described by its file and its item, which
        // they do not have.
        if (const auto* pclAnalyse = dynamic_cast<const CRubAnalyse*>(pclResultat->pclGetRubrique()))
            stContexte.tabColonnes.push_back(
                {pclResultat->sGetNom(), pclAnalyse->pszGetNomFichier(false), pclAnalyse->sGetNom()});
    }
    for (const CFicSrc* pclFichier : tabGetFichiersSource())
        stContexte.tabTables.push_back({pclFichier->sGetNom(), pclFichier->sGetAlias()});

    // Without an analysis the condition fails at once and the context is limited to the query's
    // own files.
    for (int nFichier = 0; piAutresFichiers && nFichier < piAutresFichiers->nGetNbFichier(); ++nFichier)
    {
        const TRef<IFichierGenerique> piFichier = piAutresFichiers->piGetFichier(nFichier);
        // The analysis may also list this very query, which must not be offered as a table to
        // itself.
        const bool bSoiMeme = piFichier && piFichier->bEstRequete() && bMemeNom(piFichier->pszGetNom(), GetNom());
        // The source files were entered above with their alias, so they are skipped here to avoid
        // a second entry under the bare name.
        if (piFichier && piFichier->bEstUtilisable() && !bSoiMeme && !bExisteFichierSource(piFichier->pszGetNom()))
            stContexte.tabTables.push_back({CTString(piFichier->pszGetNom())});
    }
    return stContexte;
}
