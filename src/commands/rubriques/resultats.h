#pragma once

// The commands on the SELECT list.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_analyse.h"
#include "model/rubriques/rub_resultat.h"

// Appends a result item; in a grouped query it is grouped too. Fails when the name is empty or taken.
class CFAjouteRubriqueResultat : public CFoncUtilRequete
{
public:
    // The items of a union have no source.
    CFAjouteRubriqueResultat(TextView sNom, CRubrique* pclSource);

protected:
    CFAjouteRubriqueResultat(const stFicheFonc& stFiche, TextView sNom, CRubrique* pclSource);

    virtual void Regroupe(CRubAlias* pclResultat);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    CTString m_sNom;
    TRef<CRubrique> m_pclSource;
};

class CFoncAjouteRubriqueResultat : public CFAjouteRubriqueResultat
{
public:
    explicit CFoncAjouteRubriqueResultat(TextView sNom = {}, CRubrique* pclSource = nullptr);

private:
    void Regroupe(CRubAlias* pclResultat) override;
};

// Each becomes a result item, under a name that is free.
class CFoncColleRubriqueAnalyse : public CFoncUtilRequete
{
public:
    explicit CFoncColleRubriqueAnalyse(TListe<CRubAnalyse> tabRubriques);

private:
    CIssue clApplique() override;

    TListe<CRubAnalyse> m_tabRubriques;
};

// Its sort goes with it; its conditions stay, on the item that it showed.
class CFSupprimeRubriqueResultat : public CFoncUtilRequete
{
public:
    CFSupprimeRubriqueResultat(CRubAlias* pclResultat, bool bSupprimeGroupe);

private:
    CIssue clApplique() override;

    TRef<CRubAlias> m_pclResultat;
    bool m_bSupprimeGroupe;
};

// Its group stays too.
class CFoncSupprimeRubriqueResultat : public CFoncUtilRequete
{
public:
    explicit CFoncSupprimeRubriqueResultat(CRubAlias* pclResultat = nullptr);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CRubAlias> m_pclResultat;
};

// Whatever referred to a result item that has left the list turns to the item that it showed.
class CFoncDisconnectRubriqueResultat : public CFoncUtilRequete
{
public:
    explicit CFoncDisconnectRubriqueResultat(CRubAlias* pclResultat);

private:
    CIssue clApplique() override;

    TRef<CRubAlias> m_pclResultat;
};

// The same, but a group condition takes over the item's aggregate, and the item's group may go.
class CFDisconnectRubriqueResultat : public CFoncUtilRequete
{
public:
    CFDisconnectRubriqueResultat(CRubAlias* pclResultat, bool bSupprimeGroupe);

private:
    CIssue clApplique() override;

    TRef<CRubAlias> m_pclResultat;
    bool m_bSupprimeGroupe;
};

// Fails when the new name is invalid, or is another result item's.
class CFRenommeRubriqueResultat : public CFoncUtilRequete
{
public:
    // nOptions goes to the host with the rename.
    explicit CFRenommeRubriqueResultat(TextView sAncienNom = {}, TextView sNouveauNom = {}, std::uint32_t nOptions = 0);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    CTString m_sAncienNom;
    CTString m_sNouveauNom;
};

// An index out of range moves nothing.
class CFChangeIndiceRubriqueResultat : public CFoncUtilRequete
{
public:
    CFChangeIndiceRubriqueResultat(CRubAlias* pclResultat, int nIndice);

protected:
    explicit CFChangeIndiceRubriqueResultat(const stFicheFonc& stFiche) : CFoncUtilRequete(stFiche) {}

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CRubAlias> m_pclResultat;
    int m_nIndice = 0;
};

struct CFoncChangeIndiceRubriqueResultat : CFChangeIndiceRubriqueResultat
{
    CFoncChangeIndiceRubriqueResultat();
};

// Gives a result item an aggregate, changes it, or with eAgregat::Aucun takes it away.
class CFModifieAgregatRubriqueResultat : public CFoncUtilRequete
{
public:
    explicit CFModifieAgregatRubriqueResultat(CRubAlias* pclResultat = nullptr, eAgregat eFonction = eAgregat::Aucun,
                                              bool bDistinct = false);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
    CIssue clAjouteAgregat();
    CIssue clRetireAgregat(CRubrique* pclAgregee);

    TRef<CRubAlias> m_pclResultat;
    eAgregat m_eFonction;
    bool m_bDistinct;
};
