#pragma once

#include "contract/requete.h"
#include "lib/interface.h"
#include "model/global_analyse.h"
#include "model/requete.h"

// A result item, or a parameter item, as an item of a data file. One that shows an analysis item answers as it does.
class CRubResInterface final : public CImplInterfaceAddRefRelease<IRubriqueRequete>
{
public:
    CRubResInterface(IGlobalAnalyse& iAnalyse, CRequete& clRequete, CRubrique& clRubrique);

    // False when it shows an item that the analysis does not have.
    bool bResoutRubriqueAnalyse() const;

    bool bEstRubriqueRequete() const override { return true; }
    TextView pszGetNom() const override;
    Text pszGetLibelle() const override;
    eQBTYPES nGetType() const override;
    int nGetTaille() const override;
    IdAnalyse nGetIdRubrique() const override;
    IdAnalyse nGetIdFichier() const override;
    eGenreCle eGetGenreCle() const override;
    int nGetDimension() const override { return 1; }
    int nGetIndice() const override { return m_pclRequete->nGetIndiceRubriqueResultat(m_pclRubrique); }
    Text GetNomType() const override;
    bool bEstMasquee() const override { return false; }
    int nGetChiffres() const override { return stGetPrecision().nChiffres; }
    int nGetDecimales() const override { return stGetPrecision().nDecimales; }
    Text pszGetNote() const override;

    int nGetTailleType() const override;
    int nGetTailleUtile() const override;
    Text pszGetDescription() const override;
    eNatureRubrique nGetNature() const override;
    eSensTri nGetSensTri() const override;
    Text GetNomAffiche() const override { return pclGetExpression(m_pclRubrique)->GetNomAffiche(); }
    Text pszGetNomFichierSource(bool bAlias, int nIndice) const override;
    Text pszGetNomRubriqueSource(int nIndice) const override;
    Text pszGetNomOrigine(bool bResultat, int nIndice) const override;
    Text pszGetNomResultat() const override;

private:
    struct stPrecision
    {
        int nChiffres = 0;
        int nDecimales = 0;
    };

    const CRubAlias* pclGetResultat() const { return dynamic_cast<const CRubAlias*>(m_pclRubrique.get()); }
    const CParam* pclGetParametre() const;
    template <class TRubrique>
    TRubrique* pclMontre() const
    {
        return dynamic_cast<TRubrique*>(pclGetExpression(m_pclRubrique));
    }
    const CRubAnalyse* pclGetSource(int nIndice) const;
    void ChercheOrigine(int nProfondeur) const;
    IRubriqueGenerique* piGetOrigine() const;
    stPrecision stGetPrecision() const;

    TRef<IGlobalAnalyse> m_piAnalyse;
    TRef<CRequete> m_pclRequete;
    TRef<CRubrique> m_pclRubrique;

    // Looked up on first use: it may be in another query, which has then to be opened.
    mutable std::optional<TRef<IRubriqueGenerique>> m_piOrigine;
};
