#pragma once

#include "lib/chaine.h"

#include <functional>
#include <iterator>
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

// A hash table whose walk order is fixed, whatever the hash: it is the order of the places of an array that grows
// and shrinks along a list of primes. A new entry takes the place of the last one removed; when the table shrinks,
// the entries beyond its new size move down into the lowest free places. Callers rely on that order, for instance to
// number new parameters. Equal keys may coexist; the latest is found first.
template <class Cle, class Valeur, class Hachage = std::hash<Cle>, class Egalite = std::equal_to<>>
class CHashTableBounce
{
public:
    struct stEntree
    {
        Cle cle;
        Valeur valeur;
    };

    // Room for at least that many entries before the first growth.
    explicit CHashTableBounce(std::size_t nPrevus = 0)
    {
        while (m_nNiveau + 1 < std::size(s_tabPremiers) && nPrevus > nGetPlaces(m_nNiveau))
            ++m_nNiveau;
        AjoutePlaces(nGetPlaces(m_nNiveau));
    }

    int nGetNbElement() const { return static_cast<int>(m_tabIndex.size()); }

    void Ajoute(Cle cle, Valeur valeur)
    {
        if (m_tabLibres.empty() && m_nNiveau + 1 < std::size(s_tabPremiers))
            AjoutePlaces(nGetPlaces(++m_nNiveau) - m_tabPlaces.size());
        if (m_tabLibres.empty())
            AjoutePlaces(1);
        const std::size_t nPlace = m_tabLibres.back();
        m_tabLibres.pop_back();
        m_tabIndex.emplace(Hachage()(cle), stRenvoi{nPlace, m_nAjouts++});
        m_tabPlaces[nPlace].emplace(stEntree{std::move(cle), std::move(valeur)});
    }

    // Null when absent. An insertion or a removal may move the entry.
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
    bool contains(const Cherchee& cle) const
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
        if (m_nNiveau > 0 && m_tabIndex.size() < s_tabPremiers[m_nNiveau - 1] / 4)
            Reduit();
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
                tabEntrees.push_back(*stPlace);
        }
        return tabEntrees;
    }

    // How many entries fit before the next growth.
    std::size_t nGetCapacite() const { return m_tabPlaces.size(); }

private:
    static constexpr std::uint32_t s_tabPremiers[] = {
        17,       53,       97,        193,       389,       769,       1543,       3079,       6151,      12289,
        24593,    49157,    98317,     196613,    393241,    786433,    1572869,    3145739,    6291469,   12582917,
        25165843, 50331653, 100663319, 201326611, 402653189, 805306457, 1610612741, 3221225473, 4294967291};

    struct stRenvoi
    {
        std::size_t nPlace;
        std::size_t nRang;
    };

    static std::size_t nGetPlaces(std::size_t nNiveau) { return s_tabPremiers[nNiveau] / 2; }

    // The new places are free, the first of them first.
    void AjoutePlaces(std::size_t nNombre)
    {
        const std::size_t nDebut = m_tabPlaces.size();
        m_tabPlaces.resize(nDebut + nNombre);
        m_tabLibres.reserve(m_tabLibres.size() + nNombre);
        for (std::size_t nPlace = m_tabPlaces.size(); nPlace > nDebut; --nPlace)
            m_tabLibres.push_back(nPlace - 1);
    }

    void Reduit()
    {
        --m_nNiveau;
        while (m_nNiveau > 0 && m_tabIndex.size() < s_tabPremiers[m_nNiveau - 1] / 2)
            --m_nNiveau;
        const std::size_t nPlaces = nGetPlaces(m_nNiveau);

        std::vector<std::size_t> tabLibres;
        for (std::size_t nPlace = 0; nPlace < nPlaces; ++nPlace)
        {
            if (!m_tabPlaces[nPlace])
                tabLibres.push_back(nPlace);
        }
        auto itLibre = tabLibres.begin();
        for (std::size_t nPlace = m_tabPlaces.size(); nPlace > nPlaces; --nPlace)
        {
            if (m_tabPlaces[nPlace - 1])
                Deplace(nPlace - 1, *itLibre++);
        }

        // The highest free place is taken first, then the next lower one.
        m_tabLibres.assign(itLibre, tabLibres.end());
        m_tabPlaces.resize(nPlaces);
    }

    void Deplace(std::size_t nDepuis, std::size_t nVers)
    {
        for (auto [it, itFin] = m_tabIndex.equal_range(Hachage()(m_tabPlaces[nDepuis]->cle)); it != itFin; ++it)
        {
            if (it->second.nPlace == nDepuis)
                it->second.nPlace = nVers;
        }
        m_tabPlaces[nVers] = std::move(m_tabPlaces[nDepuis]);
        m_tabPlaces[nDepuis].reset();
    }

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

    std::size_t m_nNiveau = 0;
    std::vector<std::optional<stEntree>> m_tabPlaces;
    std::vector<std::size_t> m_tabLibres;                       // the next one to take last
    std::unordered_multimap<std::size_t, stRenvoi> m_tabIndex;  // by hash
    std::size_t m_nAjouts = 0;
};

// The same, keyed by names; by default without regard to case or accents.
template <class Valeur, os::Ignore eIgnore = os::Ignore::CaseAndAccents>
using CHashTableBounceTexte = CHashTableBounce<CTString, Valeur, stHachageTexte<eIgnore>, stEgaliteTexte<eIgnore>>;
