/*
 * Represents an aggregate function over one item: writes it as SQL, as a display name, a sentence
 * and a label, and works out the type and precision of its result. A flag set at construction
 * marks a count of rows; pclGetRubrique then hides the item, and the SQL relies on that to write a
 * star instead of an argument. Type questions go through nTypeResultatAgregat, which asks the item
 * for its own type first, and precision is looked up after that.
 */
#include "model/rubriques/rub_agregat.h"

#include "lib/ressources.h"
#include "model/instantane.h"
#include "model/libelles.h"
#include "model/rubriques/rub_analyse.h"
#include "model/rubriques/rub_calcule.h"
#include "model/rubriques/rub_resultat.h"
#include "textes/modele_libelles.h"

namespace
{
// No item, or an item of the analysis with an empty name, stands for whole rows; any other item
// stands for its values.
bool bDesigneLesLignes(const CRubrique* pclRubrique)
{
    const auto* pclAnalyse = dynamic_cast<const CRubAnalyse*>(pclRubrique);
    return !pclRubrique || (pclAnalyse && pclAnalyse->bNomVide());
}

stDetailResultat stPrecisionAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                                    CRequete* pclRequete)
{
    // This call has to come first: it makes a calculated item work out its type before
    // stGetDetailResultat is read. A result other than Decimal gets the default values.
    if (nTypeResultatAgregat(pclRubrique, piAnalyse, eFonction, pclRequete) != eQBTYPES::Decimal)
        return {};
    if (const auto* pclCalcul = dynamic_cast<const CRubCalculeEx*>(pclRubrique))
        return pclCalcul->stGetDetailResultat();

    const CInfoType clDecimal = bGetInfoTypeRubrique(eQBTYPES::Decimal).value();
    return {.nChiffres = clDecimal.nChiffres, .nDecimales = clDecimal.nDecimales};
}
}  // namespace

CRubAgregat::CRubAgregat(CRubrique* pclRubrique, eAgregat eFonction, bool bDistinct)
    : CRubrique(pclRubrique), m_eFonction(eFonction), m_bDistinct(bDistinct),
      m_bCountEtoile(eFonction == eAgregat::Nombre && bDesigneLesLignes(pclRubrique))
{
}

void CRubAgregat::SetAgregat(eAgregat eFonction, bool bDistinct)
{
    m_eFonction = eFonction;
    m_bDistinct = bDistinct;
    // The star can be lost but not regained: a COUNT(*) that holds a nameless item, turned into a
    // sum and back into a count, no longer hides that item.
    m_bCountEtoile = m_bCountEtoile && eFonction == eAgregat::Nombre;
}

CRubrique* CRubAgregat::pclGetRubrique() const
{
    return m_bCountEtoile ? nullptr : m_pclRubrique.get();
}

eQBTYPES CRubAgregat::nGetTypeResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    return nTypeResultatAgregat(m_pclRubrique, piAnalyse, m_eFonction, pclRequete);
}

CTString CRubAgregat::sAppliqueFonction(TextView sArgument) const
{
    if (m_eFonction == eAgregat::Aucun)
        return sArgument;

    // DISTINCT is written only for a count of values. A sum with m_bDistinct is written without
    // it, and COUNT(*) stays COUNT(*).
    const bool bValeursDistinctes = m_eFonction == eAgregat::Nombre && m_bDistinct && pclGetRubrique();
    CTString sTexte(pszMotCleAgregat(m_eFonction));
    sTexte += bValeursDistinctes ? u"(DISTINCT " : u"(";
    sTexte += sArgument;
    sTexte += u')';
    return sTexte;
}

CTString CRubAgregat::GetSQL(CContexteGenerationSQL& clContexte) const
{
    CTString sSQL;
    AjouteSQL(sSQL, clContexte);
    return sSQL;
}

// As sAppliqueFonction writes it, with the argument written in place.
void CRubAgregat::AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte) const
{
    const CRubrique* pclArgument = pclGetExpression(pclGetRubrique());
    if (m_eFonction != eAgregat::Aucun)
    {
        sSQL += pszMotCleAgregat(m_eFonction);
        sSQL += m_eFonction == eAgregat::Nombre && m_bDistinct && pclGetRubrique() ? u"(DISTINCT " : u"(";
    }
    if (pclArgument)
        pclArgument->AjouteSQL(sSQL, clContexte);
    else if (m_eFonction == eAgregat::Nombre)
        sSQL += u'*';
    if (m_eFonction != eAgregat::Aucun)
        sSQL += u')';
}

CTString CRubAgregat::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    // Tests the stored item, not pclGetRubrique, so a count of rows that holds a nameless item
    // still shows the name which that item gives.
    if (m_pclRubrique)
        return sAppliqueFonction(m_pclRubrique->GetNomAffiche(piAnalyse, nLangue));
    return sAppliqueFonction(m_eFonction == eAgregat::Nombre ? u"*" : u"");
}

