/*
 * Makes a query parameter usable as an item by handing texts, comparison and copying over to the
 * CParam it holds.
 */
#include "model/rubriques/rub_parametre.h"

#include "model/instantane.h"

CRubParametre::CRubParametre(TextView sNom, TextView sValeur)
    : m_pclParametre(clCree<CParam>(sNom, sValeur, CParam::dwOptionRubrique))
{
}

CTString CRubParametre::GetSQL(CContexteGenerationSQL& clContexte) const
{
    return m_pclParametre->GetSQL(clContexte);
}

CTString CRubParametre::GetNomAffiche(IGlobalAnalyse* /*piAnalyse*/, int /*nLangue*/) const
{
    return m_pclParametre->GetTexte();
}

CTString CRubParametre::GetLibelle(IGlobalAnalyse* /*piAnalyse*/) const
{
    return m_pclParametre->GetCommentaire();
}

std::optional<stInfoTypeRubrique> CRubParametre::bGetInfoType(IGlobalAnalyse* /*piAnalyse*/, CRequete* /*pclRequete*/)
{
    // A filled optional with sizes of 0, not nullopt, so a caller that only tests for presence
    // gets an answer.
    return stInfoTypeRubrique{};
}

TRef<CRubrique> CRubParametre::pclDuplique() const
{
    // The local reference keeps the copied parameter alive until the new item holds it; sharing
    // the old one would let a change to either item show in both.
    const TRef<CValSel> pclCopie = m_pclParametre->pclDupliqueAvecCommentaire();
    return clCree<CRubParametre>(static_cast<CParam*>(pclCopie.get()));
}

bool CRubParametre::bEgal(const CRubrique* pclAutre) const
{
    // The base test refuses null and other kinds first, which makes the cast valid.
    return CRubrique::bEgal(pclAutre) &&
           m_pclParametre->bEgal(static_cast<const CRubParametre*>(pclAutre)->m_pclParametre, true);
}

void CRubParametre::CollecteParametres(CTTableauPtr<CParam>& tabParametres) const
{
    tabParametres.push_back(m_pclParametre);
}

bool CRubParametre::bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau)
{
    // Compares addresses: an equal but distinct parameter stays in place.
    if (m_pclParametre != pclAncien)
        return false;
    m_pclParametre = TRef(pclNouveau);
    return true;
}

void CRubParametre::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    clInstantane.Suit(m_pclParametre);
}

TRef<CRubParametre> pclCreeRubParametre(TextView sNom, TextView sCommentaire, TextView sValeur)
{
    const TRef<CRubParametre> pclRubrique = clCree<CRubParametre>(sNom, sValeur);
    pclRubrique->pclGetParametre()->SetCommentaire(sCommentaire);
    return pclRubrique;
}
