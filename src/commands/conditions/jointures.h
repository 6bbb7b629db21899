#pragma once

// The commands on the join tree.

#include "commands/fonc_util_requete.h"
#include "model/requete.h"

// Drops what the query no longer uses, and determines its joins again if need be: see CRequete::bVerifieFichiers.
class CFDetectionJointure : public CFoncUtilRequete
{
public:
    explicit CFDetectionJointure(const stOptionsVerification& stOptions);

private:
    CIssue clApplique() override;

    stOptionsVerification m_stOptions;
};

// A command on one join. It fails when the tree has no join of that shape any more.
class CFoncSurJointure : public CFoncUtilRequete
{
protected:
    CFoncSurJointure(const stFicheFonc& stFiche, CNoeudJointureOperation* pclNoeud)
        : CFoncUtilRequete(stFiche), m_pclNoeud(pclNoeud)
    {
    }

    virtual CIssue clModifie(CNoeudJointureOperation& clNoeud) = 0;
    void AttacheCotes(CCondJointure& clCondition);

private:
    CIssue clApplique() final;

    TRef<CNoeudJointureOperation> m_pclNoeud;
};

// A cartesian product becomes an inner join.
class CFAjouteConditionJointure : public CFoncSurJointure
{
public:
    CFAjouteConditionJointure(CCondJointure* pclCondition, CNoeudJointureOperation* pclNoeud);

private:
    CIssue clModifie(CNoeudJointureOperation& clNoeud) override;

    TRef<CCondJointure> m_pclCondition;
};

// A join left without conditions becomes a cartesian product.
class CFSupprimeConditionJointure : public CFoncSurJointure
{
public:
    CFSupprimeConditionJointure(CCondJointure* pclCondition, CNoeudJointureOperation* pclNoeud);

private:
    CIssue clModifie(CNoeudJointureOperation& clNoeud) override;

    TRef<CCondJointure> m_pclCondition;
};

class CFModifieConditionJointure : public CFoncSurJointure
{
public:
    CFModifieConditionJointure(CNoeudJointureOperation* pclNoeud, CCondJointure* pclCondition, CRubrique* pclGauche,
                               CRubrique* pclDroite);

private:
    CIssue clModifie(CNoeudJointureOperation& clNoeud) override;

    TRef<CCondJointure> m_pclCondition;
    TRef<CRubrique> m_pclGauche;
    TRef<CRubrique> m_pclDroite;
};

class CFModifieOuterJointure : public CFoncSurJointure
{
public:
    CFModifieOuterJointure(CNoeudJointureOperation* pclNoeud, eTypeJointure eType);

private:
    CIssue clModifie(CNoeudJointureOperation& clNoeud) override;

    eTypeJointure m_eType;
};

enum class eInversionJointure
{
    Echange = 0,  // the two operands change sides

    // The join moves down into that operand, onto the part of it that its conditions use.
    RotationGauche = 1,
    RotationDroite = 2,
};

// A rotation that cannot be made changes nothing, and is still filed as a step, as any other that finds its join.
class CFoncInversionNoeudJointure : public CFoncSurJointure
{
public:
    CFoncInversionNoeudJointure(CNoeudJointureOperation* pclNoeud, eInversionJointure eMode);

private:
    CIssue clModifie(CNoeudJointureOperation& clNoeud) override;

    eInversionJointure m_eMode;
};
