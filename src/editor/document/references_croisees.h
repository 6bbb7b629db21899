#pragma once

// Queries use other queries, as the parts of a union or as sub-queries. The host remembers who uses whom; the module
// remembers the text that each query had when its users last followed it, and updates them when a save changes it.

#include "lib/table_hachage.h"

#include <map>

class CRequete;
class CXError;
class IProjet;
class IPuitsReferences;

struct CListeRefRequete
{
    std::optional<CTString> sSQL;   // nothing until the query has been opened
    bool bUtiliseeChangee = false;  // a query that it uses changed, which its own text may already show
    bool bEnPropagation = false;
};

// The queries of one project.
class CRefCroiseeRequete
{
public:
    explicit CRefCroiseeRequete(IProjet& iProjet) : m_iProjet(iProjet) {}

    void AjouteNom(TextView sNom) { m_clEntrees.try_emplace(sNom); }
    void AjouteRequete(CRequete& clRequete);
    void Supprime(TextView sNom) { m_clEntrees.erase(sNom); }
    void Renomme(TextView sAncienNom, TextView sNouveauNom);

    // Notes the query, and gives the sink the names of those that it uses.
    void AjouteReferencesRequete(CRequete& clRequete, IPuitsReferences& iPuits);

    // Opens, updates and saves each user of a query that was saved with another text.
    // False, with the reasons in the error, when one of them could not follow; the others still do.
    bool bPropage(CRequete& clRequete, CXError& clErreur);

private:
    bool bMetAJour(TextView sNom, CXError& clErreur);

    IProjet& m_iProjet;
    std::unordered_map<CTString, CListeRefRequete, stHachageTexte<os::Ignore::CaseAndAccents>,
                       stEgaliteTexte<os::Ignore::CaseAndAccents>>
        m_clEntrees;
};

// One table for each project.
class CRefsCroisees
{
public:
    // Made on first use.
    CRefCroiseeRequete& clGetRefCroiseeProjet(IProjet& iProjet);
    // That of the project which holds the element; null when none does.
    CRefCroiseeRequete* pclTableDuNom(TextView sNom);

    void SupprimeProjet(IProjet& iProjet) { m_clTables.erase(&iProjet); }
    void LibereTout() { m_clTables.clear(); }

private:
    std::map<IProjet*, CRefCroiseeRequete> m_clTables;
};

CRefsCroisees& clGetRefsCroisees();
