/*
 * Answers for one item of a query by picking the best source of each property. A parameter speaks
 * for itself, a column speaks through its origin in the analysis or in another query, and
 * calculations and aggregates are worked out by the model. The origin is found once by
 * piGetOrigine() and kept, and most of the type, size and key answers depend on it. When there is
 * none, each method has its own fallback.
 */
#include "editor/interface/face_rubrique.h"

#include "lib/ressources.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"

namespace
{

// Given when neither the query nor a memo type settles the useful size.
constexpr int nTAILLE_UTILE_MINIMALE = 2;
// Bounds the walk from query to query, which a ring would otherwise make endless.
constexpr int nPROFONDEUR_MAX = 32;

}  // namespace

CRubResInterface::CRubResInterface(IGlobalAnalyse& iAnalyse, CRequete& clRequete, CRubrique& clRubrique)
    : m_piAnalyse(&iAnalyse), m_pclRequete(&clRequete), m_pclRubrique(&clRubrique)
{
}

const CParam* CRubResInterface::pclGetParametre() const
{
    const auto* pclParametre = dynamic_cast<const CRubParametre*>(m_pclRubrique.get());
    return pclParametre ? pclParametre->pclGetParametre() : nullptr;
}

const CRubAnalyse* CRubResInterface::pclGetSource(int nIndice) const
{
    // A calculation has one source per operand, and an operand that is not a column gives null.
    // Other items have at most one source, at index 0.
    if (nGetNature() == eNatureRubrique::Calcul)
        return dynamic_cast<const CRubAnalyse*>(pclGetExpression(m_pclRubrique)->tabGetOperandes().pclGet(nIndice));
    return nIndice == 0 ? pclMontre<CRubAnalyse>() : nullptr;
}

// Follows a column that is read from another query down to its data file. Queries may read each other in a ring.
void CRubResInterface::ChercheOrigine(int nProfondeur) const
{
    // Filled before any return, so that an optional holding null means "searched and not found".
    // piGetOrigine counts on this when it dereferences without a test, and the search is not
    // repeated.
    m_piOrigine.emplace();
    const CRubAnalyse* pclColonne = pclMontre<CRubAnalyse>();
    // The count starts at 0 and stops past 32, so a ring is followed through 33 lookups; the face
    // at depth 33 is left with a null origin.
    if (!pclColonne || nProfondeur > nPROFONDEUR_MAX)
        return;

    // Searched under the file's own name, not the alias that the query gives it.
    m_piOrigine = piChercheRubrique(m_piAnalyse, pclColonne->pszGetNomFichier(true), pclColonne->sGetNom());
    // The other face is resolved now, with the depth passed on. Left to its first use, it would
    // start again from 0, and two queries reading each other would never stop.
    if (const auto* pclAutre = dynamic_cast<const CRubResInterface*>(m_piOrigine->get()))
        pclAutre->ChercheOrigine(nProfondeur + 1);
}

IRubriqueGenerique* CRubResInterface::piGetOrigine() const
{
    if (!m_piOrigine)
        ChercheOrigine(0);
    return *m_piOrigine;
}

TextView CRubResInterface::pszGetNom() const
{
    if (const CParam* pclParametre = pclGetParametre())
        return pclParametre->sGetNom();
    return pclGetResultat() ? TextView(pclGetResultat()->sGetNom()) : TextView();
}

Text CRubResInterface::pszGetLibelle() const
{
    if (const CParam* pclParametre = pclGetParametre())
        return pclParametre->GetCommentaire();
    // Tested before the nature, because a calculation of this class has a name of its own that is
    // preferred to the result name.
    if (const auto* pclCalcul = pclMontre<CRubCalculeEx>())
        return pclCalcul->sGetNom();
    if (nGetNature() == eNatureRubrique::Calcul || nGetNature() == eNatureRubrique::Agregat)
        return Text(pszGetNom());
    return piGetOrigine() ? piGetOrigine()->pszGetLibelle() : Text();
}

Text CRubResInterface::pszGetNote() const
{
    return piGetOrigine() ? piGetOrigine()->pszGetNote() : pszGetLibelle();
}

eQBTYPES CRubResInterface::nGetType() const
{
    // Gives the zero value of the type for a parameter and for an item that is not a result item.
    if (nGetNature() == eNatureRubrique::Parametre || !pclGetResultat())
        return {};
    // The origin wins over the type stored in the result. The stored type serves a simple column
    // whose origin is not found, and the type of the rest is computed from the expression.
    if (piGetOrigine())
        return piGetOrigine()->nGetType();
    if (nGetNature() == eNatureRubrique::Simple)
        return pclGetResultat()->nGetTypeRubrique();
    return pclGetExpression(m_pclRubrique)
        ->bGetInfoType(m_piAnalyse, m_pclRequete)
        .value_or(stInfoTypeRubrique{})
        .eType;
}

int CRubResInterface::nGetTaille() const
{
    return piGetOrigine() ? piGetOrigine()->nGetTaille() : nGetTailleType();
}

