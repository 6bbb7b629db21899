#pragma once

// The commands on parameters, and on the items that stand for them.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_parametre.h"

// A command on one parameter of the query. Its script line is the parameter's name and one more argument.
class CFoncParametre : public CFoncUtilRequete
{
protected:
    CFoncParametre(const stFicheFonc& stFiche, CParam* pclParametre);

    virtual bool bModifie(CParam& clParametre) = 0;
    bool bLitArguments(ICommandePilotage& clCommande) override;

private:
    bool bApplique() final;

    TRef<CParam> m_pclParametre;
};

class CFModifieValeurParametre : public CFoncParametre
{
public:
    explicit CFModifieValeurParametre(CParam* pclParametre = nullptr, TextView sValeur = {});

private:
    bool bModifie(CParam& clParametre) override;
    bool bLitArguments(ICommandePilotage& clCommande) override;
    bool bVautPourTexteSQL() const override { return true; }

    CTString m_sValeur;
};

class CFModifieActiveParametre : public CFoncParametre
{
public:
    explicit CFModifieActiveParametre(CParam* pclParametre = nullptr, bool bActif = true);

private:
    bool bModifie(CParam& clParametre) override;
    bool bLitArguments(ICommandePilotage& clCommande) override;
    bool bVautPourTexteSQL() const override { return true; }

    bool m_bActif;
};

class CFModifieCommentaireParametre : public CFoncParametre
{
public:
    CFModifieCommentaireParametre(CParam* pclParametre, TextView sCommentaire);

private:
    bool bModifie(CParam& clParametre) override;

    CTString m_sCommentaire;
};

class CFModifieIndiceParametre : public CFoncParametre
{
public:
    explicit CFModifieIndiceParametre(CParam* pclParametre = nullptr, int nIndice = 0);

private:
    bool bModifie(CParam& clParametre) override;
    bool bLitArguments(ICommandePilotage& clCommande) override;
    bool bVautPourTexteSQL() const override { return true; }

    int m_nIndice;
};

// When another parameter has the name, the conditions on this one turn to that one. Fails for an invalid name.
class CFModifieNomParametre : public CFoncParametre
{
public:
    explicit CFModifieNomParametre(CParam* pclParametre = nullptr, TextView sNom = {});

private:
    bool bModifie(CParam& clParametre) override;
    bool bLitArguments(ICommandePilotage& clCommande) override;
    void Fusionne(CParam& clParametre, CParam& clExistant);

    CTString m_sNom;
};

class CFAjouteParametreSiInexistant : public CFoncUtilRequete
{
public:
    explicit CFAjouteParametreSiInexistant(CParam* pclParametre);

private:
    bool bApplique() override;

    TRef<CParam> m_pclParametre;
};

// With bGardeNom the name stays, and keeps the parameter's number for when it comes back.
class CFSupprimeParametreSiInutile : public CFoncUtilRequete
{
public:
    explicit CFSupprimeParametreSiInutile(CParam* pclParametre, bool bGardeNom = false);

private:
    bool bApplique() override;

    TRef<CParam> m_pclParametre;
    bool m_bGardeNom;
};

// The same for the parameter that a value names, once the value has left the query: the value may be a copy.
class CFoncSupprimeParametreSiInutile : public CFoncUtilRequete
{
public:
    CFoncSupprimeParametreSiInutile(const CParam& clValeur, bool bGardeNom);

private:
    bool bApplique() override;

    CTString m_sNom;
    bool m_bGardeNom;
};

class CFAjouteRubParametre : public CFoncUtilRequete
{
public:
    explicit CFAjouteRubParametre(CRubParametre* pclRubrique);

private:
    bool bApplique() override;

    TRef<CRubParametre> m_pclRubrique;
};

class CFSupprimeRubParametre : public CFoncUtilRequete
{
public:
    explicit CFSupprimeRubParametre(CRubParametre* pclRubrique);

private:
    bool bApplique() override;

    TRef<CRubParametre> m_pclRubrique;
};

class CFModifieValParamRubParametre : public CFoncUtilRequete
{
public:
    CFModifieValParamRubParametre(CRubParametre* pclRubrique, CParam* pclParametre);

private:
    bool bApplique() override;

    TRef<CRubParametre> m_pclRubrique;
    TRef<CParam> m_pclParametre;
};
