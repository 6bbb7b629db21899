/*
 * Compares, searches, copies and records the leaf conditions, each made of up to two items and two
 * values. Searches and collections go through bUnDesDeux and PourLesDeux, which skip nulls and
 * take the left item or the first value before the other. Copies start from Copie, which shares
 * items and values; pclDuplique and pclDupliqueComplet then replace what must be independent. The
 * group condition reuses all this and adds its aggregate to comparing and copying.
 */
#include "model/conditions/cond_sel.h"

#include "model/instantane.h"

namespace
{
// Two nulls are equal, and a null pclA differs from a real pclB; a null pclB alone is left to
// bEgal to judge.
bool bMemeValeur(const CValSel* pclA, const CValSel* pclB, bool bAvecValeur)
{
    return pclA == pclB || (pclA && pclA->bEgal(pclB, bAvecValeur));
}

// Whether one of the two that are there passes the test.
template <class T, class Predicat>
bool bUnDesDeux(const TRef<T>& pclPremier, const TRef<T>& pclSecond, Predicat bConvient)
{
    return (pclPremier && bConvient(*pclPremier)) || (pclSecond && bConvient(*pclSecond));
}

template <class T, class Action>
void PourLesDeux(const TRef<T>& pclPremier, const TRef<T>& pclSecond, Action Applique)
{
    if (pclPremier)
        Applique(*pclPremier);
    if (pclSecond)
        Applique(*pclSecond);
}

TRef<CValSel> pclCopieDe(const CValSel* pclValeur)
{
    return pclValeur ? pclValeur->pclDupliqueAvecCommentaire() : nullptr;
}

TRef<CRubrique> pclCopieDe(const CRubrique* pclRubrique)
{
    return pclRubrique ? pclRubrique->pclDuplique() : nullptr;
}

TRef<CValSel> pclPremiereValeur(eOperateur eOp, const stTexteValeur& stValeur)
{
    return pclCreeValSel(stValeur.sTexte, bEstOperateurNull(eOp) ? eGenreValeur::Null : stValeur.eGenre);
}

TRef<CValSel> pclSecondeValeur(const std::optional<stTexteValeur>& stValeur)
{
    // Unlike the first value, this one keeps the kind it was given whatever the operator; no text
    // leaves the slot null.
    return stValeur ? pclCreeValSel(stValeur->sTexte, stValeur->eGenre) : nullptr;
}

// DISTINCT and "*" only mean something to a COUNT.
bool bMemeAgregat(const stAgregatCondition& stA, const stAgregatCondition& stB)
{
    // When only one of the two is a COUNT, both branches still find the functions different.
    return stA.eFonction == eAgregat::Nombre ? stA == stB : stA.eFonction == stB.eFonction;
}
}  // namespace

CCondSel::CCondSel(CRubrique* pclRubrique, eOperateur eOp, CValSel* pclValeur, CValSel* pclValeur2,
                   CRubrique* pclDroite)
    : m_pclRubrique(pclRubrique), m_eComparaison(eOp), m_pclValeur(pclValeur), m_pclValeur2(pclValeur2),
      m_pclRubriqueDroite(pclDroite)
{
}

CCondSel::CCondSel(CRubrique* pclGauche, eOperateur eOp, CRubrique* pclDroite)
    : CCondSel(pclGauche, eOp, nullptr, nullptr, pclDroite)
{
}

void CCondSel::CollecteRubriquesType(CTTableauPtr<CRubrique>& tabRubriques, eGenreRubrique eGenre) const
{
    PourLesDeux(m_pclRubrique, m_pclRubriqueDroite,
                [&](CRubrique& clCote) { clCote.CollecteRubriquesType(tabRubriques, eGenre); });
}

CTTableauPtr<CRubAnalyse> CCondSel::tabRubriquesAnalyse() const
{
    CTTableauPtr<CRubAnalyse> tabRubriques;
    PourLesDeux(m_pclRubrique, m_pclRubriqueDroite,
                [&](CRubrique& clCote)
                {
                    for (CRubAnalyse* pclRubrique : clCote.tabRubriquesAnalyse())
                        tabRubriques.push_back(pclRubrique);
                });
    return tabRubriques;
}

void CCondSel::AjouteNomsParametres(CHashNomLogique& clNoms) const
{
    // The lambda is generic because it serves both values and items, which are different classes.
    const auto Ajoute = [&](const auto& clOperande) { clOperande.AjouteNomsParametres(clNoms); };
    PourLesDeux(m_pclValeur, m_pclValeur2, Ajoute);
    PourLesDeux(m_pclRubrique, m_pclRubriqueDroite, Ajoute);
}

