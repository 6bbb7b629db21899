/*
 * Records the renamings, creations and deletions made to a query, keeps them in a history by save,
 * and hands their net effect to a recipient. The four functions that add a change fill
 * m_tabEnCours; Consolide() merges that list into an entry of m_tabHistorique and empties it;
 * bGenereModifications() then gathers the entries from a given generation on and merges them
 * again. It reads the history alone, so Consolide() has to run first for pending changes to be
 * seen.
 */
#include "model/journal.h"

#include "model/config_editeur.h"
#include "model/requete.h"

namespace
{
using Modifications = std::vector<CModifEltRequete>;

// Merges a change into an earlier one, which is emptied when the two cancel out. False when they are unrelated.
bool bFusionne(const CModifEltRequete& clRecente, std::optional<CModifEltRequete>& clAncienne)
{
    using enum eModification;
    const auto bPaire = [&](eModification eRecente, eModification eAncienne)
    { return clRecente.eGenre == eRecente && clAncienne->eGenre == eAncienne; };

    const bool bRenommage = clAncienne->eGenre == RequeteRenommee || clAncienne->eGenre == RubriqueRenommee;
    // The later change knows the item by its current name, so a renaming is matched by its new
    // name: after A to B, a deletion of B matches and one of A does not. clAncienne must hold a
    // value on entry.
    if (clRecente.sNom != (bRenommage ? clAncienne->sNouveauNom : clAncienne->sNom))
        return false;

    // A to B then B to C becomes A to C. An item created as X and renamed Y is simply created as
    // Y. One renamed A to B and then deleted is a deletion of A, the name it had before these
    // changes.
    if (bPaire(RequeteRenommee, RequeteRenommee) || bPaire(RubriqueRenommee, RubriqueRenommee))
        clAncienne->sNouveauNom = clRecente.sNouveauNom;
    else if (bPaire(RubriqueRenommee, RubriqueCreee))
        clAncienne->sNom = clRecente.sNouveauNom;
    else if (bPaire(RubriqueSupprimee, RubriqueRenommee))
        clAncienne = CModifEltRequete{RubriqueSupprimee, clAncienne->sNom, {}};
    else if (bPaire(RubriqueCreee, RubriqueSupprimee) || bPaire(RubriqueSupprimee, RubriqueCreee))
        clAncienne.reset();
    else
        return false;
    return true;
}

Modifications tabFusionne(const Modifications& tabModifications)
{
    // A cancelled pair leaves an empty place, not an erased one, so the loop over the places can
    // go on; the empty ones are dropped at the end.
    std::vector<std::optional<CModifEltRequete>> tabPlaces;
    for (const CModifEltRequete& clModification : tabModifications)
    {
        bool bAbsorbee = false;
        for (std::optional<CModifEltRequete>& clPlace : tabPlaces)
            bAbsorbee |= clPlace && bFusionne(clModification, clPlace);
        // Added only after the inner loop, since growing the vector within it would invalidate the
        // reference in use.
        if (!bAbsorbee)
            tabPlaces.push_back(clModification);
    }

    Modifications tabRestantes;
    for (const std::optional<CModifEltRequete>& clPlace : tabPlaces)
    {
        if (clPlace)
            tabRestantes.push_back(*clPlace);
    }
    return tabRestantes;
}

// Answers where the renamings of the query now start.
Modifications::iterator PlaceRenommagesEnFin(Modifications& tabModifications)
{
    // The partition is stable: the renamings stay in the order they were made, and the last one is
    // the most recent.
    return std::stable_partition(tabModifications.begin(), tabModifications.end(),
                                 [](const CModifEltRequete& clModification)
                                 { return clModification.eGenre != eModification::RequeteRenommee; });
}

// Unless the host asks for all, only the queries that others can read from are followed.
bool bEstSuivie(const CRequete& clRequete)
{
    if (clGetConfigEditeur().bSuitToutesLesRequetes())
        return true;
    return clRequete.bEstGraphique() && clRequete.bEstSelectGraphique();
}
}  // namespace

