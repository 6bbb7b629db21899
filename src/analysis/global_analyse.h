#pragma once

// analysis/ works things out from a query and its analysis: the shared access to an analysis (this header), the joins
// between files (jointures/), typed SQL read back into the model (retro/), the SQL language of the code pane
// (langage/), the query in French (description/) and the keys that would speed it up (optimiseur/).

#include "lib/interface.h"
#include "lib/table_hachage.h"
#include "model/global_analyse.h"
#include "model/services.h"

// Gives a query the face of a data file. The editor hands it in through a TService.
class IFabriqueFichierRequete
{
public:
    // Null when the query has no analysis.
    virtual TRef<IFichierGenerique> piCreeFichier(CRequete& clRequete) = 0;

protected:
    ~IFabriqueFichierRequete() = default;
};

class CHashGlobalAnalyse;

// The host's analysis, followed by the project's queries as further files. It never keeps a query alive.
// One made with clCree is private; shared ones come from the cache.
class CGlobalAnalyse : public CImplInterfaceAddRefRelease<IGlobalAnalyse>
{
public:
    // Without a project, the current one.
    CGlobalAnalyse(IAnalyse& iAnalyse, IProjet* piProjet);
    ~CGlobalAnalyse() override;

    IAnalyse* piGetAnalyse() override { return m_piAnalyse; }
    IProjet* piGetProjet() const override { return m_piProjet; }
    void EnregistreRequete(CRequete& clRequete) override;
    void SetRequeteValide(TextView sNom, bool bValide) override { m_clValidites[sNom] = bValide; }

    // A query hides a file of the same name.
    int nGetNbFichier() override;
    bool bExisteFichier(TextView sNom) override;
    TRef<IFichierGenerique> piGetFichierParNom(TextView sNom) override;
    TRef<IFichierGenerique> piGetFichier(int nIndice) override;

    Text sGetNomFichier() const override { return m_piAnalyse->sGetNomFichier(); }
    Text sGetRepertoire() const override { return m_piAnalyse->sGetRepertoire(); }
    Text sGetNom() const override { return m_piAnalyse->sGetNom(); }
    std::uint64_t nGetLecture() const override { return m_piAnalyse->nGetLecture(); }
    int nGetNbLiaisons() const override { return m_piAnalyse->nGetNbLiaisons(); }
    const stLiaison* pclGetLiaison(int nIndice) const override { return m_piAnalyse->pclGetLiaison(nIndice); }
    std::span<const stLiaison* const> tabLiaisonsDuFichier(TextView sFichier) const override;
    std::span<const stDossierAnalyse> tabDossiers() const override { return m_piAnalyse->tabDossiers(); }
    std::vector<stConnexion> tabConnexions() const override { return m_piAnalyse->tabConnexions(); }
    TRef<IDescriptionAnalyse> piGetDescriptionAnalyse(bool bRecharge) override;

private:
    friend class CHashGlobalAnalyse;

    std::vector<Text> tabRequetes() const;
    bool bEstRequete(TextView sNom) const;
    TRef<IFichierGenerique> piOuvreRequete(TextView sNom);

    TRef<IAnalyse> m_piAnalyse;
    IProjet* m_piProjet;
    CHashGlobalAnalyse* m_pclCache = nullptr;  // while it is in one
    CTTableNoms<bool> m_clValidites;           // of the queries checked so far
    CEnsembleNoms m_clEnVerification;
};

// One CGlobalAnalyse for each analysis of the host, for as long as somebody holds it.
class CHashGlobalAnalyse : public IFournisseurAnalyse
{
public:
    CHashGlobalAnalyse() = default;
    CHashGlobalAnalyse(const CHashGlobalAnalyse&) = delete;
    CHashGlobalAnalyse& operator=(const CHashGlobalAnalyse&) = delete;
    virtual ~CHashGlobalAnalyse() { LibereTout(); }

    TRef<IGlobalAnalyse> piGetGlobalAnalyse(IProjet* piProjet, TextView sChemin) override;

    // These queries, or all of them, are checked again when they next serve as a file.
    void OublieRequete(const IProjet& iProjet, TextView sNom);
    void OublieVerifications();

    // Those who hold an analysis keep it; the next request makes a new one.
    void LibereTout();

private:
    friend class CGlobalAnalyse;

    std::unordered_map<const IAnalyse*, CGlobalAnalyse*> m_clAnalyses;
};

// The module's cache.
CHashGlobalAnalyse& clGetCacheAnalyses();
