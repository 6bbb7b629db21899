/*
 * Implements the item that stands for a column of a data file, and writes it as SQL, as a name to
 * show or as a full name to compare. The item holds only a shared source file and a name; its type
 * and label are looked up in the analysis on each call. SQL and comparison use the file's
 * alias-or-name, while the lookups use its real name, so the two must not be swapped. The
 * functions at the end build items, on the query's own source file when it has one of that name.
 */
#include "model/rubriques/rub_analyse.h"

#include "model/global_analyse.h"
#include "model/instantane.h"
#include "model/noms/identificateurs.h"
#include "model/requete.h"
#include "model/sql/litteraux.h"

#include <algorithm>
#include <array>

namespace
{
// As pszGetNomComplet writes it, in the room given when it fits: joins compare their items by the thousand.
class CNomComplet
{
public:
    // "Ventes" and "Prix" need 6 + 1 + 4 = 11 characters and stay in the array; from 65 on, the
    // string takes over. No terminator is written, so the length has to travel with the pointer.
    explicit CNomComplet(const CRubAnalyse& clRubrique)
    {
        const TextView sFichier = clRubrique.pszGetNomFichier(false);
        const TextView sNom = clRubrique.sGetNom();
        m_nTaille = sFichier.size() + 1 + sNom.size();
        char16_t* pcDebut = m_tabPlace.data();
        if (m_nTaille > m_tabPlace.size())
        {
            m_sLong.resize(m_nTaille);
            pcDebut = m_sLong.data();
        }
        char16_t* pcSuite = std::copy(sFichier.begin(), sFichier.end(), pcDebut);
        *pcSuite++ = u'.';
        std::copy(sNom.begin(), sNom.end(), pcSuite);
        m_pcDebut = pcDebut;
    }
    // m_pcDebut may point into this very object, so a copy would point into the other one's array.
    CNomComplet(const CNomComplet&) = delete;
    CNomComplet& operator=(const CNomComplet&) = delete;

    // The view lasts as long as this object: bEgal may use temporaries because they live until its
    // whole expression is done.
    TextView sGet() const { return {m_pcDebut, m_nTaille}; }

private:
    std::array<char16_t, 64> m_tabPlace;
    CTString m_sLong;
    const char16_t* m_pcDebut = nullptr;
    std::size_t m_nTaille = 0;
};
}  // namespace

// Changes the item alone, so the warning on SetNom about items already in a query holds here too.
void CRubAnalyse::Definit(CFicSrc* pclFichier, TextView sNom)
{
    SetFichier(TRef(pclFichier));
    SetNom(sNom);
}

CTString CRubAnalyse::pszGetNomComplet() const
{
    return pszGetNomFichier(false) + u'.' + m_sNom;
}

const CTString& CRubAnalyse::pszGetNomFichier(bool bNomReel) const
{
    // Static, so that a reference can still be returned when there is no file.
    static const CTString s_sAucun;
    // The flag is reversed on the way: pszGetNom takes true for the alias-or-name.
    return m_pclFichier ? m_pclFichier->pszGetNom(!bNomReel) : s_sAucun;
}

int CRubAnalyse::nGetIndiceTableau() const
{
    return nGetIndiceEntreCrochets(m_sNom);
}

CTString CRubAnalyse::GetSQL(CContexteGenerationSQL& clContexte) const
{
    CTString sSQL;
    AjouteSQL(sSQL, clContexte);
    return sSQL;
}

void CRubAnalyse::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& /*clContexte*/) const
{
    AjouteNomSQL(sSQL, m_pclFichier ? TextView(m_pclFichier->pszGetNom(true)) : TextView());
    sSQL += u'.';
    AjouteNomSQLRubrique(sSQL);
}

CTString CRubAnalyse::GetSQLNom() const
{
    CTString sSQL;
    AjouteNomSQLRubrique(sSQL);
    return sSQL;
}

void CRubAnalyse::AjouteNomSQLRubrique(CTString& sSQL) const
{
    // An array index stays outside the name; any other bracket belongs to it. Only a name that ends with a bracket
    // may have an index.
    if (!m_sNom.ends_with(u']'))
        return AjouteNomSQL(sSQL, m_sNom);
    const std::size_t nCrochet = m_sNom.find(u'[');
    if (nCrochet != CTString::npos)
    {
        // The index is written back from its number and must match the whole tail. "Ventes[3]"
        // gives the name "Ventes" followed by [3], while "Prix[HT]" and "A[1][2]" cannot match and
        // are written whole as names.
        const CTString sIndice = u'[' + os::toText(nGetIndiceTableau()) + u']';
        if (TextView(m_sNom).substr(nCrochet) == sIndice)
        {
            AjouteNomSQL(sSQL, TextView(m_sNom).substr(0, nCrochet));
            sSQL += sIndice;
            return;
        }
    }
    AjouteNomSQL(sSQL, m_sNom);
}

