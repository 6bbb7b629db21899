#include "model/objet_modele.h"

#include "contract/blocs_recycles.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace
{

std::atomic<std::uint32_t> g_dwDernierIdentifiant = 0;

// Sizes by steps of 16 bytes, up to the largest object of a query; anything larger goes to the heap.
constexpr std::size_t nPas = alignof(std::max_align_t);
constexpr std::size_t nPlusGrand = 256;

struct stGuichet
{
    void* (*pfnPrend)();
    void (*pfnRend)(void*) noexcept;
};

template <std::size_t... nClasses>
constexpr std::array<stGuichet, sizeof...(nClasses)> tabGuichets(std::index_sequence<nClasses...>)
{
    return {stGuichet{&TBlocsRecycles<(nClasses + 1) * nPas, nPas>::pvPrend,
                      &TBlocsRecycles<(nClasses + 1) * nPas, nPas>::Rend}...};
}

constexpr auto GUICHETS = tabGuichets(std::make_index_sequence<nPlusGrand / nPas>());

}  // namespace

void* CObjetModele::operator new(std::size_t nTaille)
{
    return nTaille <= nPlusGrand ? GUICHETS[(nTaille - 1) / nPas].pfnPrend() : ::operator new(nTaille);
}

void CObjetModele::operator delete(void* pvObjet, std::size_t nTaille) noexcept
{
    if (nTaille <= nPlusGrand)
        GUICHETS[(nTaille - 1) / nPas].pfnRend(pvObjet);
    else
        ::operator delete(pvObjet);
}

std::uint32_t CNoeudIdentifie::dwNouvelIdentifiant()
{
    // 0 means "no node" in the diagram's archive.
    std::uint32_t dwIdentifiant = 0;
    while (dwIdentifiant == 0)
        dwIdentifiant = ++g_dwDernierIdentifiant;
    return dwIdentifiant;
}

std::uint32_t CNoeudIdentifie::dwRenouvelleIdentifiant()
{
    m_dwIdentifiant = dwNouvelIdentifiant();
    return m_dwIdentifiant;
}

void CNoeudIdentifie::SetIdentifiant(std::uint32_t dwIdentifiant)
{
    m_dwIdentifiant = dwIdentifiant;

    // The counter moves past what was read, so that no later node gets the same identifier.
    std::uint32_t dwDernier = g_dwDernierIdentifiant;
    while (dwDernier < dwIdentifiant && !g_dwDernierIdentifiant.compare_exchange_weak(dwDernier, dwIdentifiant))
    {
    }
}
