#pragma once

// The change log, by which the queries that use this one follow its renamings and its result items.

#include "lib/chaine.h"

#include <cstdint>

class CRequete;

enum class eModification
{
    RequeteRenommee = 0,
    RubriqueRenommee = 1,
    RubriqueCreee = 2,
    RubriqueSupprimee = 3,
};

struct CModifEltRequete
{
    eModification eGenre;
    CTString sNom;         // the old name of a renaming
    CTString sNouveauNom;  // empty for a creation or a deletion

    bool operator==(const CModifEltRequete&) const = default;
};

// The changes of one save.
struct CModifRequete
{
    std::uint32_t dwGeneration = 0;  // how many times the element had been saved before
    std::vector<CModifEltRequete> tabModifications;
};

// Who is told of the changes after a save.
class IDestinataireModifications
{
public:
    // The two names are the same unless the query was renamed, which is then the last change.
    virtual void NotifieModifications(const std::vector<CModifEltRequete>& tabModifications, TextView sAncienNom,
                                      TextView sNouveauNom) = 0;

protected:
    ~IDestinataireModifications() = default;
};

class CGenerationRequete
{
public:
    explicit CGenerationRequete(CRequete& clRequete) : m_clRequete(clRequete) {}

    void AjouteRenommageRequete(TextView sAncien, TextView sNouveau);
    void AjouteRenommageRubrique(TextView sAncien, TextView sNouveau);
    void AjouteCreationRubrique(TextView sNom);
    void AjouteSuppressionRubrique(TextView sNom);

    // At the start of a save: the changes since the last one, merged, become an entry of the history.
    void Consolide();

    // After a save: hands over the merged changes from that generation on. False when there are none.
    bool bGenereModifications(std::uint32_t dwPremiereGeneration, IDestinataireModifications& clDestinataire);

    // Oldest first.
    const std::vector<CModifRequete>& tabGetHistorique() const { return m_tabHistorique; }
    void AjouteAHistorique(CModifRequete clEntree);
    // Keeps as many entries as the editor's settings say.
    void LimiteHistorique();
    // Forgets the saves before that generation.
    void PurgeAvant(std::uint32_t dwGeneration);
    void PurgeTout() { PurgeAvant(UINT32_MAX); }
    // Forgets the changes since the last save too: for a query that starts a life of its own.
    void Reinitialise();

private:
    CRequete& m_clRequete;
    std::vector<CModifRequete> m_tabHistorique;
    std::vector<CModifEltRequete> m_tabEnCours;
    bool m_bOccupe = false;
};
