#pragma once

// The commands that keep a query in step with the queries it is made of. The result items of a union are those of its
// first part; a query has the parameters of its parts and of its sub-queries.

#include "commands/fonc_util_requete.h"

class CHashNomLogique;

class CFoncRequetesUtilisees : public CFoncUtilRequete
{
protected:
    using CFoncUtilRequete::CFoncUtilRequete;

    // A query that cannot be opened has none.
    void CollecteParametresDe(TextView sRequete, CHashNomLogique& clNoms) const;
    // The query's parameters become those, spelt that way. One that is still in use stays.
    void AdopteParametres(const CHashNomLogique& clNoms);
    void SynchroniseParametresUnion();
    // For a new first part. The sorts stay on the same columns.
    void ReconstruitUnion();
};

// Fails for a part that the union has already, and for the union itself.
class CFAjouteRequeteUNION : public CFoncRequetesUtilisees
{
public:
    explicit CFAjouteRequeteUNION(TextView sRequete);

private:
    CIssue clApplique() override;

    CTString m_sRequete;
};

class CFSupprimeRequeteUNION : public CFoncRequetesUtilisees
{
public:
    explicit CFSupprimeRequeteUNION(int nIndice);

private:
    CIssue clApplique() override;

    int m_nIndice;
};

class CFModifieOrdreRequeteUNION : public CFoncRequetesUtilisees
{
public:
    // A new index out of range puts the part last.
    CFModifieOrdreRequeteUNION(int nAncien, int nNouveau);

private:
    CIssue clApplique() override;

    int m_nAncien;
    int m_nNouveau;
};

// Fails for a union without parts.
class CFSynchroRequeteUNION : public CFoncRequetesUtilisees
{
public:
    CFSynchroRequeteUNION();

private:
    CIssue clApplique() override;
    void SynchroniseResultats(CRequete& clPartie);
    CRubAlias& clPlaceResultat(TextView sNom, int nIndice, const CRequete& clPartie);
};

class CFSynchroRequeteSELECT : public CFoncRequetesUtilisees
{
public:
    // The parameters of the sub-query that a value names count too, even before the value is in place.
    explicit CFSynchroRequeteSELECT(const CValSel* pclValeur = nullptr);

private:
    CIssue clApplique() override;

    CTString m_sSousRequete;
};