CTString CRubAnalyse::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    CTString sFichier = pszGetNomFichier(false);
    CTString sRubrique = m_sNom;
    // Language 0 skips the lookup and keeps the alias-or-name. In another language the file's
    // translated name replaces the alias, and an item that the file lacks keeps its own name.
    if (const auto piFichier = nLangue != 0 ? piChercheFichier(piAnalyse, pszGetNomFichier(true)) : nullptr)
    {
        sFichier = piFichier->sGetNomLangue(nLangue);
        if (const auto piRubrique = piFichier->piGetRubrique(m_sNom))
            sRubrique = piRubrique->sGetNomLangue(nLangue);
    }
    // A whole file is shown as the file alone.
    if (sFichier.empty() || sRubrique.empty())
        return sFichier.empty() ? sRubrique : sFichier;
    return sFichier + u'.' + sRubrique;
}

CTString CRubAnalyse::GetDescription(IGlobalAnalyse* piAnalyse, int /*nProfondeur*/, int nLangue) const
{
    return GetNomAffiche(piAnalyse, nLangue) + u' ';
}

CTString CRubAnalyse::GetLibelle(IGlobalAnalyse* piAnalyse) const
{
    // Without a name the item is the whole file, so the file's label answers. A file or item that
    // the analysis does not know gives an empty label.
    if (bNomVide())
    {
        const auto piFichier = piChercheFichier(piAnalyse, pszGetNomFichier(true));
        return piFichier ? piFichier->pszGetLibelle() : CTString();
    }
    const auto piRubrique = piChercheRubrique(piAnalyse, pszGetNomFichier(true), m_sNom);
    return piRubrique ? piRubrique->pszGetLibelle() : CTString();
}

std::optional<stInfoTypeRubrique> CRubAnalyse::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* /*pclRequete*/)
{
    // Asked for every constant compared with the item as its SQL is written: the file's name is not copied.
    const auto piRubrique =
        piChercheRubrique(piAnalyse, m_pclFichier ? TextView(m_pclFichier->pszGetNom(false)) : TextView(), m_sNom);
    // No type is made up for an unknown item: the caller must handle the empty result.
    if (!piRubrique)
        return std::nullopt;

    const eQBTYPES eType = piRubrique->nGetType();
    return stInfoTypeRubrique{piRubrique->nGetTaille(), eType, piRubrique->nGetDimension(),
                              eTypeLangageDeTypeRubrique(eType)};
}

TRef<CRubrique> CRubAnalyse::pclDuplique() const
{
    return clCree<CRubAnalyse>(*this);
}

bool CRubAnalyse::bEgal(const CRubrique* pclAutre) const
{
    // The static_cast checks nothing, so the base test has to stay first: the cast is reached only
    // once that has passed. Names are compared with the alias-or-name, so one file under two
    // aliases gives different items.
    return CRubrique::bEgal(pclAutre) &&
           bMemeNom(CNomComplet(*this).sGet(), CNomComplet(*static_cast<const CRubAnalyse*>(pclAutre)).sGet());
}

void CRubAnalyse::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_pclFichier);
}

TRef<CRubAnalyse> pclCreeRubAnalyseNom(TextView sFichier, TextView sAlias, TextView sRubrique)
{
    return pclCreeRubAnalyse(pclCreeFicSrc(sFichier, sAlias), sRubrique);
}

TRef<CRubAnalyse> pclCreeRubAnalyseRequete(TextView sFichier, TextView sRubrique, const CRequete& clRequete,
                                           IGlobalAnalyse* piAnalyse)
{
    // Reusing the query's source file keeps its items on one shared object, alias included.
    if (CFicSrc* pclSource = clRequete.pclChercheFichierSource(sFichier))
        return pclCreeRubAnalyse(pclSource, sRubrique);
    // With no analysis to ask, the name is taken as given and never refused.
    if (!piAnalyse)
        return pclCreeRubAnalyseNom(sFichier, {}, sRubrique);

    // The query is const here: a source file created on this path is not added to it.
    const TRef<IFichierGenerique> piFichier = piAnalyse->piGetFichierParNom(sFichier);
    return piFichier ? pclCreeRubAnalyseNom(piFichier->pszGetNom(), {}, sRubrique) : nullptr;
}