CTString CRubAgregat::GetDescription(IGlobalAnalyse* piAnalyse, int nProfondeur, int nLangue) const
{
    CTString sTexte = clLibelleAgregat(m_eFonction) + u' ';
    const bool bComptage = m_eFonction == eAgregat::Nombre;
    // "le nombre de résultats de la requête", as the sentence says it of COUNT(*).
    if (!m_pclRubrique)
        return bComptage ? CTString(sTexte + sChargeChaine(eTexte::MotDe) + u' ' +
                                    sChargeChaine(eTexte::AgregatResultatsRequete))
                         : sTexte;

    sTexte += sChargeChaine(eTexte::MotDe) + u' ' + m_pclRubrique->GetDescription(piAnalyse, nProfondeur, nLangue);
    // A count of values is described as counting the non-null ones, and the different ones if
    // m_bDistinct is set; a count of rows gets neither addition.
    if (bComptage && !m_bCountEtoile)
    {
        sTexte += sChargeChaine(eTexte::AgregatNonNull) + u' ';
        if (m_bDistinct)
            sTexte += sChargeChaine(eTexte::MotEtEnumeration) + u' ' + sChargeChaine(eTexte::AgregatDifferents);
    }
    return sTexte;
}

CTString CRubAgregat::GetLibelle(IGlobalAnalyse* piAnalyse) const
{
    const bool bCompteLignes = m_eFonction == eAgregat::Nombre && !pclGetRubrique();
    const CTString sSujet =
        bCompteLignes ? sChargeChaine(eTexte::AgregatResultatsRequete) : CRubrique::GetLibelle(piAnalyse);
    if (sSujet.empty())
        return clLibelleAgregat(m_eFonction);
    return clLibelleAgregat(m_eFonction) + u' ' + sChargeChaine(eTexte::MotDe) + u' ' + sSujet;
}

std::optional<stInfoTypeRubrique> CRubAgregat::bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete)
{
    // The optional is never empty: a sum over an item without a type has eType Inconnu. The
    // language type is Reel64 whatever eType says, so a count pairs EntierNonSigne8 with Reel64.
    return stInfoTypeRubrique{.eType = nGetTypeResultat(piAnalyse, pclRequete), .eTypeLangage = eTypeValeur::Reel64};
}

TRef<CRubrique> CRubAgregat::pclDuplique() const
{
    // The copy constructor carries the flags over, m_bCountEtoile included; the item is then
    // replaced by a copy, so that the two aggregates do not share it.
    const TRef<CRubAgregat> pclCopie = clCree<CRubAgregat>(*this);
    pclCopie->SetRubrique(pclDupliqueFils());
    return pclCopie;
}

bool CRubAgregat::bEgal(const CRubrique* pclAutre) const
{
    if (!CRubrique::bEgal(pclAutre))
        return false;

    const auto& clAutre = static_cast<const CRubAgregat&>(*pclAutre);
    return m_eFonction == clAutre.m_eFonction && m_bDistinct == clAutre.m_bDistinct &&
           m_bCountEtoile == clAutre.m_bCountEtoile;
}

void CRubAgregat::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
}

bool CRubAgregat::bDependDeTousLesFichiers() const
{
    // The stored pointer is tested, not m_bCountEtoile: a count of rows that holds a nameless item
    // answers false.
    return !m_pclRubrique && m_eFonction == eAgregat::Nombre;
}

eQBTYPES nTypeResultatAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                              CRequete* pclRequete)
{
    // Asked first, whatever the function: this is what analyses a calculated item.
    const auto stType = pclRubrique ? pclRubrique->bGetInfoType(piAnalyse, pclRequete) : std::nullopt;

    if (eFonction == eAgregat::Nombre)
        return eQBTYPES::EntierNonSigne8;
    if (eFonction == eAgregat::Moyenne)
        return eQBTYPES::Reel8;
    if (!stType)
        return eQBTYPES::Inconnu;
    // Past this test only a sum over an item that is not calculated remains; other functions keep
    // the item's type. pclRubrique cannot be null here, because stType has a value.
    if (eFonction != eAgregat::Somme || pclRubrique->nGetType() == eGenreRubrique::Calcule)
        return stType->eType;

    const std::optional<CInfoType> clInfo = bGetInfoTypeRubrique(stType->eType);
    // Integers of any size add up as Entier8, the rest as Reel8. Neither is Decimal, so
    // stPrecisionAgregat gives default values for such a sum.
    return clInfo && clInfo->bA(CInfoType::dwEntier) ? eQBTYPES::Entier8 : eQBTYPES::Reel8;
}

int nChiffresResultatAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                             CRequete* pclRequete)
{
    return stPrecisionAgregat(pclRubrique, piAnalyse, eFonction, pclRequete).nChiffres;
}

int nDecimalesResultatAgregat(CRubrique* pclRubrique, IGlobalAnalyse* piAnalyse, eAgregat eFonction,
                              CRequete* pclRequete)
{
    return stPrecisionAgregat(pclRubrique, piAnalyse, eFonction, pclRequete).nDecimales;
}

TRef<CRubAgregat> pclCreeRubAgregatCount(bool bDistinct)
{
    // The null item makes the constructor set m_bCountEtoile, so bDistinct is stored and compared
    // but not written.
    return clCree<CRubAgregat>(nullptr, eAgregat::Nombre, bDistinct);
}
