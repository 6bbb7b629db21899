#pragma once

#include "lib/chaine.h"
#include "model/objet_modele.h"

class IGlobalAnalyse;

// A source file of a query: a data file of the analysis or another query, perhaps under an alias.
// The FROM list, the items that read it and the leaves of the join tree share the object.
class CFicSrc : public CObjetModele
{
public:
    bool operator==(const CFicSrc&) const = default;
    explicit CFicSrc(TextView sNom, TextView sAlias = {}, bool bAutomatique = false, std::uint32_t dwValeur = 0);

    const CTString& sGetNom() const { return m_sNom; }
    const CTString& sGetAlias() const { return m_sAlias; }
    // What the query calls the file: its alias when it has one.
    const CTString& sGetAliasOuNom() const { return m_sAlias.empty() ? m_sNom : m_sAlias; }
    const CTString& pszGetNom(bool bAlias) const { return bAlias ? sGetAliasOuNom() : m_sNom; }
    void SetNom(TextView sNom) { m_sNom = sNom; }
    void SetAlias(TextView sAlias) { m_sAlias = sAlias; }

    // The creation option: set for a file that is only there to join others. Not stored.
    bool bEstAutomatique() const { return m_bAutomatique; }
    void SetAutomatique(bool bAutomatique) { m_bAutomatique = bAutomatique; }

    // Not 0 when the file stands for a sub-query written in FROM, which the analysis does not know.
    std::uint32_t dwGetValeur() const { return m_dwValeur; }

    // The data file's identifier in the analysis; 0 until LitIdAnalyse finds one.
    std::uint64_t nGetIdAnalyse() const { return m_nIdAnalyse; }
    void LitIdAnalyse(IGlobalAnalyse* piAnalyse);

    // Same name and same alias, exactly. False for null.
    bool bMemeFichier(const CFicSrc* pclAutre) const;

    // As FROM names it.
    CTString GetSQL() const;
    // The same, at the end of the text.
    void AjouteSQL(CTString& sSQL) const;
    // "alias (caption)". The caption is the file's name when no analysis knows it; language 0 is the default one.
    CTString GetLibelle(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const;

    void Memorise(CInstantane& clInstantane) override;

private:
    CTString m_sNom;
    CTString m_sAlias;
    std::uint64_t m_nIdAnalyse = 0;
    std::uint32_t m_dwValeur = 0;
    bool m_bAutomatique = false;
};

inline TRef<CFicSrc> pclCreeFicSrc(TextView sNom, TextView sAlias = {}, bool bAutomatique = false,
                                   std::uint32_t dwValeur = 0)
{
    return clCree<CFicSrc>(sNom, sAlias, bAutomatique, dwValeur);
}
