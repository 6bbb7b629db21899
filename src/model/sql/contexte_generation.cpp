/*
 * Keeps the state of one SQL generation: the stack of queries being written one inside the other,
 * the options, and the names for which no text could be obtained. A nested query is loaded by
 * name, pushed, asked for its text with this same context, then popped, so whatever is written
 * meanwhile sees it as the current query. The layout helpers append to the caller's text and go
 * through one rule for blanks, which the one-line option turns into a single blank.
 */
#include "model/sql/contexte_generation.h"

#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "model/sql/litteraux.h"

#include <algorithm>

namespace
{
// Any kind of line end closes a "--" comment, so each of them starts a new comment line.
CTStringArray tabLignes(TextView sTexte)
{
    // The pair is replaced before the lone return: in the other order "a\r\nb" would give three
    // lines, the middle one empty, instead of two.
    CTString sUniforme(sTexte);
    sUniforme.Remplace(u"\r\n", u"\n");
    sUniforme.Remplace(u"\r", u"\n");
    return tabDecoupe(sUniforme, u"\n");
}
}  // namespace

CContexteGenerationSQL::CContexteGenerationSQL(const stOptionsSQL& stOptions) : m_stOptions(stOptions) {}

CContexteGenerationSQL::CContexteGenerationSQL(CRequete& clRequete, const stOptionsSQL& stOptions)
    : m_stOptions(stOptions)
{
    EmpileRequete(clRequete);
}

// The stack is copied, so pushes made here do not show in the other context, while the missing
// names go into the list the other one points to. The cached analysis is not taken over and is
// looked up again when needed.
CContexteGenerationSQL::CContexteGenerationSQL(const CContexteGenerationSQL& clAutre, const stOptionsSQL& stOptions)
    : m_stOptions(stOptions), m_tabPile(clAutre.m_tabPile), m_ptabManquantes(clAutre.m_ptabManquantes)
{
}

CContexteGenerationSQL::~CContexteGenerationSQL() = default;

stRegleQuotes CContexteGenerationSQL::stGetRegleQuotes(CRubrique* pclRubrique)
{
    CRequete* pclRequete = pclGetRequeteCourante();
    // The remembered query is an optional, so "nothing looked up yet" differs from "looked up
    // without a query": the first typed item triggers a lookup even when the stack is empty.
    if (pclRubrique && m_pclRequeteAnalyse != pclRequete)
    {
        m_piAnalyse = piGetAnalyseRequete(pclRequete);
        m_pclRequeteAnalyse = pclRequete;
    }
    return ::stGetRegleQuotes(m_piAnalyse, pclRequete, pclRubrique);
}

CRequete* CContexteGenerationSQL::pclGetRequeteCourante() const
{
    return m_tabPile.empty() ? nullptr : m_tabPile.back();
}

int CContexteGenerationSQL::nGetNumeroParametre(const CParam& clParametre) const
{
    // Numbers refer to the outermost query, so a parameter met in a nested query gets the number
    // of its name there.
    return m_tabPile.empty() ? -1 : m_tabPile.front()->nChercheNomParametre(clParametre.sGetNom());
}

std::optional<CTString> CContexteGenerationSQL::sGenereRequeteNommee(TextView sNom, int nNiveau)
{
    CTString sSQL;
    // A name already on the stack is not loaded: if A uses B and B uses A, the inner A yields
    // nothing, which ends the recursion.
    if (const TRef<CRequete> pclRequete = bEstEnCours(sNom) ? nullptr : pclChargeRequete(sNom))
    {
        // Pushed before writing, since the cycle check and the quoting rules look at the stack,
        // and popped right after, before the reference that holds the query goes.
        EmpileRequete(*pclRequete);
        sSQL = pclRequete->GenereSQLContexte(*this, nNiveau);
        DepileRequete();
        // On one line, what follows a typed text would stand in its last "--" comment.
        if (!pclRequete->bEstGraphique() && m_stOptions.bUneLigne)
            sSQL = sFermeCommentaire(std::move(sSQL));
    }

    // An empty text counts as missing too, for example a SELECT with no result item.
    if (!sSQL.empty())
        return sSQL;
    m_ptabManquantes->bAjouteUnique(sNom);
    return std::nullopt;
}