void CGenerationRequete::AjouteRenommageRequete(TextView sAncien, TextView sNouveau)
{
    m_tabEnCours.push_back({eModification::RequeteRenommee, sAncien, sNouveau});
}

void CGenerationRequete::AjouteRenommageRubrique(TextView sAncien, TextView sNouveau)
{
    m_tabEnCours.push_back({eModification::RubriqueRenommee, sAncien, sNouveau});
}

void CGenerationRequete::AjouteCreationRubrique(TextView sNom)
{
    m_tabEnCours.push_back({eModification::RubriqueCreee, sNom, {}});
}

void CGenerationRequete::AjouteSuppressionRubrique(TextView sNom)
{
    m_tabEnCours.push_back({eModification::RubriqueSupprimee, sNom, {}});
}

void CGenerationRequete::Consolide()
{
    // The entry bears the save counter as it stands now, the value that later calls compare with
    // their generation. If the merge leaves nothing, AjouteAHistorique() drops the entry.
    CModifRequete clEntree{m_clRequete.dwGetCompteurSauvegardes(), tabFusionne(m_tabEnCours)};
    PlaceRenommagesEnFin(clEntree.tabModifications);
    AjouteAHistorique(std::move(clEntree));
    m_tabEnCours.clear();
}

bool CGenerationRequete::bGenereModifications(std::uint32_t dwPremiereGeneration,
                                              IDestinataireModifications& clDestinataire)
{
    // The recipient may save other queries, and in the end this one again.
    if (!bEstSuivie(m_clRequete) || m_bOccupe)
        return true;

    Modifications tabModifications;
    for (const CModifRequete& clEntree : m_tabHistorique)
    {
        if (clEntree.dwGeneration >= dwPremiereGeneration)
            tabModifications.insert(tabModifications.end(), clEntree.tabModifications.begin(),
                                    clEntree.tabModifications.end());
    }
    if (tabModifications.empty())
        return false;

    // Changes of separate saves can still chain or cancel. If all there is is an item created in
    // generation 3 and deleted in generation 5, nothing is left: the recipient is not called, yet
    // the answer is true.
    tabModifications = tabFusionne(tabModifications);
    CTString sAncienNom = m_clRequete.GetNom();
    CTString sNouveauNom = sAncienNom;
    if (const auto itRenommages = PlaceRenommagesEnFin(tabModifications); itRenommages != tabModifications.end())
    {
        // Renamings of the query that did not chain are reduced to the most recent, which stays
        // last and gives the two names.
        tabModifications.erase(itRenommages, tabModifications.end() - 1);
        sAncienNom = tabModifications.back().sNom;
        sNouveauNom = tabModifications.back().sNouveauNom;
    }

    if (!tabModifications.empty())
    {
        m_bOccupe = true;
        clDestinataire.NotifieModifications(tabModifications, sAncienNom, sNouveauNom);
        m_bOccupe = false;
    }
    return true;
}

void CGenerationRequete::AjouteAHistorique(CModifRequete clEntree)
{
    if (!clEntree.tabModifications.empty())
        m_tabHistorique.push_back(std::move(clEntree));
}

void CGenerationRequete::PurgeAvant(std::uint32_t dwGeneration)
{
    std::erase_if(m_tabHistorique, [&](const CModifRequete& clEntree) { return clEntree.dwGeneration < dwGeneration; });
}

void CGenerationRequete::Reinitialise()
{
    PurgeTout();
    m_tabEnCours.clear();
}

void CGenerationRequete::LimiteHistorique()
{
    // Zero or less sets no limit. With 5 entries and a maximum of 3, the two oldest go.
    const int nMaximum = clGetConfigEditeur().nGetNbGeneration();
    if (nMaximum > 0 && std::ssize(m_tabHistorique) > nMaximum)
        m_tabHistorique.erase(m_tabHistorique.begin(), m_tabHistorique.end() - nMaximum);
}
