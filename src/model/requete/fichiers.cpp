// The source files of a query and the analysis items read through them.

#include "model/requete.h"

namespace
{
// Keeps the files of a query and the analysis items read through them, along with what follows
// from both: the files added and removed since the last check, and an index from full name to
// item. A file is known by its alias, or by its name when it has none, and nChercheDans gives a
// negative index when no file matches. Items are registered through the index first, then tied to
// the query's own file object by RattacheFichierSource. Whatever changes a file's name or an
// item's name must rebuild the index, or searches go on using the old names.
int nChercheDans(const TListe<CFicSrc>& tabFichiers, TextView sAliasOuNom)
{
    return tabFichiers.nChercheSi([&](const CFicSrc* pclFichier)
                                  { return bMemeNom(pclFichier->sGetAliasOuNom(), sAliasOuNom); });
}

// A file that comes back, or leaves again, between two checks leaves no trace in either list.
void NoteMouvement(CFicSrc* pclFichier, TListe<CFicSrc>& tabMouvements, TListe<CFicSrc>& tabMouvementsInverses)
{
    // Removing A and then adding it again takes A out of the removed list and leaves the added
    // list alone; only a movement that cancels nothing is noted.
    if (!tabMouvementsInverses.bSupprime(nChercheDans(tabMouvementsInverses, pclFichier->sGetAliasOuNom())))
        tabMouvements.push_back(TRef(pclFichier));
}
}  // namespace

int CRequete::nChercheFichierSource(TextView sAliasOuNom) const
{
    return nChercheDans(tabGetFichiersSource(), sAliasOuNom);
}

CFicSrc* CRequete::pclChercheFichierSource(TextView sAliasOuNom) const
{
    return pclGetFichierSource(nChercheFichierSource(sAliasOuNom));
}

// A criterion that is not given is not tested, so with neither given every file matches.
CFicSrc* CRequete::pclChercheFichierSourceNomEtAlias(std::optional<TextView> sNom, std::optional<TextView> sAlias) const
{
    return tabGetFichiersSource().pclChercheSi(
        [&](const CFicSrc* pclFichier)
        {
            return (!sNom || bMemeNom(pclFichier->sGetNom(), *sNom)) &&
                   (!sAlias || bMemeNom(pclFichier->sGetAlias(), *sAlias));
        });
}

// One aliased use of the file is enough, even if the query also holds it without an alias.
bool CRequete::bFichierAAlias(TextView sNom) const
{
    return tabGetFichiersSource().pclChercheSi(
        [&](const CFicSrc* pclFichier) { return pclFichier->sGetNom() == sNom && !pclFichier->sGetAlias().empty(); });
}

CTString CRequete::pszGetNomFicSrc(int nIndice, bool bAlias) const
{
    const CFicSrc* pclFichier = pclGetFichierSource(nIndice);
    return pclFichier ? pclFichier->pszGetNom(bAlias) : CTString();
}

CTString CRequete::pszGetNomFichierSource(TextView sAliasOuNom) const
{
    return pszGetNomFicSrc(nChercheFichierSource(sAliasOuNom), false);
}

CFicSrc* CRequete::pclAjouteFichierSource(TextView sNom, TextView sAlias, bool bAutomatique)
{
    const TextView sAliasOuNom = sAlias.empty() ? sNom : sAlias;
    // The alias-or-name alone decides: a file already present under it is returned, whatever its
    // own name is.
    if (CFicSrc* pclPresent = pclChercheFichierSource(sAliasOuNom))
        return pclPresent;

    // An alias that is given to another file does not bring the former one back.
    const TListe<CFicSrc>& tabSupprimes = tabGetFichiersSupprimes();
    // A removed file comes back as the same object, so items that still read through it are again
    // on a file of the query.
    TRef<CFicSrc> pclFichier = TRef(tabSupprimes.pclGet(nChercheDans(tabSupprimes, sAliasOuNom)));
    if (!pclFichier || !bMemeNom(pclFichier->sGetNom(), sNom))
        pclFichier = pclCreeFicSrc(sNom, sAlias, bAutomatique);
    AjouteFichierSource(pclFichier);
    return pclFichier;
}

// Does nothing if the alias-or-name is taken, which keeps it unique in the list. The addition is
// noted for the next check.
void CRequete::AjouteFichierSource(TRef<CFicSrc> pclFichier, int nIndice)
{
    if (bExisteFichierSource(pclFichier->sGetAliasOuNom()))
        return;
    if (m_stModele.tabFichiers.empty())
        m_stModele.tabFichiers.reserve(nPremiersElements);
    m_stModele.tabFichiers.nInsere(pclFichier, nIndice);
    NoteMouvement(pclFichier, m_stModele.tabFichiersAjoutes, m_stModele.tabFichiersSupprimes);
}

