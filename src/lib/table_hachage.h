#pragma once

#include "lib/chaine.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

// Hash and equality of texts under a folding, for the tables below and the standard containers.
template <os::Ignore eIgnore>
struct stHachageTexte
{
    using is_transparent = void;
    std::size_t operator()(TextView sTexte) const { return os::hash(sTexte, eIgnore); }
};

template <os::Ignore eIgnore>
struct stEgaliteTexte
{
    using is_transparent = void;
    bool operator()(TextView sA, TextView sB) const { return os::equal(sA, sB, eIgnore); }
};

// Tables whose walk order does not matter.
template <class Valeur, os::Ignore eIgnore>
using CTHashTable = std::unordered_map<CTString, Valeur, stHachageTexte<eIgnore>, stEgaliteTexte<eIgnore>>;
template <class Valeur>
using CTHashTableT = CTHashTable<Valeur, os::Ignore::Nothing>;
template <class Valeur>
using CTHashTableTi = CTHashTable<Valeur, os::Ignore::Case>;
template <class Valeur>
using CTTableNoms = CTHashTable<Valeur, os::Ignore::CaseAndAccents>;
using CEnsembleNoms = std::unordered_set<CTString, stHachageTexte<os::Ignore::CaseAndAccents>,
                                         stEgaliteTexte<os::Ignore::CaseAndAccents>>;

// A hash table whose walk order is fixed, whatever the hash: the order of insertion, except that a new entry takes
// the place of the last one removed. Callers rely on it, for instance to number new parameters.
// Equal keys may coexist; the latest is found first.
template <class Cle, class Valeur, class Hachage = std::hash<Cle>, class Egalite = std::equal_to<>>
class CHashTableBounce
{
public:
    struct stEntree
    {
        Cle cle;
        Valeur valeur;
    };

    int nGetNbElement() const { return static_cast<int>(m_tabIndex.size()); }

    void Ajoute(Cle cle, Valeur valeur)
    {
        if (m_tabLibres.empty())
        {
            m_tabLibres.push_back(m_tabPlaces.size());
            m_tabPlaces.emplace_back();
        }
        const std::size_t nPlace = m_tabLibres.back();
        m_tabLibres.pop_back();
        m_tabIndex.emplace(Hachage()(cle), stRenvoi{nPlace, m_nAjouts++});
        m_tabPlaces[nPlace].emplace(stEntree{std::move(cle), std::move(valeur)});
    }

    // Null when absent. An insertion may move the entry.
    template <class Cherchee>
    const stEntree* pstCherche(const Cherchee& cle) const
    {
        const auto it = itCherche(cle);
        return it == m_tabIndex.end() ? nullptr : &*m_tabPlaces[it->second.nPlace];
    }
    template <class Cherchee>
    Valeur* pGetValeur(const Cherchee& cle)
    {
        const auto it = itCherche(cle);
        return it == m_tabIndex.end() ? nullptr : &m_tabPlaces[it->second.nPlace]->valeur;
    }
    template <class Cherchee>
    bool bContient(const Cherchee& cle) const
    {
        return pstCherche(cle) != nullptr;
    }

    template <class Cherchee>
    bool bSupprime(const Cherchee& cle)
    {
        const auto it = itCherche(cle);
        if (it == m_tabIndex.end())
            return false;
        const std::size_t nPlace = it->second.nPlace;
        m_tabIndex.erase(it);
        m_tabLibres.push_back(nPlace);
        m_tabPlaces[nPlace].reset();
        return true;
    }

    void Vide() { *this = CHashTableBounce(); }

    // A copy of the entries in walk order, so the table may change during the walk.
    CTTableau<stEntree> tabGetEntrees() const
    {
        CTTableau<stEntree> tabEntrees;
        for (const std::optional<stEntree>& stPlace : m_tabPlaces)
        {
            if (stPlace)
                tabEntrees.Ajoute(*stPlace);
        }
        return tabEntrees;
    }

private:
    struct stRenvoi
    {
        std::size_t nPlace;
        std::size_t nRang;
    };

    template <class Cherchee>
    auto itCherche(const Cherchee& cle) const
    {
        auto itTrouve = m_tabIndex.end();
        for (auto [it, itFin] = m_tabIndex.equal_range(Hachage()(cle)); it != itFin; ++it)
        {
            const bool bPlusRecent = itTrouve == m_tabIndex.end() || it->second.nRang > itTrouve->second.nRang;
            if (bPlusRecent && Egalite()(m_tabPlaces[it->second.nPlace]->cle, cle))
                itTrouve = it;
        }
        return itTrouve;
    }

    std::vector<std::optional<stEntree>> m_tabPlaces;
    std::vector<std::size_t> m_tabLibres;
    std::unordered_multimap<std::size_t, stRenvoi> m_tabIndex;  // by hash
    std::size_t m_nAjouts = 0;
};

// The same, keyed by names; by default without regard to case or accents.
template <class Valeur, os::Ignore eIgnore = os::Ignore::CaseAndAccents>
using CHashTableBounceTexte = CHashTableBounce<CTString, Valeur, stHachageTexte<eIgnore>, stEgaliteTexte<eIgnore>>;