void CContexteGenerationSQL::EcritAutreMiseEnPage(CTString& sSQL, int nRetours, int nTabulations, int nBlancs) const
{
    if (m_stOptions.bUneLigne)
    {
        // One blank whatever the counts, even when they are all zero.
        sSQL += u' ';
        return;
    }

    // A negative count must become 0 before the cast, which would otherwise turn it into a huge
    // size.
    const auto nRetoursEcrits = static_cast<std::size_t>(std::max(nRetours, 0));
    const auto nTabulationsEcrites = static_cast<std::size_t>(std::max(nTabulations, 0));
    const auto nBlancsEcrits = static_cast<std::size_t>(std::max(nBlancs, 0));
    const std::size_t nDebut = sSQL.size();
    // The added room is filled with blanks, then its start is overwritten. One break, two tabs and
    // one blank add 5 characters: the first 4 are replaced and the last stays a blank.
    sSQL.resize(nDebut + 2 * nRetoursEcrits + nTabulationsEcrites + nBlancsEcrits, u' ');
    char16_t* pcEcrit = sSQL.data() + nDebut;
    for (std::size_t nRetour = 0; nRetour < nRetoursEcrits; ++nRetour)
    {
        *pcEcrit++ = u'\r';
        *pcEcrit++ = u'\n';
    }
    std::fill_n(pcEcrit, nTabulationsEcrites, u'\t');
}

void CContexteGenerationSQL::EcritEntreParentheses(CTString& sSQL, TextView sTexte, int nTabulations) const
{
    OuvreParenthese(sSQL, nTabulations);
    sSQL += sTexte;
    FermeParenthese(sSQL, nTabulations);
}

void CContexteGenerationSQL::OuvreParenthese(CTString& sSQL, int nTabulations) const
{
    sSQL += u'(';
    EcritMiseEnPage(sSQL, 1, nTabulations + 1);
}

void CContexteGenerationSQL::FermeParenthese(CTString& sSQL, int nTabulations) const
{
    EcritMiseEnPage(sSQL, 1, nTabulations);
    sSQL += u')';
}

void CContexteGenerationSQL::EcritCommentaire(CTString& sSQL, TextView sCommentaire, int nTabulationsSuite,
                                              int nTabulations, TextView sLibelle) const
{
    if (!bAvecCommentaires())
        return;

    // A line break inside the label would end the comment, so its lines are joined with blanks.
    const CTString sEtiquette = sLibelle.empty() ? CTString() : tabLignes(sLibelle).sJoint(u" ") + u" : ";
    bool bPremiere = true;
    for (const CTString& sLigne : tabLignes(sCommentaire))
    {
        if (!bPremiere)
            EcritMiseEnPage(sSQL, 1, nTabulationsSuite);
        sSQL += u"--";
        EcritMiseEnPage(sSQL, 0, nTabulations, 1);
        // Later lines are padded to the width of the label: "Note" gives "Note : ", hence 7
        // blanks.
        sSQL += bPremiere ? sEtiquette : CTString(sEtiquette.size(), u' ');
        sSQL += sLigne;
        bPremiere = false;
    }
}

void CContexteGenerationSQL::EcritLignesCommentaire(CTString& sSQL, TextView sCommentaire, int nTabulations,
                                                    TextView sLibelle) const
{
    if (sCommentaire.empty() || !bAvecCommentaires())
        return;
    EcritCommentaire(sSQL, sCommentaire, nTabulations, 0, sLibelle);
    EcritMiseEnPage(sSQL, 1, nTabulations);
}

// On one line, a comment would swallow the rest of the statement.
bool CContexteGenerationSQL::bAvecCommentaires() const
{
    return !m_stOptions.bSansCommentaire && !m_stOptions.bUneLigne;
}

bool CContexteGenerationSQL::bEstEnCours(TextView sNom) const
{
    // The whole stack is searched, not just its top, so that indirect cycles are found.
    return m_tabPile.bContientSi([&](const CRequete* pclRequete) { return bMemeNom(pclRequete->GetNom(), sNom); });
}

TRef<CRequete> CContexteGenerationSQL::pclChargeRequete(TextView sNom) const
{
    const CRequete* pclCourante = pclGetRequeteCourante();
    return ::pclChargeRequete(pclCourante ? pclCourante->piGetProjet() : nullptr, sNom, {},
                              {.bSansVerification = true});
}
