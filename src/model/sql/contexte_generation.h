#pragma once

// model/sql writes the SQL text of a query. The text is exact to the byte, blanks included:
// it is shown, compared and saved.

#include "lib/chaine.h"

#include <array>
#include <optional>
#include <vector>

class CParam;
class CRequete;
class CRubrique;
class IGlobalAnalyse;
struct stRegleQuotes;

struct stOptionsSQL
{
    bool bFormeLecture = false;         // UPDATE and DELETE become the SELECT of the rows they would change
    bool bSansTri = false;              // no ORDER BY
    bool bParametresNumerotes = false;  // "{name#0}" rather than "{name}"
    bool bSansCommentaire = false;
    bool bUneLigne = false;  // a blank for each line break or indentation; implies no comments
};

// The queries being written one inside the other, outermost first. A generation writes one or a few: those are kept
// without a block of their own.
class CPileRequetes
{
public:
    bool empty() const { return m_nTaille == 0; }
    CRequete* front() const { return pclA(0); }
    CRequete* back() const { return pclA(m_nTaille - 1); }
    void push_back(CRequete* pclRequete)
    {
        if (m_nTaille < m_tabPremieres.size())
            m_tabPremieres[m_nTaille] = pclRequete;
        else
            m_tabSuivantes.push_back(pclRequete);
        ++m_nTaille;
    }
    void pop_back()
    {
        if (--m_nTaille >= m_tabPremieres.size())
            m_tabSuivantes.pop_back();
    }
    template <class Condition>
    bool bContientSi(Condition bConvient) const
    {
        for (std::size_t nPlace = 0; nPlace < m_nTaille; ++nPlace)
            if (bConvient(pclA(nPlace)))
                return true;
        return false;
    }

private:
    CRequete* pclA(std::size_t nPlace) const
    {
        return nPlace < m_tabPremieres.size() ? m_tabPremieres[nPlace] : m_tabSuivantes[nPlace - m_tabPremieres.size()];
    }

    std::array<CRequete*, 4> m_tabPremieres{};
    std::vector<CRequete*> m_tabSuivantes;
    std::size_t m_nTaille = 0;
};

// The state of one generation: its options, and the queries being written one inside the other.
class CContexteGenerationSQL
{
public:
    explicit CContexteGenerationSQL(const stOptionsSQL& stOptions = {});
    explicit CContexteGenerationSQL(CRequete& clRequete, const stOptionsSQL& stOptions = {});
    // The same generation goes on with other options, for no longer than the other context lives.
    CContexteGenerationSQL(const CContexteGenerationSQL& clAutre, const stOptionsSQL& stOptions);
    CContexteGenerationSQL(const CContexteGenerationSQL&) = delete;
    CContexteGenerationSQL& operator=(const CContexteGenerationSQL&) = delete;
    ~CContexteGenerationSQL();

    const stOptionsSQL& stGetOptions() const { return m_stOptions; }

    // The innermost query; null when the context has none.
    CRequete* pclGetRequeteCourante() const;

    // How the constants compared with the item are written in the innermost query.
    stRegleQuotes stGetRegleQuotes(CRubrique* pclRubrique);

    // The place of its name among those of the outermost query, or -1.
    int nGetNumeroParametre(const CParam& clParametre) const;

    // The text of a sub-query or of a part of a union. Nothing when it cannot be opened or is already being written.
    std::optional<CTString> sGenereRequeteNommee(TextView sNom, int nNiveau);
    // The names for which there was nothing.
    const CTStringArray& tabGetRequetesManquantes() const { return *m_ptabManquantes; }

    void EcritMiseEnPage(CTString& sSQL, int nRetours, int nTabulations, int nBlancs = 0) const
    {
        // A statement writes one at every line and every list element: most are a piece of this text.
        static constexpr TextView sCourante = u"\r\n\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        constexpr int nRetoursCourants = 2;
        if (!m_stOptions.bUneLigne && nBlancs <= 0 && nRetours >= 0 && nRetours <= nRetoursCourants &&
            nTabulations >= 0 && nTabulations <= int(sCourante.size()) - 2 * nRetoursCourants)
            sSQL.append(sCourante.data() + 2 * (nRetoursCourants - nRetours), std::size_t(2 * nRetours + nTabulations));
        else
            EcritAutreMiseEnPage(sSQL, nRetours, nTabulations, nBlancs);
    }
    // Each parenthesis ends or starts a line, and the text between them is indented once more.
    void EcritEntreParentheses(CTString& sSQL, TextView sTexte, int nTabulations) const;
    // The same in two steps, for a text written in place between them.
    void OuvreParenthese(CTString& sSQL, int nTabulations) const;
    void FermeParenthese(CTString& sSQL, int nTabulations) const;

    // "--" lines, the first one labelled, without the line break that must follow them.
    void EcritCommentaire(CTString& sSQL, TextView sCommentaire, int nTabulationsSuite, int nTabulations,
                          TextView sLibelle = {}) const;
    // The same with that line break, back at the indentation. Nothing for an empty comment.
    void EcritLignesCommentaire(CTString& sSQL, TextView sCommentaire, int nTabulations, TextView sLibelle = {}) const;

private:
    void EcritAutreMiseEnPage(CTString& sSQL, int nRetours, int nTabulations, int nBlancs) const;
    bool bAvecCommentaires() const;
    bool bEstEnCours(TextView sNom) const;
    TRef<CRequete> pclChargeRequete(TextView sNom) const;
    void EmpileRequete(CRequete& clRequete) { m_tabPile.push_back(&clRequete); }
    void DepileRequete() { m_tabPile.pop_back(); }

    stOptionsSQL m_stOptions;
    CPileRequetes m_tabPile;
    // The analysis of the last query whose items were typed: it does not change while the text is written.
    std::optional<const CRequete*> m_pclRequeteAnalyse;
    TRef<IGlobalAnalyse> m_piAnalyse;
    CTStringArray m_tabManquantes;
    CTStringArray* m_ptabManquantes = &m_tabManquantes;  // those of the generation that this one goes on with
};
