/*
 * Lets other modules read a query as they read a data file, with its items, sorts, groups,
 * parameters and SQL text. Simple answers are forwarded inline to the model query, and the rest is
 * in the source file. The virtual clGetResultat() is the one point where a union differs: it swaps
 * the query that items and sorts are read from, and leaves the rest alone.
 */
#pragma once

#include "contract/requete.h"
#include "lib/interface.h"
#include "model/global_analyse.h"
#include "model/requete.h"

// A query as a data file. Make it with piCreeIRequete.
class CRequeteInterface : public CImplInterfaceAddRefRelease<IRequete>
{
public:
    // Neither argument is checked beyond being a reference; piCreeIRequete makes sure that the
    // analysis exists.
    CRequeteInterface(CRequete& clRequete, IGlobalAnalyse& iAnalyse) : m_pclRequete(&clRequete), m_piAnalyse(&iAnalyse)
    {
    }

    bool bEstRequete() const override { return true; }
    TextView pszGetNom() const override { return m_pclRequete->GetNom(); }
    Text pszGetChemin() const override { return m_pclRequete->pszGetNomPhysique(); }
    Text pszGetLibelle() const override { return m_pclRequete->GetLibelle(); }
    // Same answer as bAnalyseValide(): the query must be a graphical select and its analysis must
    // be valid.
    bool bEstUtilisable() const override { return bAnalyseValide(); }
    bool bEstUtilisableRapo() const override;
    eGenreFichier nGetTypeFichier() const override { return eGenreFichier::Requete; }
    std::vector<const stLiaison*> tabLiaisonsId(IdAnalyse nIdFichier) const override;

    // The count must come from the same query as the lookups by index. If one of them bypassed
    // clGetResultat(), a caller looping over a graphical union would mix the indices of two
    // queries.
    int nGetNbRubrique() const override { return clGetResultat().nGetNbRubriquesResultat(); }
    bool bExisteRubrique(TextView sNom) const override { return clGetResultat().pclChercheRubriqueResultat(sNom); }
    TRef<IRubriqueGenerique> piGetRubrique(TextView sNom) override;
    // Goes through the typed lookup, so both give the same kind of face for an index.
    TRef<IRubriqueGenerique> piGetRubriqueIndice(int nIndice) override { return piGetRubriqueRequete(nIndice); }
    TRef<IRubriqueRequete> piGetRubriqueRequete(int nIndice) override;
    TRef<IRubriqueRequete> piChercheRubriqueAnalyse(TextView sRubrique, TextView sFichier) override;
    std::optional<Text> bGetNomAfficheRubrique(TextView sNom) const override;

    // Sorts follow the result items through clGetResultat(), but the groups just below stay with
    // the query itself.
    int nGetNbRubriqueTri() const override { return clGetResultat().nGetNbRubriquesTri(); }
    TRef<IRubriqueRequete> piGetRubriqueTri(int nIndice) override;
    int nGetNbRubriqueGroupe() const override { return m_pclRequete->nGetNbRubriquesGroupe(); }
    TRef<IRubriqueRequete> piGetRubriqueGroupe(int nIndice) override;

    int nGetNbParametre() const override { return m_pclRequete->nGetNbParametres(); }
    Text pszGetNomParametre(int nIndice) const override;
    Text pszGetValeurParametre(int nIndice) const override;
    void SetValeurParametre(int nIndice, TextView sValeur) override;
    bool bGetEtatParametre(int nIndice) const override;
    void SetEtatParametre(int nIndice, bool bActif) override;
    TRef<IRequeteParametre> piGetParametre(int nIndice) override;
    TRef<IRequeteParametre> piGetParametreNom(TextView sNom) override;

    int nGetNbFichier() const override { return m_pclRequete->nGetNbFichiersSource(); }
    Text pszGetNomFichier(int nIndice) const override { return pszGetAliasFichier(nIndice, false); }
    Text pszGetAliasFichier(int nIndice, bool bAlias) const override;

    bool bAnalyseValide() const override
    {
        // The kind is tested first, so the model is not asked about the analysis of a query that
        // is not a graphical select.
        return m_pclRequete->bEstSelectGraphique() && m_pclRequete->bAnalyseValide();
    }
    // Not the same question as bEstModeGraphique(): a query in SQLAnalyse mode answers true here
    // whatever the model says there. bVerifieOperation relies on the other one.
    bool bEstGraphique() const override { return m_pclRequete->eGetModeEdition() != eModeEdition::CodeSQL; }
    bool bEstModeGraphique() const override { return m_pclRequete->bEstGraphique(); }
    bool bVerifieOperation(eOperationRequete eOperation, Text* psRaison) const override;

    Text GetSQL(ePresentationSQL ePresentation) const override;
    std::optional<Text> pszGetSQLValeurs(std::span<const std::optional<Text>> tabValeurs) const override;
    bool DecritRequete(IDescripteurRequete& iBuilder) const override;
    std::uint32_t nGetCompteurSauvegarde() const override { return m_pclRequete->dwGetCompteurSauvegardes(); }

    // The two references are to objects that the face holds, so keep the face for as long as they
    // are used.
    IGlobalAnalyse& clGetGlobalAnalyse() const override { return *m_piAnalyse; }
    CRequete& clGetRequete() const override { return *m_pclRequete; }

protected:
    // The query whose result items and sorts the face shows.
    virtual CRequete& clGetResultat() const { return *m_pclRequete; }

private:
    // Null gives null, so callers can pass the result of a lookup straight in.
    TRef<IRubriqueRequete> piCreeFace(CRubrique* pclRubrique) const;

    TRef<CRequete> m_pclRequete;
    TRef<IGlobalAnalyse> m_piAnalyse;
};

// The items of a graphical union say nothing of where they come from: it shows those of its first part.
class CRequeteInterfaceUnion final : public CRequeteInterface
{
public:
    using CRequeteInterface::CRequeteInterface;

private:
    // Private, yet reached by the base class through the virtual call: the inherited item and sort
    // methods work on the first part without being overridden.
    CRequete& clGetResultat() const override;

    // Null until the first read of an item or a sort. Mutable because the const clGetResultat()
    // fills it.
    mutable TRef<CRequete> m_pclPremierePartie;
};

// Null without a query, and for one that has no analysis.
TRef<IRequete> piCreeIRequete(CRequete* pclRequete);
// Null as well when the load gives no query.
TRef<IRequete> piChargeIRequete(IProjet* piProjet, TextView sNom, TextView sChemin, bool bLectureEcriture);
