/*
 * Implements a full-text search as an item whose SQL is a MATCH ... AGAINST call over a list of
 * items. The value searched for may be a constant or a parameter, and GetSQL and GetNomAffiche
 * share sAppelMatch to write the call.
 */
#include "model/rubriques/rub_full_text.h"

#include "model/instantane.h"
#include "model/sql/contexte_generation.h"
#include "model/sql/litteraux.h"

CRubFullText::CRubFullText(CRubrique* pclIndex, TListe<CRubrique> tabRubriques, CValSel* pclValeur, bool bTousLesMots)
    : CRubrique(pclIndex), m_pclValeur(pclValeur), m_bTousLesMots(bTousLesMots)
{
    SetRubriques(std::move(tabRubriques));
}

CTString CRubFullText::sAppelMatch(const CTStringArray& tabRubriques, CContexteGenerationSQL& clContexte) const
{
    // Without a value the last parentheses stay empty. Two items searched for all words give
    // "MATCH(a, b) AGAINST ALL(value)".
    const CTString sValeur = m_pclValeur ? m_pclValeur->GetSQLOperande(clContexte, {.bEntreQuotes = true}) : CTString();
    return os::format(u"MATCH(%s) %s(%s)", tabRubriques.sJoint(u", "), m_bTousLesMots ? u"AGAINST ALL" : u"AGAINST",
                      sValeur);
}

CTString CRubFullText::GetSQL(CContexteGenerationSQL& clContexte) const
{
    CTStringArray tabRubriques;
    for (const CRubrique* pclRubrique : m_tabOperandes)
        tabRubriques.push_back(pclRubrique->GetSQL(clContexte));
    return sAppelMatch(tabRubriques, clContexte);
}

CTString CRubFullText::GetNomAffiche(IGlobalAnalyse* piAnalyse, int nLangue) const
{
    if (m_pclRubrique && m_pclValeur)
    {
        // With both an index and a value the short form is shown: "IdxTexte : +'rouge'" for all
        // the words of a constant. Other kinds of value have no quotes.
        const TextView sQuote = m_pclValeur->nGetType() == eGenreValeur::Constante ? u"'" : u"";
        return os::format(u"%s : %s%s%s%s", m_pclRubrique->GetNomAffiche(), m_bTousLesMots ? u"+" : u"", sQuote,
                          m_pclValeur->GetTexte(), sQuote);
    }

    CTStringArray tabRubriques;
    for (const CRubrique* pclRubrique : m_tabOperandes)
        tabRubriques.push_back(pclRubrique->GetNomAffiche(piAnalyse, nLangue));
    // A default context will do, as this text is only for display.
    CContexteGenerationSQL clContexte;
    return sAppelMatch(tabRubriques, clContexte);
}

std::optional<stInfoTypeRubrique> CRubFullText::bGetInfoType(IGlobalAnalyse* /*piAnalyse*/, CRequete* /*pclRequete*/)
{
    // The result is a number whatever the types of the items searched.
    return stInfoTypeRubrique{.eType = eQBTYPES::Reel8, .eTypeLangage = eTypeValeur::Reel64};
}

TRef<CRubrique> CRubFullText::pclDuplique() const
{
    return clCree<CRubFullText>(*this);
}

bool CRubFullText::bEgal(const CRubrique* pclAutre) const
{
    return CRubrique::bEgal(pclAutre) && bMemeSQL(*pclAutre);
}

bool CRubFullText::bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau)
{
    // Compared by address: an equal parameter in another object is not replaced.
    if (m_pclValeur != pclAncien)
        return false;
    m_pclValeur = TRef(pclNouveau);
    return true;
}

void CRubFullText::Memorise(CInstantane& clInstantane)
{
    clInstantane.Retient(*this);
    MemoriseSousRubriques(clInstantane);
    clInstantane.Suit(m_pclValeur);
}

CTTableauPtr<CParam> CRubFullText::tabParametresPropres() const
{
    // A constant, or no value at all, gives an empty list.
    if (auto* pclParametre = dynamic_cast<CParam*>(m_pclValeur.get()))
        return {pclParametre};
    return {};
}
