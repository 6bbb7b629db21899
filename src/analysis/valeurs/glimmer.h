#pragma once

// analysis/valeurs reads values from the project's real data, for the windows in which a value is typed.

#include "contract/contexte_base.h"
#include "lib/verrou_base.h"
#include "model/global_analyse.h"
#include "model/rubriques/rubrique.h"

// The lists of values of one window. From its opening to its end, it holds the lock on the database context.
class CReqGlimmer
{
public:
    enum class eMode
    {
        Distinct = 0,  // the item's values, each once
        Liste = 1,     // the records of its file
    };

    // A list that the database knows under a name. Its first column is the item.
    struct _stCtxReqGlimmer
    {
        CTString sNom;
        bool bPetitFichier = true;  // sorted, and read whole; a large file is browsed a page at a time
        bool bCle = false;          // a large file is only in the item's order when it is a key
    };

    static constexpr int nMAX_PETIT_FICHIER = 10000;

    CReqGlimmer() = default;
    CReqGlimmer(const CReqGlimmer&) = delete;
    CReqGlimmer& operator=(const CReqGlimmer&) = delete;
    ~CReqGlimmer();

    // False without an analysis, or when its data cannot be reached.
    bool bOuvreContexteBase(IGlobalAnalyse* piAnalyse);

    // The index of that list, made if need be; or -1, and sGetErreur says why. The lists of any other item are dropped.
    int nAjouteContexte(CRequete& clRequete, CRubrique& clRubrique, eMode eContenu);
    const CTString& sGetErreur() const { return m_sErreur; }
    // Null out of range.
    const _stCtxReqGlimmer* pclGetContexte(int nContexte) const;

    // These two need a valid index. The next read with eSensLecture::Courant starts from that value of the key.
    void PositionneContexte(int nContexte, TextView sValeur);
    stPageDonnees stLit(int nContexte, eSensLecture eSens, int nNombre);

private:
    struct stSource;

    std::optional<stSource> stChercheSource(CRequete& clRequete, CRubrique& clRubrique);
    bool bDeclare(_stCtxReqGlimmer& stContexte, const stSource& stOrigine, eMode eContenu);
    bool bEchoue(CTString sErreur);
    void LibereContextes();

    std::optional<CVerrouContexteBase> m_clVerrou;
    TRef<IGlobalAnalyse> m_piAnalyse;
    TRef<IDescriptionAnalyse> m_piDescription;
    IContexteBase* m_piBase = nullptr;
    TRef<CRubrique> m_pclRubrique;
    CTTableau<_stCtxReqGlimmer> m_tabContextes;
    CTString m_sErreur;
};
