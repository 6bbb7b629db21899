#pragma once

// The commands on parameters, and on the items that stand for them.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_parametre.h"

// A command on one parameter of the query. Its script line is the parameter's name and one more argument.
class CFoncParametre : public CFoncUtilRequete
{
protected:
    CFoncParametre(const stFicheFonc& stFiche, CParam* pclParametre);

    virtual CIssue clModifie(CParam& clParametre) = 0;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

private:
    CIssue clApplique() final;

    TRef<CParam> m_pclParametre;
};

class CFModifieValeurParametre : public CFoncParametre
{
public:
    explicit CFModifieValeurParametre(CParam* pclParametre = nullptr, TextView sValeur = {});

private:
    CIssue clModifie(CParam& clParametre) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
    bool bVautPourTexteSQL() const override { return true; }

    CTString m_sValeur;
};

class CFModifieActiveParametre : public CFoncParametre
{
public:
    explicit CFModifieActiveParametre(CParam* pclParametre = nullptr, bool bActif = true);

private:
    CIssue clModifie(CParam& clParametre) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
    bool bVautPourTexteSQL() const override { return true; }

    bool m_bActif;
};

class CFModifieCommentaireParametre : public CFoncParametre
{
public:
    CFModifieCommentaireParametre(CParam* pclParametre, TextView sCommentaire);

private:
    CIssue clModifie(CParam& clParametre) override;

    CTString m_sCommentaire;
};

class CFModifieIndiceParametre : public CFoncParametre
{
public:
    explicit CFModifieIndiceParametre(CParam* pclParametre = nullptr, int nIndice = 0);

private:
    CIssue clModifie(CParam& clParametre) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
    bool bVautPourTexteSQL() const override { return true; }

    int m_nIndice;
};

// When another parameter has the name, the conditions on this one turn to that one. Fails for an invalid name.
class CFModifieNomParametre : public CFoncParametre
{
public:
    // nOptions goes to the host with the rename, or the merge into the parameter that has that name already.
    explicit CFModifieNomParametre(CParam* pclParametre = nullptr, TextView sNom = {}, std::uint32_t nOptions = 0);

private:
    CIssue clModifie(CParam& clParametre) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
    void Fusionne(CParam& clParametre, CParam& clExistant);

    CTString m_sNom;
};

class CFAjouteParametreSiInexistant : public CFoncUtilRequete
{
public:
    explicit CFAjouteParametreSiInexistant(CParam* pclParametre);

private:
    CIssue clApplique() override;

    TRef<CParam> m_pclParametre;
};

// With bGardeNom the name stays, and keeps the parameter's number for when it comes back.
class CFSupprimeParametreSiInutile : public CFoncUtilRequete
{
public:
    explicit CFSupprimeParametreSiInutile(CParam* pclParametre, bool bGardeNom = false);

private:
    CIssue clApplique() override;

    TRef<CParam> m_pclParametre;
    bool m_bGardeNom;
};

// The same for the parameter that a value names, once the value has left the query: the value may be a copy.
class CFoncSupprimeParametreSiInutile : public CFoncUtilRequete
{
public:
    CFoncSupprimeParametreSiInutile(const CParam& clValeur, bool bGardeNom);

private:
    CIssue clApplique() override;

    CTString m_sNom;
    bool m_bGardeNom;
};

class CFAjouteRubParametre : public CFoncUtilRequete
{
public:
    explicit CFAjouteRubParametre(CRubParametre* pclRubrique);

private:
    CIssue clApplique() override;

    TRef<CRubParametre> m_pclRubrique;
};

class CFSupprimeRubParametre : public CFoncUtilRequete
{
public:
    explicit CFSupprimeRubParametre(CRubParametre* pclRubrique);

private:
    CIssue clApplique() override;

    TRef<CRubParametre> m_pclRubrique;
};

class CFModifieValParamRubParametre : public CFoncUtilRequete
{
public:
    CFModifieValParamRubParametre(CRubParametre* pclRubrique, CParam* pclParametre);

private:
    CIssue clApplique() override;

    TRef<CRubParametre> m_pclRubrique;
    TRef<CParam> m_pclParametre;
};
