/*
 * Pairs a live query parameter with a snapshot of what the query deduces about it. Name, value,
 * state and comment are read from or written to the parameter at each call. The deduced type, the
 * column it comes from and the result index are computed once by the constructor, so a face kept
 * across a change of the query still gives the old ones.
 */
#pragma once

#include "contract/requete.h"
#include "lib/interface.h"
#include "model/requete.h"

// A parameter, with what its conditions tell of it at the time the face is made.
class CRequeteParametreInterface final : public CImplInterfaceAddRefRelease<IRequeteParametre>
{
public:
    // Members are initialised in declaration order, and m_pclColonne reads m_stType, so m_stType
    // must stay declared before it. The cast gives null when the deduced item is not an analysis
    // column; the file and column names are then empty.
    CRequeteParametreInterface(IGlobalAnalyse& iAnalyse, CRequete& clRequete, CParam& clParametre)
        : m_pclRequete(&clRequete), m_pclParametre(&clParametre),
          m_stType(clRequete.stDetermineTypeParametre(&iAnalyse, &clParametre)),
          m_pclColonne(dynamic_cast<CRubAnalyse*>(pclGetExpression(m_stType.pclRubrique))),
          m_nIndiceRubrique(clRequete.nChercheRubriqueResultatParametre(&clParametre))
    {
    }

    Text pszGetNom() const override { return m_pclParametre->sGetNom(); }
    Text pszGetValeur() const override { return m_pclParametre->sGetValeur(); }
    void SetValeur(TextView sValeur) override { m_pclParametre->SetValeur(sValeur); }
    bool bGetEtat() const override { return m_pclParametre->bEstActif(); }
    void SetEtat(bool bActif) override { m_pclParametre->SetActif(bActif); }

    Text pszGetNomFichier() const override { return m_pclColonne ? m_pclColonne->pszGetNomFichier(false) : CTString(); }
    Text pszGetNomRubrique() const override { return m_pclColonne ? m_pclColonne->sGetNom() : CTString(); }
    eQBTYPES nGetTypeDeduit() const override { return m_stType.eType; }
    bool bGetValeurDeduite() const override { return m_stType.bListe; }
    bool bGetLike() const override { return m_stType.bLike; }

    Text pszGetCommentaire() const override { return m_pclParametre->GetCommentaire(); }
    void SetCommentaire(TextView sCommentaire) override { m_pclParametre->SetCommentaire(sCommentaire); }
    int nGetIndiceRubrique() const override { return m_nIndiceRubrique; }
    bool bGetActif() const override { return m_pclParametre->bEstActif(); }

private:
    TRef<CRequete> m_pclRequete;
    TRef<CParam> m_pclParametre;
    stTypeParametre m_stType;
    TRef<CRubAnalyse> m_pclColonne;
    int m_nIndiceRubrique;
};
