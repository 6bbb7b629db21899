/*
 * Builds the SQL and the readable texts for the entries of the select, sort and group lists.
 * CRubAlias puts a name on an expression, and CRubTri and CRubGroupe can point at such a result
 * item, in which case they write its name and leave the expression to the select list. All three
 * hold what they wrap as the inherited child, which may be null, and copying duplicates that child
 * rather than sharing it. Memorise records the item itself before following its child.
 */
#include "model/rubriques/rub_resultat.h"

#include "model/instantane.h"
#include "model/libelles.h"
#include "model/sql/litteraux.h"

namespace
{
CTString sNomAfficheDe(const CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, int nLangue)
{
    return pclRubrique ? pclRubrique->GetNomAffiche(piAnalyse, nLangue) : CTString();
}

CTString sDescriptionDe(const CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, int nProfondeur, int nLangue)
{
    return pclRubrique ? pclRubrique->GetDescription(piAnalyse, nProfondeur, nLangue) : CTString();
}
}  // namespace

eNatureRubrique CRubAlias::nGetNature() const
{
    // A missing child is treated as Analyse and so ends in the default, Simple.
    switch (m_pclRubrique ? m_pclRubrique->nGetType() : eGenreRubrique::Analyse)
    {
    case eGenreRubrique::Calcule:
    case eGenreRubrique::FullText:
        return eNatureRubrique::Calcul;
    case eGenreRubrique::Agregat:
        return eNatureRubrique::Agregat;
    case eGenreRubrique::Parametre:
        return eNatureRubrique::Parametre;
    default:
        return eNatureRubrique::Simple;
    }
}

CTString CRubAlias::GetSQLNom() const
{
    CTString sSQL;
    AjouteSQLNom(sSQL);
    return sSQL;
}

void CRubAlias::AjouteSQLNom(CTString& sSQL) const
{
    AjouteNomSQL(sSQL, m_sNom);
}

CTString CRubAlias::GetSQL(CContexteGenerationSQL& clContexte) const
{
    CTString sSQL;
    AjouteSQL(sSQL, clContexte);
    return sSQL;
}

void CRubAlias::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte) const
{
    // Without a child, as in a union, only the name is written, with no AS before it.
    if (m_pclRubrique)
    {
        m_pclRubrique->AjouteSQL(sSQL, clContexte);
        sSQL += u" AS ";
    }
    AjouteSQLNom(sSQL);
}

CTString CRubAlias::GetNomAffiche(IGlobalAnalyse* /*piAnalyse*/, int /*nLangue*/) const
{
    return m_sNom;
}

CTString CRubAlias::GetDescription(IGlobalAnalyse* piAnalyse, int nProfondeur, int nLangue) const
{
    // Each level of result item uses up one of nProfondeur: an item Total over an item described
    // as Prix gives "Total " at 0 and "Total : Prix" at 1.
    if (nProfondeur == 0 || !m_pclRubrique)
        return m_sNom + u' ';
    return m_sNom + u" : " + m_pclRubrique->GetDescription(piAnalyse, nProfondeur - 1, nLangue);
}

std::optional<stInfoTypeRubrique> CRubAlias::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    // The item's own type serves only when there is no child and the type is known; otherwise the
    // base asks the child, or gives nullopt if there is none.
    if (m_pclRubrique || m_eType == eQBTYPES::Inconnu)
        return CRubrique::bGetInfoType(piAnalyse, pclRequete);
    return stInfoTypeRubrique{.eType = m_eType, .eTypeLangage = eTypeLangageDeTypeRubrique(m_eType)};
}

TRef<CRubrique> CRubAlias::pclDuplique() const
{
    const TRef<CRubAlias> pclCopie = clCree<CRubAlias>(*this);
    // The copy constructor leaves both items on the same child, so the child is replaced by its
    // own duplicate.
    pclCopie->SetRubrique(pclDupliqueFils());
    return pclCopie;
}

bool CRubAlias::bEgal(const CRubrique* pclAutre) const
{
    // Type, digits and decimals do not count.
    return CRubrique::bEgal(pclAutre) && m_sNom == static_cast<const CRubAlias*>(pclAutre)->m_sNom;
}

void CRubAlias::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CTString CRubTri::GetSQL(CContexteGenerationSQL& clContexte) const
{
    CTString sSQL;
    // Any child other than a result or parameter item, or none, gives an empty text without a
    // direction.
    if (m_pclRubrique && m_pclRubrique->nGetType() == eGenreRubrique::Resultat)
        sSQL = static_cast<const CRubAlias*>(m_pclRubrique.get())->GetSQLNom();
    else if (m_pclRubrique && m_pclRubrique->nGetType() == eGenreRubrique::Parametre)
        sSQL = m_pclRubrique->GetSQL(clContexte);
    else
        return {};

    if (m_eSens != eSensTri::Aucun)
        sSQL += m_eSens == eSensTri::Croissant ? u" ASC" : u" DESC";
    return sSQL;
}

CTString CRubTri::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    return sNomAfficheDe(m_pclRubrique, piAnalyse, nLangue);
}

CTString CRubTri::GetDescription(IGlobalAnalyse* piAnalyse, int /*nProfondeur*/, int nLangue) const
{
    // Depth 0 keeps a result item to its name, whose trailing space separates it from the
    // direction.
    return sDescriptionDe(m_pclRubrique, piAnalyse, 0, nLangue) + clLibelleTri({}, m_eSens) + u' ';
}

TRef<CRubrique> CRubTri::pclDuplique() const
{
    return pclCreeRubTri(pclDupliqueFils(), m_eSens);
}

bool CRubTri::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && m_eSens == static_cast<const CRubTri*>(pclAutre)->m_eSens;
}

void CRubTri::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CTString CRubGroupe::GetSQL(CContexteGenerationSQL& /*clContexte*/) const
{
    // Called without analysis and with language 0, so captions stay out of the SQL.
    return GetNomAffiche();
}

CTString CRubGroupe::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    return sNomAfficheDe(m_pclRubrique, piAnalyse, nLangue);
}

CTString CRubGroupe::GetDescription(IGlobalAnalyse* piAnalyse, int nProfondeur, int nLangue) const
{
    return sDescriptionDe(m_pclRubrique, piAnalyse, nProfondeur, nLangue);
}

TRef<CRubrique> CRubGroupe::pclDuplique() const
{
    return pclCreeRubGroupe(pclDupliqueFils());
}

void CRubGroupe::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

CRubrique* pclGetExpression(CRubrique* pclRubrique)
{
    const bool bResultat = pclRubrique && pclRubrique->nGetType() == eGenreRubrique::Resultat;
    // Unwraps one level only.
    return bResultat && pclRubrique->pclGetRubrique() ? pclRubrique->pclGetRubrique() : pclRubrique;
}
