#include "commands/noms_publics.h"

#include "commands/document_requete.h"
#include "contract/projet/evenements.h"
#include "framework/document/document_objet_tq.h"
#include "model/requete.h"

#include <algorithm>
#include <deque>
#include <ranges>
#include <span>
#include <unordered_map>
#include <vector>

namespace
{

using Noms = CTTableau<CNomsPublics::stNom>;

struct stDifferences
{
    CTStringArray tabPartis;
    std::vector<std::pair<CTString, CTString>> tabRenommes;
    CTStringArray tabArrives;
};

struct stEvenements
{
    eEvenement eDepart;
    eEvenement eRenommage;
    eEvenement eArrivee;
};

constexpr stEvenements DES_RUBRIQUES = {eEvenement::RubriqueSupprimee, eEvenement::RubriqueRenommee,
                                        eEvenement::RubriqueAjoutee};
constexpr stEvenements DES_PARAMETRES = {eEvenement::ParametreSupprime, eEvenement::ParametreRenomme,
                                         eEvenement::ParametreAjoute};

template <class T>
Noms tabNomsDe(std::span<const TRef<T>> tabObjets)
{
    Noms tabNoms;
    tabNoms.reserve(tabObjets.size());
    for (T* pclObjet : tabObjets)
        tabNoms.push_back({pclObjet, pclObjet->sGetNom()});
    return tabNoms;
}

template <class T>
Noms tabNomsDe(const TListe<T>& tabObjets)
{
    return tabNomsDe(std::span<const TRef<T>>(tabObjets));
}

// Both lists without the entries that are the same in each at their start and at their end.
template <class A, class B, class Meme>
void RetireBordsCommuns(std::span<A>& tabAvant, std::span<B>& tabApres, Meme bMeme)
{
    const std::size_t nDebut = std::ranges::mismatch(tabAvant, tabApres, bMeme).in1 - tabAvant.begin();
    tabAvant = tabAvant.subspan(nDebut);
    tabApres = tabApres.subspan(nDebut);
    const std::size_t nFin =
        std::mismatch(tabAvant.rbegin(), tabAvant.rend(), tabApres.rbegin(), tabApres.rend(), bMeme).first -
        tabAvant.rbegin();
    tabAvant = tabAvant.first(tabAvant.size() - nFin);
    tabApres = tabApres.first(tabApres.size() - nFin);
}

// The names before and after, without those that keep their object and their name at either end: a step that adds
// or removes one item of a long query only lists what lies between.
template <class T>
std::pair<std::span<const CNomsPublics::stNom>, Noms> stMilieux(std::span<const CNomsPublics::stNom> tabAvant,
                                                                const TListe<T>& tabObjets)
{
    const auto bMeme = [](const CNomsPublics::stNom& stAvant, const TRef<T>& pclObjet)
    { return stAvant.pclObjet == pclObjet.get() && stAvant.sNom == pclObjet->sGetNom(); };
    std::span<const TRef<T>> tabApres(tabObjets);
    RetireBordsCommuns(tabAvant, tabApres, bMeme);
    return {tabAvant, tabNomsDe(tabApres)};
}

// Each object with its first name in the list.
using IndexNoms = std::unordered_map<const CObjetModele*, const CNomsPublics::stNom*>;

IndexNoms tabIndexe(std::span<const CNomsPublics::stNom> tabNoms)
{
    IndexNoms tabIndex;
    tabIndex.reserve(tabNoms.size());
    for (const CNomsPublics::stNom& stNom : tabNoms)
        tabIndex.try_emplace(stNom.pclObjet, &stNom);
    return tabIndex;
}

// Most changes leave every name where it was: that is seen on the objects themselves, without a list of the names
// they have now.
template <class T>
bool bInchanges(const Noms& tabAvant, const TListe<T>& tabObjets)
{
    const auto bMeme = [](const CNomsPublics::stNom& stAvant, const T* pclObjet)
    { return stAvant.pclObjet == pclObjet && stAvant.sNom == pclObjet->sGetNom(); };
    return std::ranges::equal(tabAvant, tabObjets, bMeme);
}

// A name that only passes from one object to another has not changed for anybody.
stDifferences stCompare(std::span<const CNomsPublics::stNom> tabAvant, std::span<const CNomsPublics::stNom> tabApres)
{
    // An object stands once in its list: those that keep their place and their name at either end have nothing to
    // announce, and a step that adds or removes one item of a long query compares only what lies between.
    const auto bMeme = [](const CNomsPublics::stNom& stAvant, const CNomsPublics::stNom& stApres)
    { return stAvant.pclObjet == stApres.pclObjet && stAvant.sNom == stApres.sNom; };
    RetireBordsCommuns(tabAvant, tabApres, bMeme);

    const IndexNoms tabIndexAvant = tabIndexe(tabAvant);
    const IndexNoms tabIndexApres = tabIndexe(tabApres);
    stDifferences stResultat;
    for (const auto& [pclObjet, sNom] : tabAvant)
    {
        const auto itApres = tabIndexApres.find(pclObjet);
        if (itApres == tabIndexApres.end())
            stResultat.tabPartis.push_back(sNom);
        else if (itApres->second->sNom != sNom)
            stResultat.tabRenommes.emplace_back(sNom, itApres->second->sNom);
    }

    // A name that arrives takes back the first of its departures that is left.
    std::unordered_map<TextView, std::deque<std::size_t>> tabDeparts;
    for (std::size_t nDepart = 0; nDepart < stResultat.tabPartis.size(); ++nDepart)
        tabDeparts[stResultat.tabPartis[nDepart]].push_back(nDepart);
    std::vector<bool> tabRepris(stResultat.tabPartis.size(), false);
    for (const auto& [pclObjet, sNom] : tabApres)
    {
        if (tabIndexAvant.contains(pclObjet))
            continue;
        const auto itDeparts = tabDeparts.find(sNom);
        if (itDeparts == tabDeparts.end() || itDeparts->second.empty())
            stResultat.tabArrives.push_back(sNom);
        else
        {
            tabRepris[itDeparts->second.front()] = true;
            itDeparts->second.pop_front();
        }
    }

    CTStringArray tabPartis;
    for (std::size_t nDepart = 0; nDepart < stResultat.tabPartis.size(); ++nDepart)
        if (!tabRepris[nDepart])
            tabPartis.push_back(std::move(stResultat.tabPartis[nDepart]));
    stResultat.tabPartis = std::move(tabPartis);
    return stResultat;
}

void Journalise(const stDifferences& stResultats, CGenerationRequete& clJournal)
{
    for (const CTString& sNom : stResultats.tabPartis)
        clJournal.AjouteSuppressionRubrique(sNom);
    for (const auto& [sAncien, sNouveau] : stResultats.tabRenommes)
        clJournal.AjouteRenommageRubrique(sAncien, sNouveau);
    for (const CTString& sNom : stResultats.tabArrives)
        clJournal.AjouteCreationRubrique(sNom);
}

bool bRetire(CTStringArray& tabNoms, TextView sNom)
{
    const int nIndice = tabNoms.nCherche(sNom);
    if (nIndice < 0)
        return false;
    tabNoms.Supprime(nIndice);
    return true;
}

bool bParmi(const Noms& tabNoms, TextView sNom)
{
    return std::ranges::any_of(tabNoms, [&](const CNomsPublics::stNom& stNom) { return stNom.sNom == sNom; });
}

// A parameter merged into another has been renamed for whoever used it: it goes, and its undoing brings it back, under
// the other one's name.
void SuitFusions(stDifferences& stNoms, const stRenommages& stRenommes, const Noms& tabAvant, const Noms& tabApres)
{
    for (const auto& [sFondu, sCible] : stRenommes.tabFusions)
    {
        if (bParmi(tabApres, sCible) && bRetire(stNoms.tabPartis, sFondu))
            stNoms.tabRenommes.emplace_back(sFondu, sCible);
        else if (bParmi(tabAvant, sCible) && bRetire(stNoms.tabArrives, sFondu))
            stNoms.tabRenommes.emplace_back(sCible, sFondu);
    }
}

void Annonce(const stDifferences& stNoms, const stEvenements& stGenres, const CDocumentObjetTQ& clDocument,
             std::uint32_t nOptions)
{
    for (const CTString& sNom : stNoms.tabPartis)
        clDocument.AppelleServiceElement(stGenres.eDepart, sNom);
    for (const auto& [sAncien, sNouveau] : stNoms.tabRenommes)
        clDocument.AppelleServiceElement(stGenres.eRenommage, sAncien, sNouveau, nOptions);
    for (const CTString& sNom : stNoms.tabArrives)
        clDocument.AppelleServiceElement(stGenres.eArrivee, sNom);
}

}  // namespace

