#pragma once

#include "commands/facades/requete_access_jointure.h"
#include "dialogs/analysis/liste_analyse.h"
#include "dialogs/base/dialogue_requete.h"

// Adds a join condition between two items of the files that the facade's joins use.
class CTQJointureAjoute : public CTQDialogRequete, private IFiltreSelectionRubrique
{
public:
    CTQJointureAjoute(CRequeteAccessMultiJointure& clAcces, bool bModifiable, gui::WindowHandle hParent);

protected:
    using stCote = CRequeteAccessMultiJointure::stCote;

    void vInit() override;
    virtual bool bEcritCondition(const stCote& stGauche, const stCote& stDroite);

    // What the first item could be joined with: the items that the analysis links to it, then the other files' keys.
    void RemplitSecondeListe() const;

    CRequeteAccessMultiJointure& m_clAcces;

private:
    void RET() override;

    void AjouteCles(const CFicSrc& clFichier) const;
    void AjouteRubriquesLiees(const stCote& stPremiere) const;
    void ChoisitRubrique(TextView sListe);
    CTString sGetNomDansRequete(TextView sFichier, TextView sAlias, TextView sRubrique) const;

    bool bFichierAccepte(TextView sFichier) const override { return m_clAcces.bUtiliseFichier(sFichier); }
    bool bRequeteAccepte(TextView sRequete) const override { return bFichierAccepte(sRequete); }
    bool bRubriqueAccepte(TextView, TextView) const override { return true; }
};

// The same window, on the facade's selected condition.
class CTQJointureModifie final : public CTQJointureAjoute
{
public:
    using CTQJointureAjoute::CTQJointureAjoute;

private:
    void vInit() override;
    bool bEcritCondition(const stCote& stGauche, const stCote& stDroite) override;
};
