#pragma once

// The commands on the ORDER BY list.

#include "commands/fonc_util_requete.h"
#include "model/rubriques/rub_resultat.h"

// On a result item or a parameter item. Fails when it is sorted already.
class CFAjouteRubriqueTri : public CFoncUtilRequete
{
public:
    explicit CFAjouteRubriqueTri(CRubrique* pclRubrique = nullptr, eSensTri eSens = eSensTri::Croissant);

private:
    CIssue clApplique() override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    TRef<CRubrique> m_pclRubrique;
    eSensTri m_eSens;
};

// A command on one sort of the query. A script names the sort first: by what it sorts on, or by its index.
class CFoncTri : public CFoncUtilRequete
{
protected:
    CFoncTri(const stFicheFonc& stFiche, CRubTri* pclTri) : CFoncUtilRequete(stFiche), m_pclTri(pclTri) {}

    virtual void Modifie(CRubTri& clTri) = 0;
    CIssue clLitTri(ICommandePilotage& clCommande, int nNbArguments);

private:
    CIssue clApplique() final;

    TRef<CRubTri> m_pclTri;
};

// A parameter item goes with its sort.
class CFSupprimeRubriqueTri : public CFoncTri
{
public:
    explicit CFSupprimeRubriqueTri(CRubTri* pclTri = nullptr);

private:
    void Modifie(CRubTri& clTri) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;
};

class CFChangeTri : public CFoncTri
{
public:
    explicit CFChangeTri(CRubTri* pclTri = nullptr, eSensTri eSens = eSensTri::Croissant);

private:
    void Modifie(CRubTri& clTri) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    eSensTri m_eSens;
};

// An index out of range moves nothing.
class CFChangeIndiceRubriqueTri : public CFoncTri
{
public:
    CFChangeIndiceRubriqueTri(CRubTri* pclTri, int nIndice);

protected:
    explicit CFChangeIndiceRubriqueTri(const stFicheFonc& stFiche) : CFoncTri(stFiche, nullptr) {}

private:
    void Modifie(CRubTri& clTri) override;
    CIssue clLitArguments(ICommandePilotage& clCommande) override;

    int m_nIndice = 0;
};

struct CFoncChangeIndiceRubriqueTri : CFChangeIndiceRubriqueTri
{
    CFoncChangeIndiceRubriqueTri();
};