bool CCondSel::bUtiliseRubrique(const CRubrique* pclRubrique) const
{
    return bUnDesDeux(m_pclRubrique, m_pclRubriqueDroite,
                      [&](const CRubrique& clCote) { return clCote.bContientRubrique(pclRubrique); });
}

bool CCondSel::bUtiliseFichier(const CFicSrc* pclFichier) const
{
    return bUnDesDeux(m_pclRubrique, m_pclRubriqueDroite,
                      [&](const CRubrique& clCote) { return clCote.bUtiliseFichier(pclFichier); });
}

bool CCondSel::bUtiliseFichierNom(TextView sAliasOuNom) const
{
    return bUnDesDeux(m_pclRubrique, m_pclRubriqueDroite,
                      [&](const CRubrique& clCote) { return clCote.bUtiliseFichierNom(sAliasOuNom); });
}

bool CCondSel::bUtiliseValeur(const CValSel* pclValeur) const
{
    if (bUnDesDeux(m_pclValeur, m_pclValeur2,
                   [&](const CValSel& clValeur) { return clValeur.bContientValeur(pclValeur); }))
        return true;

    // The cast gives null for any value that is not a parameter, and the search then ends without
    // looking into the items.
    const auto* pclParametre = dynamic_cast<const CParam*>(pclValeur);
    return pclParametre && bUnDesDeux(m_pclRubrique, m_pclRubriqueDroite,
                                      [&](const CRubrique& clCote) { return clCote.bUtiliseParametre(pclParametre); });
}

void CCondSel::RemplaceRubrique(const CRubrique* pclAncienne, CRubrique* pclNouvelle)
{
    for (TRef<CRubrique>* ppclCote : {&m_pclRubrique, &m_pclRubriqueDroite})
    {
        // A side that already is the new item is not searched: if the new item contains the old
        // one, replacing inside it would make it contain itself. A null pclAncienne matches an
        // empty side, which then receives the new item.
        if (*ppclCote == pclAncienne)
            *ppclCote = TRef(pclNouvelle);
        else if (*ppclCote && *ppclCote != pclNouvelle)
            (*ppclCote)->bRemplaceRubrique(pclAncienne, pclNouvelle);
    }
}

bool CCondSel::bMemesCotes(const CCondSel& clAutre) const
{
    if (bMemeRubrique(m_pclRubrique, clAutre.m_pclRubrique))
        return m_eComparaison == clAutre.m_eComparaison &&
               bMemeRubrique(m_pclRubriqueDroite, clAutre.m_pclRubriqueDroite);

    // The swapped reading is tried only when the left items differ. For "A > B" against "B < A",
    // Superieur mirrors to Inferieur, then A is compared with the other's right item and B with
    // its left one. An operator without a mirror gives an empty optional, which equals no
    // operator, so the answer is false.
    return m_pclRubrique && m_pclRubriqueDroite && eOperateurMiroir(m_eComparaison) == clAutre.m_eComparaison &&
           m_pclRubrique->bEgal(clAutre.m_pclRubriqueDroite) && m_pclRubriqueDroite->bEgal(clAutre.m_pclRubrique);
}

bool CCondSel::bMemeCondition(const CCondSel* pclAutre, bool bAvecValeur) const
{
    // Values are matched slot by slot, so a range from 1 to 5 is not the same as one from 5 to 1.
    // The number and the comment play no part.
    return pclAutre && nGetTypeCondition() == pclAutre->nGetTypeCondition() && bMemesCotes(*pclAutre) &&
           bMemeValeur(m_pclValeur, pclAutre->m_pclValeur, bAvecValeur) &&
           bMemeValeur(m_pclValeur2, pclAutre->m_pclValeur2, bAvecValeur);
}

void CCondSel::Copie(const CCondSel& clAutre)
{
    m_pclRubrique = clAutre.m_pclRubrique;
    m_eComparaison = clAutre.m_eComparaison;
    m_pclValeur = clAutre.m_pclValeur;
    m_pclValeur2 = clAutre.m_pclValeur2;
    m_pclRubriqueDroite = clAutre.m_pclRubriqueDroite;
    // The number is copied too, so a duplicate answers to the same one as its model until
    // SetNumero is called.
    m_nNumero = clAutre.m_nNumero;
    m_sCommentaire = clAutre.m_sCommentaire;
}