// Unlike AjouteFichierSource, appends without looking for a duplicate and without noting a
// movement, so the caller answers for the names being distinct.
CFicSrc* CRequete::pclAjouteFichierLu(TextView sNom, TextView sAlias)
{
    if (m_stModele.tabFichiers.empty())
        m_stModele.tabFichiers.reserve(nPremiersElements);
    return m_stModele.tabFichiers.emplace_back(pclCreeFicSrc(sNom, sAlias, false)).get();
}

void CRequete::SupprimeFichierSource(CFicSrc* pclFichier)
{
    // The search is by alias-or-name, so the given object may be a mere double; the one removed is
    // the query's own.
    const int nIndice = nChercheFichierSource(pclFichier->sGetAliasOuNom());
    if (nIndice < 0)
        return;
    // Noted before the removal, as the list may hold the last reference to the file, whose name is
    // still needed here.
    NoteMouvement(pclGetFichierSource(nIndice), m_stModele.tabFichiersSupprimes, m_stModele.tabFichiersAjoutes);
    m_stModele.tabFichiers.Supprime(nIndice);
}

// The movements are forgotten too, so none of these files can be brought back by
// pclAjouteFichierSource.
void CRequete::SupprimeTousFichiersSource()
{
    m_stModele.tabFichiers.clear();
    VideFichiersAjoutesSupprimes();
}

void CRequete::VideFichiersAjoutesSupprimes()
{
    m_stModele.tabFichiersAjoutes.clear();
    m_stModele.tabFichiersSupprimes.clear();
}

void CRequete::SetNomFichierSource(CFicSrc* pclFichier, TextView sNom)
{
    // The query's own file must be found before the given object is renamed: without an alias, the
    // new name would no longer find it.
    if (CFicSrc* pclPropre = pclChercheFichierSource(pclFichier->sGetAliasOuNom()))
        pclPropre->SetNom(sNom);
    pclFichier->SetNom(sNom);
    // Items of a file without an alias carry its name in their full name, so their keys have
    // changed.
    ReconstruitHashRubriquesAnalyse();
}

void CRequete::RattacheFichierSource(CRubAnalyse* pclRubrique)
{
    // Most items read through the query's own object already, which is the only one of its alias-or-name.
    const CFicSrc* pclFichier = pclRubrique->pclGetFichier();
    // The test is on the object, not the name: an item on a double of a file moves to the query's
    // object, and a file the query lacks is added. An item without a file stays as it is.
    if (pclFichier && nGetIndiceFichierSource(pclFichier) < 0)
        pclRubrique->SetFichier(TRef(pclAjouteFichierSource(pclFichier->sGetNom(), pclFichier->sGetAlias())));
}

void CRequete::OrdonneFichiersSource()
{
    clGetJointures().AjouteFichiersNonRelies(tabGetFichiersSource());
}

// Files come in the order of the join tree, then the others in list order: a tree over B and A and
// a list of A, B, C give B, A, C.
CTTableauPtr<CFicSrc> CRequete::CollecteFichiersOrdonnes() const
{
    CTTableauPtr<CFicSrc> tabFichiers;
    clGetJointures().CollecteFichiers(tabFichiers);
    for (CFicSrc* pclFichier : tabGetFichiersSource())
    {
        if (tabFichiers.nChercheSi([&](const CFicSrc* pclAutre) { return pclFichier->bMemeFichier(pclAutre); }) < 0)
            tabFichiers.push_back(pclFichier);
    }
    return tabFichiers;
}

// Reads the index, not the list, so the answer is right only while the index follows the names.
CRubAnalyse* CRequete::pclChercheRubriqueAnalyse(TextView sNomComplet) const
{
    return m_stModele.clNomsAnalyse.pclCherche(sNomComplet);
}

CRubAnalyse* CRequete::pclChercheRubriqueAnalyseNom(TextView sFichier, TextView sRubrique) const
{
    // The key has the form of a full name, such as CLIENT.NOM, so a file with an alias must be
    // given by that alias.
    return pclChercheRubriqueAnalyse(CTString(sFichier) + u'.' + CTString(sRubrique));
}

CRubAnalyse* CRequete::pclChercheRubriqueAnalyseEgale(const CRubrique* pclRubrique) const
{
    // The item itself is preferred; the slower search for an equal one runs only when it is not in
    // the list.
    if (CRubAnalyse* pclListee = pclGetRubriqueAnalyse(nGetIndiceRubriqueAnalyse(pclRubrique)))
        return pclListee;
    return tabGetRubriquesAnalyse().pclChercheSi([&](const CRubAnalyse* pclPropre)
                                                 { return pclPropre->bEgal(pclRubrique); });
}

