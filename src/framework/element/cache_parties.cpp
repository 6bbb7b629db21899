#include "framework/element/cache_parties.h"

#include "framework/element/fichier/elt_projet_file.h"

#include <algorithm>

void CCacheParties::Ecrit(int nPartie, CTQBuffer* pclBuffer, std::uint8_t nFlag)
{
    stEntree stNouvelle{.nFlag = nFlag, .bComplete = true};
    if (pclBuffer)
        stNouvelle.tabMorceaux.push_back({0, TRef(pclBuffer)});
    m_tabEntrees[nPartie] = std::move(stNouvelle);
}

void CCacheParties::EcritSousPartie(int nPartie, CTQBuffer& clBuffer, std::uint8_t nFlag, std::uint16_t wIdentifiant,
                                    bool bVideAvant)
{
    const stMorceau stNouveau{wIdentifiant, TRef(&clBuffer)};
    stEntree& stCible = m_tabEntrees[nPartie];
    if (bVideAvant || !stCible.bSousIndexee)
        stCible.tabMorceaux.clear();
    stCible.nFlag = nFlag;
    stCible.bSousIndexee = true;
    stCible.bComplete |= bVideAvant;

    const auto itAncien = std::ranges::find(stCible.tabMorceaux, wIdentifiant, &stMorceau::wIdentifiant);
    if (itAncien == stCible.tabMorceaux.end())
        stCible.tabMorceaux.push_back(stNouveau);
    else
        *itAncien = stNouveau;
}

const CCacheParties::stEntree* CCacheParties::pstCherche(int nPartie) const
{
    const auto itEntree = m_tabEntrees.find(nPartie);
    return itEntree == m_tabEntrees.end() || itEntree->second.tabMorceaux.empty() ? nullptr : &itEntree->second;
}

std::optional<ByteView> CCacheParties::tabLit(int nPartie, std::uint16_t wIdentifiant) const
{
    const stEntree* pstEntree = pstCherche(nPartie);
    if (!pstEntree)
        return std::nullopt;

    auto itMorceau = pstEntree->tabMorceaux.begin();
    if (pstEntree->bSousIndexee && wIdentifiant != 0)
        itMorceau = std::ranges::find(pstEntree->tabMorceaux, wIdentifiant, &stMorceau::wIdentifiant);
    if (itMorceau == pstEntree->tabMorceaux.end() || !itMorceau->pclBuffer->Encode())
        return std::nullopt;
    return itMorceau->pclBuffer->tabGetDonnees();
}

bool CCacheParties::bComplete(CEltProjetFile& clFichier, int nDerniere)
{
    for (int nPartie = 1; nPartie <= nDerniere; ++nPartie)
    {
        if (clFichier.nGetFlagPartie(nPartie) != eFlagPartie::Absente && !bCompletePartie(clFichier, nPartie))
            return false;
    }
    return true;
}

bool CCacheParties::bCompletePartie(CEltProjetFile& clFichier, int nPartie)
{
    stEntree& stCible = m_tabEntrees[nPartie];
    if (stCible.bComplete)
        return true;

    if (clFichier.bEstSousIndexee(nPartie))
    {
        const auto tabSousParties = clFichier.tabListeSousParties(nPartie);
        if (!tabSousParties)
            return false;
        const std::vector<stMorceau> tabEcrits = stCible.tabMorceaux;
        for (const stSousPartie& stLue : *tabSousParties)
        {
            if (std::ranges::count(tabEcrits, stLue.wIdentifiant, &stMorceau::wIdentifiant) == 0)
                stCible.tabMorceaux.push_back({stLue.wIdentifiant, clCree<CTQBuffer>(stLue.tabOctets)});
        }
        stCible.bSousIndexee = true;
    }
    else if (stCible.tabMorceaux.empty())
    {
        const std::optional<ByteView> tabOctets = clFichier.tabLitPartie(nPartie);
        if (!tabOctets)
            return false;
        stCible.tabMorceaux.push_back({0, clCree<CTQBuffer>(*tabOctets)});
    }

    if (stCible.nFlag == 0)
        stCible.nFlag = clFichier.nGetFlagPartie(nPartie) & ~eFlagPartie::SousIndexee;
    stCible.bComplete = true;
    return true;
}

std::optional<stPartie> CCacheParties::stPrepare(int nPartie, std::uint8_t nFlagParDefaut) const
{
    const auto itEntree = m_tabEntrees.find(nPartie);
    const stEntree& stSource = itEntree == m_tabEntrees.end() ? stEntree() : itEntree->second;

    stPartie stResultat{.nFlag = stSource.nFlag != 0 ? stSource.nFlag : nFlagParDefaut};
    std::vector<stSousPartie> tabSousParties;
    for (const stMorceau& stPresent : stSource.tabMorceaux)
    {
        const std::optional<ByteView> tabOctets = stResultat.tabEncode(*stPresent.pclBuffer);
        if (!tabOctets)
            return std::nullopt;
        tabSousParties.push_back({stPresent.wIdentifiant, *tabOctets});
    }

    if (stSource.bSousIndexee)
    {
        stResultat.nFlag |= eFlagPartie::SousIndexee;
        stResultat.tabOctets = tabEcritSousParties(tabSousParties);
    }
    else if (!tabSousParties.empty())
        stResultat.tabOctets.assign(tabSousParties.front().tabOctets.begin(), tabSousParties.front().tabOctets.end());
    return stResultat;
}