TRef<CCondSel> CCondSel::pclDuplique(bool bDupliqueValeurs) const
{
    // Both calls are virtual: a group condition creates a group condition, and its own Copie
    // brings the aggregate along.
    const TRef<CCondSel> pclCopie = pclCreeVide();
    pclCopie->Copie(*this);
    pclCopie->SetCommentaire({});
    // Without this step the two conditions share their value objects, and a change made inside one
    // of them shows in both.
    if (bDupliqueValeurs)
    {
        pclCopie->SetValeur(pclCopieDe(m_pclValeur));
        pclCopie->SetValeur2(pclCopieDe(m_pclValeur2));
    }
    return pclCopie;
}

TRef<CCondSel> CCondSel::pclDupliqueComplet() const
{
    // This must come first: it leaves the items shared and the comment empty, and the lines below
    // set both again.
    const TRef<CCondSel> pclCopie = pclDuplique(true);
    pclCopie->SetRubrique(pclCopieDe(m_pclRubrique));
    pclCopie->SetRubriqueDroite(pclCopieDe(m_pclRubriqueDroite));
    pclCopie->SetCommentaire(m_sCommentaire);
    return pclCopie;
}

CTString CCondSel::GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage) const
{
    // The index is asked for among conditions of this one's type. An index of 2 with a shift of 3
    // gives "6".
    return os::toText(clFeuilles.nGetIndiceFeuille(this, nGetTypeCondition()) + nDecalage + 1);
}

void CCondSel::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseOperandes(clInstantane);
}

void CCondSel::MemoriseOperandes(CInstantane& clInstantane)
{
    clInstantane.Suit(m_pclRubrique);
    clInstantane.Suit(m_pclRubriqueDroite);
    clInstantane.Suit(m_pclValeur);
    clInstantane.Suit(m_pclValeur2);
}

// No right item is passed to the base, so that side starts null.
CCondSelGroupe::CCondSelGroupe(CRubrique* pclRubrique, eOperateur eOp, const stAgregatCondition& stAgregat,
                               CValSel* pclValeur, CValSel* pclValeur2)
    : CCondSel(pclRubrique, eOp, pclValeur, pclValeur2), m_stAgregat(stAgregat)
{
}

bool CCondSelGroupe::bMemeCondition(const CCondSel* pclAutre, bool bAvecValeur) const
{
    // The base call must stay first: it rules out a null and a condition of another type, which
    // the static_cast relies on.
    return CCondSel::bMemeCondition(pclAutre, bAvecValeur) &&
           bMemeAgregat(m_stAgregat, static_cast<const CCondSelGroupe*>(pclAutre)->m_stAgregat);
}

void CCondSelGroupe::Copie(const CCondSel& clAutre)
{
    CCondSel::Copie(clAutre);
    // A row condition has no aggregate to give, so the one already held is kept.
    if (const auto* pclGroupe = dynamic_cast<const CCondSelGroupe*>(&clAutre))
        m_stAgregat = pclGroupe->m_stAgregat;
}

void CCondSelGroupe::Memorise(CInstantane& clInstantane)
{
    // Here *this is passed as a CCondSelGroupe; going through the base's Memorise would pass it as
    // a CCondSel. Only the operands are common to both.
    clInstantane.Retient(*this);
    MemoriseOperandes(clInstantane);
}

TRef<CCondSel> pclCreeCondSel(CRubrique* pclRubrique, eOperateur eOp, CValSel* pclValeur, CValSel* pclValeur2)
{
    return clCree<CCondSel>(pclRubrique, eOp, pclValeur, pclValeur2);
}

TRef<CCondSelGroupe> pclCreeCondSelGroupe(CRubrique* pclRubrique, eOperateur eOp, const stAgregatCondition& stAgregat,
                                          CValSel* pclValeur, CValSel* pclValeur2)
{
    return clCree<CCondSelGroupe>(pclRubrique, eOp, stAgregat, pclValeur, pclValeur2);
}

TRef<CCondSel> pclCreeCondSelValeurs(CRubrique* pclRubrique, eOperateur eOp, const stTexteValeur& stValeur,
                                     const std::optional<stTexteValeur>& stValeur2)
{
    // The new values are temporaries that live until the end of this statement, by which time the
    // condition holds its own references to them.
    return pclCreeCondSel(pclRubrique, eOp, pclPremiereValeur(eOp, stValeur), pclSecondeValeur(stValeur2));
}
