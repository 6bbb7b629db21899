/*
 * Holds a query's source file by name and alias, looks it up in the analysis for its identifier
 * and caption, and writes it for FROM.
 */
#include "model/fichier_source.h"

#include "model/global_analyse.h"
#include "model/instantane.h"
#include "model/sql/litteraux.h"

CFicSrc::CFicSrc(TextView sNom, TextView sAlias, bool bAutomatique, std::uint32_t dwValeur)
    : m_sNom(sNom), m_sAlias(sAlias), m_dwValeur(dwValeur), m_bAutomatique(bAutomatique)
{
}

void CFicSrc::LitIdAnalyse(IGlobalAnalyse* piAnalyse)
{
    const TRef<IFichierGenerique> piFichier = piChercheFichier(piAnalyse, m_sNom);
    // A query found under that name gives no identifier; the member then keeps the value it had.
    if (piFichier && !piFichier->bEstRequete())
        m_nIdAnalyse = piFichier->nGetIdFichier();
}

bool CFicSrc::bMemeFichier(const CFicSrc* pclAutre) const
{
    return pclAutre && m_sNom == pclAutre->m_sNom && m_sAlias == pclAutre->m_sAlias;
}

CTString CFicSrc::GetSQL() const
{
    CTString sSQL;
    AjouteSQL(sSQL);
    return sSQL;
}

void CFicSrc::AjouteSQL(CTString& sSQL) const
{
    AjouteNomSQL(sSQL, m_sNom);
    if (!m_sAlias.empty())
    {
        // CLIENT under the alias C is written as the two names with a space between them and no
        // AS.
        sSQL += u' ';
        AjouteNomSQL(sSQL, m_sAlias);
    }
}

CTString CFicSrc::GetLibelle(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    const TRef<IFichierGenerique> piFichier = piChercheFichier(piAnalyse, m_sNom);
    const CTString sLibelle = piFichier ? CTString(piFichier->sGetNomLangue(nLangue)) : m_sNom;
    // The alias C with the caption Customers gives "C (Customers)"; without an alias, "Customers"
    // alone.
    return m_sAlias.empty() ? sLibelle : CTString(os::format(u"%s (%s)", m_sAlias, sLibelle));
}

void CFicSrc::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
}
