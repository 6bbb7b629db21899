#pragma once

#include "lib/chaine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Objects by their names, case and accents ignored: a query's tables of items hold hundreds of names, and two
// arrays for them all, the entries in the order they came and an index of their places, cost a fraction of a heap
// block per name to fill, to copy and to drop. Names are only ever added; the first object given a name keeps it.
//
// Since names only come at the end, the first entries of a table are also a table: a lookup may be kept to them.
template <class T>
class TTableObjets
{
public:
    TTableObjets() = default;
    // The first nPremiers entries of that table.
    TTableObjets(const TTableObjets& clAutre, std::size_t nPremiers)
        : m_tabEntrees(clAutre.m_tabEntrees.begin(),
                       clAutre.m_tabEntrees.begin() + static_cast<std::ptrdiff_t>(nPremiers))
    {
        if (m_tabEntrees.size() > nSansIndex)
            Indexe(nPlacesPour(m_tabEntrees.size()));
    }

    // Among the first nPremiers entries only, when given.
    T* pclCherche(TextView sNom, std::size_t nPremiers = SIZE_MAX) const
    {
        return m_tabEntrees.empty() ? nullptr : pclChercheHache(sNom, nHache(sNom), nPremiers);
    }

    // The object that has the name, and whether it is the one that Cree() made, which takes it when none had it.
    // Cree() may itself add names here. The name is hashed once, for the lookup and the entry.
    template <class Creation>
    std::pair<T*, bool> stEnregistre(CTString sNom, Creation Cree)
    {
        const std::size_t nHachage = nHache(sNom);
        if (T* pclPresent = m_tabEntrees.empty() ? nullptr : pclChercheHache(sNom, nHachage, SIZE_MAX))
            return {pclPresent, false};
        T* pclNouveau = Cree();
        return {pclNouveau, bAjouteHache(std::move(sNom), pclNouveau, nHachage)};
    }

    // False when the name is there already.
    bool bAjoute(CTString sNom, T* pclObjet)
    {
        const std::size_t nHachage = nHache(sNom);
        return bAjouteHache(std::move(sNom), pclObjet, nHachage);
    }

    std::size_t nGetNombre() const { return m_tabEntrees.size(); }

private:
    struct stEntree
    {
        std::size_t nHachage;
        CTString sNom;
        T* pclObjet;
    };

    static constexpr std::uint32_t nLibre = UINT32_MAX;
    static constexpr std::size_t nPlacesInitiales = 16;
    // Most queries name fewer items than this: their table is read through, with no index to make and to drop.
    static constexpr std::size_t nSansIndex = 8;

    static std::size_t nHache(TextView sNom) { return os::hash(sNom, os::Ignore::CaseAndAccents); }

    static bool bMemeNom(const stEntree& stVue, TextView sNom, std::size_t nHachage)
    {
        return stVue.nHachage == nHachage && os::equal(stVue.sNom, sNom, os::Ignore::CaseAndAccents);
    }

    T* pclChercheHache(TextView sNom, std::size_t nHachage, std::size_t nPremiers) const
    {
        const std::uint32_t nEntree = nChercheEntree(sNom, nHachage);
        return nEntree == nLibre || nEntree >= nPremiers ? nullptr : m_tabEntrees[nEntree].pclObjet;
    }

    // The entry of the name, else nLibre.
    std::uint32_t nChercheEntree(TextView sNom, std::size_t nHachage) const
    {
        if (!m_tabIndex.empty())
            return m_tabIndex[nPlace(sNom, nHachage)];
        for (std::uint32_t nEntree = 0; nEntree < m_tabEntrees.size(); ++nEntree)
            if (bMemeNom(m_tabEntrees[nEntree], sNom, nHachage))
                return nEntree;
        return nLibre;
    }

    bool bAjouteHache(CTString sNom, T* pclObjet, std::size_t nHachage)
    {
        if (m_tabIndex.empty())
        {
            if (nChercheEntree(sNom, nHachage) != nLibre)
                return false;
            AjouteEntree(std::move(sNom), pclObjet, nHachage);
            if (m_tabEntrees.size() > nSansIndex)
                Indexe(nPlacesPour(m_tabEntrees.size()));
            return true;
        }
        if (2 * (m_tabEntrees.size() + 1) > m_tabIndex.size())
            Agrandit();
        std::uint32_t& nEntree = m_tabIndex[nPlace(sNom, nHachage)];
        if (nEntree != nLibre)
            return false;
        nEntree = static_cast<std::uint32_t>(m_tabEntrees.size());
        AjouteEntree(std::move(sNom), pclObjet, nHachage);
        return true;
    }

    void AjouteEntree(CTString sNom, T* pclObjet, std::size_t nHachage)
    {
        m_tabEntrees.reserve(std::max<std::size_t>(m_tabEntrees.capacity(), 8));  // a query's first names at once
        m_tabEntrees.push_back({nHachage, std::move(sNom), pclObjet});
    }

    static std::size_t nPlacesPour(std::size_t nEntrees)
    {
        std::size_t nPlaces = nPlacesInitiales;
        while (2 * (nEntrees + 1) > nPlaces)
            nPlaces *= 2;
        return nPlaces;
    }

    // The place of the index that holds the name, else the free place where it would go. There is always a free one.
    std::size_t nPlace(TextView sNom, std::size_t nHachage) const
    {
        const std::size_t nMasque = m_tabIndex.size() - 1;
        for (std::size_t nIndice = nHachage & nMasque;; nIndice = (nIndice + 1) & nMasque)
        {
            const std::uint32_t nEntree = m_tabIndex[nIndice];
            if (nEntree == nLibre || bMemeNom(m_tabEntrees[nEntree], sNom, nHachage))
                return nIndice;
        }
    }

    void Agrandit() { Indexe(std::max(nPlacesInitiales, 2 * m_tabIndex.size())); }

    void Indexe(std::size_t nPlaces)
    {
        m_tabIndex.assign(nPlaces, nLibre);
        const std::size_t nMasque = m_tabIndex.size() - 1;
        for (std::uint32_t nEntree = 0; nEntree < m_tabEntrees.size(); ++nEntree)
        {
            std::size_t nIndice = m_tabEntrees[nEntree].nHachage & nMasque;
            while (m_tabIndex[nIndice] != nLibre)
                nIndice = (nIndice + 1) & nMasque;
            m_tabIndex[nIndice] = nEntree;
        }
    }

    std::vector<stEntree> m_tabEntrees;
    // Past nSansIndex entries: a power of two of places, at most half taken.
    std::vector<std::uint32_t> m_tabIndex;
};