CNomsPublics::CNomsPublics(const CRequete& clRequete)
    : m_tabResultats(tabNomsDe(clRequete.tabGetRubriquesResultat())),
      m_tabParametres(tabNomsDe(clRequete.tabGetParametres())), m_bGraphique(clRequete.bEstGraphique())
{
}

void CNomsPublics::AnnonceChangements(IDocumentRequete& iDocument, const stRenommages& stRenommes) const
{
    CRequete& clRequete = iDocument.clGetRequete();
    if (const TListe<CRubAlias>& tabResultats = clRequete.tabGetRubriquesResultat();
        !bInchanges(m_tabResultats, tabResultats))
    {
        const auto [tabAvant, tabApres] = stMilieux(std::span<const stNom>(m_tabResultats), tabResultats);
        const stDifferences stResultats = stCompare(tabAvant, tabApres);
        // What is known of a typed text comes and goes with its analysis: other queries must not follow that.
        if (m_bGraphique && clRequete.bEstGraphique())
            Journalise(stResultats, clRequete.clGetJournal());
        Annonce(stResultats, DES_RUBRIQUES, iDocument.clGetDocument(), stRenommes.nOptions);
    }
    if (const TListe<CParam>& tabParametres = clRequete.tabGetParametres(); !bInchanges(m_tabParametres, tabParametres))
    {
        const Noms tabApres = tabNomsDe(tabParametres);
        stDifferences stParametres = stCompare(m_tabParametres, tabApres);
        SuitFusions(stParametres, stRenommes, m_tabParametres, tabApres);
        Annonce(stParametres, DES_PARAMETRES, iDocument.clGetDocument(), stRenommes.nOptions);
    }
}
