#include "model/objet_modele.h"

#include <atomic>

namespace
{
std::atomic<std::uint32_t> g_dwDernierIdentifiant = 0;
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