// The name is looked up and entered at once; the query's own file does not change it, being found by that name.
CRubAnalyse* CRequete::pclEnregistreRubriqueAnalyse(CRubAnalyse* pclRubrique)
{
    const auto [pclPropre, bNouvelle] =
        m_stModele.clNomsAnalyse.stEnregistre(pclRubrique->pszGetNomComplet(), [pclRubrique] { return pclRubrique; });
    RattacheFichierSource(pclPropre);
    // When the name is already taken, the given item is not listed, and the caller must go on with
    // the returned one.
    if (bNouvelle)
        m_stModele.tabRubriquesAnalyse.nInsere(TRef(pclRubrique), nEnFin);
    return pclPropre;
}

CRubAnalyse* CRequete::pclEnregistreRubriqueAnalyse(CFicSrc* pclFichier, TextView sNom)
{
    // Called only for a name that the index lacks, so no item is created for a known one; the list
    // holds the new item before the index receives its pointer.
    const auto Cree = [&]
    {
        const TRef<CRubAnalyse> pclNouvelle = pclCreeRubAnalyse(pclFichier, sNom);
        if (m_stModele.tabRubriquesAnalyse.empty())
            m_stModele.tabRubriquesAnalyse.reserve(nPremiersElements);
        m_stModele.tabRubriquesAnalyse.nInsere(pclNouvelle, nEnFin);
        return pclNouvelle.get();
    };
    // As pszGetNomComplet writes it, in one block.
    const CTString& sFichier = pclFichier->pszGetNom(true);
    CTString sComplet;
    sComplet.reserve(sFichier.size() + 1 + sNom.size());
    sComplet += sFichier;
    sComplet += u'.';
    sComplet += sNom;
    CRubAnalyse* pclPropre = m_stModele.clNomsAnalyse.stEnregistre(std::move(sComplet), Cree).first;
    RattacheFichierSource(pclPropre);
    return pclPropre;
}

void CRequete::EnregistreRubriquesAnalyse(CRubrique* pclRubrique)
{
    const CTTableauPtr<CRubAnalyse> tabUtilisees = pclRubrique->tabRubriquesAnalyse();
    // This list holds the items during the loop: once its parents have let go of it, an item could
    // otherwise disappear while still in use.
    for (CRubAnalyse* pclUtilisee : TListe<CRubAnalyse>(tabUtilisees.begin(), tabUtilisees.end()))
    {
        CRubAnalyse* pclPropre = pclEnregistreRubriqueAnalyse(pclUtilisee);
        CTTableauPtr<CRubrique> tabParents;
        // The parents are collected before the first replacement, so that the walk does not cross
        // a tree that is changing.
        pclRubrique->CollecteParents(tabParents, pclUtilisee);
        for (CRubrique* pclParent : tabParents)
            pclParent->bRemplaceRubrique(pclUtilisee, pclPropre);
    }
}

void CRequete::SupprimeRubriqueAnalyse(int nIndice)
{
    // Rebuilt only if something was removed, so that the name no longer finds the item that left.
    // An index outside the list changes nothing.
    if (m_stModele.tabRubriquesAnalyse.bSupprime(nIndice))
        ReconstruitHashRubriquesAnalyse();
}

void CRequete::SupprimeRubriqueAnalyseObjet(const CRubrique* pclRubrique)
{
    SupprimeRubriqueAnalyse(nGetIndiceRubriqueAnalyse(pclRubrique));
}

// sFichier is an alias-or-name of a file the query already holds; otherwise the result is null and
// the item keeps its former definition.
CRubAnalyse* CRequete::ModifieRubriqueAnalyse(CRubAnalyse* pclRubrique, TextView sFichier, TextView sRubrique)
{
    CFicSrc* pclFichier = pclChercheFichierSource(sFichier);
    if (!pclFichier)
        return nullptr;
    pclRubrique->Definit(pclFichier, sRubrique);
    ReconstruitHashRubriquesAnalyse();
    return pclRubrique;
}

void CRequete::ReconstruitHashRubriquesAnalyse()
{
    // Emptied first, or the former names would still find their items.
    m_stModele.clNomsAnalyse.Vide();
    for (CRubAnalyse* pclRubrique : tabGetRubriquesAnalyse())
        m_stModele.clNomsAnalyse.bAjoute(pclRubrique->pszGetNomComplet(), pclRubrique);
}
