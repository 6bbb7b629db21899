#pragma once

#include "lib/chaine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Objects by their names, case and accents ignored: a query's tables of items hold hundreds of names, and two
// arrays for them all, the entries in the order they came and an index of their places, cost a fraction of a heap
// block per name to fill, to copy and to drop. Names are only ever added; the first object given a name keeps it.
template <class T>
class TTableObjets
{
public:
    T* pclCherche(TextView sNom) const
    {
        if (m_tabIndex.empty())
            return nullptr;
        const std::uint32_t nEntree = m_tabIndex[nPlace(sNom, nHache(sNom))];
        return nEntree == nLibre ? nullptr : m_tabEntrees[nEntree].pclObjet;
    }

    // The object that has the name, and whether it is the one that Cree() made, which takes it when none had it.
    // Cree() may itself add names here.
    template <class Creation>
    std::pair<T*, bool> stEnregistre(CTString sNom, Creation Cree)
    {
        if (T* pclPresent = pclCherche(sNom))
            return {pclPresent, false};
        T* pclNouveau = Cree();
        return {pclNouveau, bAjoute(std::move(sNom), pclNouveau)};
    }

    // False when the name is there already.
    bool bAjoute(CTString sNom, T* pclObjet)
    {
        if (2 * (m_tabEntrees.size() + 1) > m_tabIndex.size())
            Agrandit();
        const std::size_t nHachage = nHache(sNom);
        std::uint32_t& nEntree = m_tabIndex[nPlace(sNom, nHachage)];
        if (nEntree != nLibre)
            return false;
        nEntree = static_cast<std::uint32_t>(m_tabEntrees.size());
        m_tabEntrees.reserve(std::max<std::size_t>(m_tabEntrees.capacity(), 8));  // a query's first names at once
        std::uint64_t nCumul = nEmpreinte(m_tabEntrees.size()) + 1;
        for (const std::uint64_t nPart : {std::uint64_t{nHachage}, std::uint64_t{std::uintptr_t(pclObjet)}})
            nCumul = (nCumul ^ nPart) * 0x100000001b3ULL + (nCumul >> 29);
        m_tabEntrees.push_back({nHachage, std::move(sNom), pclObjet, nCumul});
        return true;
    }

    std::size_t nGetNombre() const { return m_tabEntrees.size(); }
    // Tells apart, but for a chance in 2^64, two tables whose first names differ, or name other objects. Each entry
    // carries that of the entries up to it, so that it costs nothing to ask.
    std::uint64_t nEmpreinte(std::size_t nPremiers) const
    {
        return nPremiers == 0 ? 0 : m_tabEntrees[nPremiers - 1].nCumul;
    }
    // How many names were added to this table after those of that one, when it starts with all of them.
    std::optional<std::size_t> nAjoutsDepuis(const TTableObjets& clAvant) const
    {
        const std::size_t nCommuns = clAvant.nGetNombre();
        if (nCommuns > nGetNombre() || nEmpreinte(nCommuns) != clAvant.nEmpreinte(nCommuns))
            return std::nullopt;
        return nGetNombre() - nCommuns;
    }

    // Forgets the names added last, as if they had never come.
    void RetireDerniers(std::size_t nNombre)
    {
        m_tabEntrees.erase(m_tabEntrees.end() - static_cast<std::ptrdiff_t>(nNombre), m_tabEntrees.end());
        std::size_t nPlaces = nPlacesInitiales;
        while (2 * (m_tabEntrees.size() + 1) > nPlaces)
            nPlaces *= 2;
        Indexe(nPlaces);
    }

private:
    struct stEntree
    {

        std::size_t nHachage;
        CTString sNom;
        T* pclObjet;
        std::uint64_t nCumul;  // the fingerprint of the entries up to this one
    };

    static constexpr std::uint32_t nLibre = UINT32_MAX;
    static constexpr std::size_t nPlacesInitiales = 16;

    static std::size_t nHache(TextView sNom) { return os::hash(sNom, os::Ignore::CaseAndAccents); }

    // The place of the index that holds the name, else the free place where it would go. There is always a free one.
    std::size_t nPlace(TextView sNom, std::size_t nHachage) const
    {
        const std::size_t nMasque = m_tabIndex.size() - 1;
        for (std::size_t nIndice = nHachage & nMasque;; nIndice = (nIndice + 1) & nMasque)
        {
            const std::uint32_t nEntree = m_tabIndex[nIndice];
            if (nEntree == nLibre)
                return nIndice;
            const stEntree& stVue = m_tabEntrees[nEntree];
            if (stVue.nHachage == nHachage && os::equal(stVue.sNom, sNom, os::Ignore::CaseAndAccents))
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
    std::vector<std::uint32_t> m_tabIndex;  // a power of two of places, at most half taken
};