int CRubResInterface::nGetTailleType() const
{
    const std::optional<CInfoType> clType = bGetInfoTypeRubrique(nGetType());
    return clType ? clType->nTaille : 0;
}

int CRubResInterface::nGetTailleUtile() const
{
    // A size of 0 from the query counts as unknown.
    if (const auto stInfo = m_pclRubrique->bGetInfoType(m_piAnalyse, m_pclRequete); stInfo && stInfo->nTaille != 0)
        return stInfo->nTaille;
    const std::optional<CInfoType> clType = bGetInfoTypeRubrique(nGetType());
    // Reads as (type known and memo) ? 0 : minimum, so an unknown type also gives 2, not 0.
    return clType && clType->bA(CInfoType::dwMemo | CInfoType::dwMemoBinaire) ? 0 : nTAILLE_UTILE_MINIMALE;
}

IdAnalyse CRubResInterface::nGetIdRubrique() const
{
    return piGetOrigine() ? piGetOrigine()->nGetIdRubrique() : 0;
}

IdAnalyse CRubResInterface::nGetIdFichier() const
{
    // A column read from another query has no file identifier and gives 0, although nGetIdRubrique
    // does follow it down to the analysis item.
    return piGetOrigine() && !piGetOrigine()->bEstRubriqueRequete() ? piGetOrigine()->nGetIdFichier() : 0;
}

eGenreCle CRubResInterface::eGetGenreCle() const
{
    return piGetOrigine() ? piGetOrigine()->eGetGenreCle() : eGenreCle::Aucune;
}

Text CRubResInterface::GetNomType() const
{
    const std::optional<CInfoType> clType = bGetInfoTypeRubrique(nGetType());
    return clType ? sChargeChaine(clType->eNom) : CTString();
}

CRubResInterface::stPrecision CRubResInterface::stGetPrecision() const
{
    // Other types have no precision and give 0 and 0.
    if (nGetType() != eQBTYPES::Decimal)
        return {};
    // Calculations and aggregates come before the origin, as their digits depend on the operation
    // and not just on the column read.
    if (auto* pclCalcul = pclMontre<CRubCalculeEx>())
        return {pclCalcul->nChiffresResultat(m_piAnalyse, m_pclRequete),
                pclCalcul->nDecimalesResultat(m_piAnalyse, m_pclRequete)};
    if (const auto* pclAgregat = pclMontre<CRubAgregat>())
        return {nChiffresResultatAgregat(pclAgregat->pclGetRubrique(), m_piAnalyse, pclAgregat->eGetAgregat(),
                                         m_pclRequete),
                nDecimalesResultatAgregat(pclAgregat->pclGetRubrique(), m_piAnalyse, pclAgregat->eGetAgregat(),
                                          m_pclRequete)};
    if (piGetOrigine())
        return {piGetOrigine()->nGetChiffres(), piGetOrigine()->nGetDecimales()};
    // Reached with a result item as long as Decimal is not the zero value, since nGetType gives
    // that value when there is none.
    return {pclGetResultat()->nGetNbChiffres(), pclGetResultat()->nGetNbDecimales()};
}

Text CRubResInterface::pszGetDescription() const
{
    return os::format(u"%s - %s - %d", pszGetLibelle(), GetNomType(), nGetTaille());
}

eNatureRubrique CRubResInterface::nGetNature() const
{
    // The parameter test comes first, since a parameter is no result item and would otherwise pass
    // for Simple.
    if (pclGetParametre())
        return eNatureRubrique::Parametre;
    return pclGetResultat() ? pclGetResultat()->nGetNature() : eNatureRubrique::Simple;
}

eSensTri CRubResInterface::nGetSensTri() const
{
    // Matched by the name shown, in the query given to the face.
    const CRubTri* pclTri = m_pclRequete->pclChercheRubriqueTri(pszGetNom());
    return pclTri ? pclTri->eGetSens() : eSensTri::Aucun;
}

Text CRubResInterface::pszGetNomFichierSource(bool bAlias, int nIndice) const
{
    const CRubAnalyse* pclSource = pclGetSource(nIndice);
    // The flag is inverted because the column's method takes true for the file's own name.
    return pclSource ? pclSource->pszGetNomFichier(!bAlias) : CTString();
}

Text CRubResInterface::pszGetNomRubriqueSource(int nIndice) const
{
    const CRubAnalyse* pclSource = pclGetSource(nIndice);
    return pclSource ? pclSource->sGetNom() : CTString();
}

Text CRubResInterface::pszGetNomOrigine(bool bResultat, int nIndice) const
{
    // An empty result name falls back on the source column's name, so asking for the result name
    // can still give the column's.
    const Text sResultat = bResultat ? pszGetNomResultat() : Text();
    return sResultat.empty() ? pszGetNomRubriqueSource(nIndice) : sResultat;
}

Text CRubResInterface::pszGetNomResultat() const
{
    return pclGetResultat() ? pclGetResultat()->sGetNom() : CTString();
}

bool CRubResInterface::bResoutRubriqueAnalyse() const
{
    // An item that is not a column has nothing to resolve and passes.
    return !pclMontre<CRubAnalyse>() || piGetOrigine();
}
