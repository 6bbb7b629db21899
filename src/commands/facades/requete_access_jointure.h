#pragma once

#include "commands/facades/requete_access_base.h"
#include "model/requete.h"

// The facade of the join windows. Its rows are the ON conditions of some joins, join after join.
class CRequeteAccessMultiJointure : public CRequeteAccessBase
{
public:
    struct CCondJointureAccess
    {
        TRef<CNoeudJointureOperation> pclNoeud;
        TRef<CCondJointure> pclCondition;
    };

    // Empty when no row is selected.
    struct stSelection : CCondJointureAccess
    {
        CTString sSQL;
        CTString sTexte;
        CTString sGauche;  // the files of each operand
        CTString sDroite;
        eTypeJointure eType = eTypeJointure::Aucune;
    };

    // One side of a condition.
    struct stCote
    {
        TextView sAliasOuFichier;
        TextView sRubrique;
    };

    // Without nodes, and once the given ones have left the tree, it lists every join of the query.
    explicit CRequeteAccessMultiJointure(IDocumentRequete& iDocument, int nLangue = nGetLangueAffichage(),
                                         TListe<CNoeudJointureOperation> tabNoeuds = {});

    void Charge() override;
    int nGetNbLignes() const override { return std::ssize(m_tabLignes); }
    bool bSelectionneJointure(int nLigne) { return bSelectionne(nLigne); }
    const stSelection& stGetSelection() const { return m_stSelection; }

    // One of the joins is on a source file of that name or alias.
    bool bUtiliseFichier(TextView sFichier) const;

    bool bDetecteJointures(const stOptionsVerification& stOptions);

    // To the innermost join on both files. Both refuse a condition that the join has already.
    bool bAjouteConditionJointure(const stCote& stGauche, const stCote& stDroite);
    bool bModifieConditionJointure(const stCote& stGauche, const stCote& stDroite);

    bool bSupprimeConditionJointure();
    // True also when the selected join is of that kind already.
    bool bModifieOuterJointure(eTypeJointure eType);

private:
    void SelectionneLigne(int nLigne) override;
    void Deselectionne() override { m_stSelection = {}; }
    void ActualiseSelection() override;

    CTTableauPtr<CNoeudJointureOperation> tabGetNoeuds() const;
    CNoeudJointureOperation* pclChoisitNoeud(const CFicSrc* pclGauche, const CFicSrc* pclDroit) const;
    TRef<CRubAnalyse> pclGetRubrique(const stCote& stUnCote) const;

    TListe<CNoeudJointureOperation> m_tabNoeuds;
    CTTableau<CCondJointureAccess> m_tabLignes;
    stSelection m_stSelection;
};
