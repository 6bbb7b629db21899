/*
 * Builds the completion list for the word that the cursor touches. GetListe cuts the word out of
 * the line and looks at what precedes it: after a dot, the items of the file or query named there
 * are proposed, otherwise names of the analysis, queries and SQL words. Both paths fill one
 * CCombo, which keeps the names that match what was typed, then sorts them and removes duplicates.
 * The names come from the CNomsSQL that the caller keeps up to date.
 */
#include "analysis/langage/helper_sql.h"

#include "analysis/langage/noms_sql.h"
#include "lib/caracteres.h"

namespace
{

// Shorter words would bring too many proposals, except among the items of one file.
constexpr std::size_t nLongueurMinMot = 3;

// The identifier that ends the text, with the dotted parts before it if bAvecPoints; empty when there is none.
TextView sTrouveIdentifiant(TextView sTexte, bool bAvecPoints)
{
    std::size_t nDebut = sTexte.size();
    while (nDebut > 0 &&
           (bCaractereSuiteIdentifiant(sTexte[nDebut - 1]) || (bAvecPoints && sTexte[nDebut - 1] == u'.')))
        --nDebut;
    const TextView sIdentifiant = sTexte.substr(nDebut);
    // A run whose first character cannot start an identifier counts as no identifier, rather than
    // being cut down to its valid part.
    return !sIdentifiant.empty() && bCaractereDebutIdentifiant(sIdentifiant.front()) ? sIdentifiant : TextView();
}

// The list of the candidates that start with what was typed.
class CCombo
{
public:
    explicit CCombo(TextView sDebut) : m_sDebut(sDebut) {}

    void Propose(TextView sNom, eGenreProposition eGenre)
    {
        // An empty start lets each name through. A name shorter than what was typed is compared
        // whole, and so does not match.
        if (bMemeNom(sNom.substr(0, m_sDebut.size()), m_sDebut))
            m_tabPropositions.push_back({CTString(sNom), CTString(sNom), eGenre});
    }

    // A name that SQL could not read bare is inserted between brackets.
    template <class Noms>
    void ProposeNoms(const Noms& tabNoms, eGenreProposition eGenre)
    {
        // Only the proposals added by this call are bracketed. The displayed name stays bare,
        // which lets tabTrie compare it with the others.
        const std::size_t nPremiere = m_tabPropositions.size();
        for (const Text& sNom : tabNoms)
            Propose(sNom, eGenre);
        for (stProposition& stNouvelle : std::span(m_tabPropositions).subspan(nPremiere))
        {
            if (!bEstIdentifiant(stNouvelle.sNom))
                stNouvelle.sInsertion = u'[' + stNouvelle.sNom + u']';
        }
    }

    // Of the proposals that bear one name, the first stays.
    std::vector<stProposition> tabTrie()
    {
        // The sort must be stable: the order of the Propose calls decides which of two equal names
        // survives. In ProposeMotSeul a file thus wins over an item, a query or an SQL word of
        // that name.
        std::stable_sort(m_tabPropositions.begin(), m_tabPropositions.end(),
                         [](const stProposition& stA, const stProposition& stB)
                         { return nCompareChaine(stA.sNom, stB.sNom, os::Ignore::CaseAndAccents) < 0; });
        const auto itFin = std::unique(m_tabPropositions.begin(), m_tabPropositions.end(),
                                       [](const stProposition& stA, const stProposition& stB)
                                       { return bMemeNom(stA.sNom, stB.sNom); });
        return {m_tabPropositions.begin(), itFin};
    }

private:
    TextView m_sDebut;
    std::vector<stProposition> m_tabPropositions;
};

void ProposeMotsSQL(const CNomsSQL& clNoms, CCombo& clListe)
{
    for (const auto& [sMot, nIndicateurs] : clNoms.tabGetMotsSQL())
    {
        // A word that is neither function nor keyword, such as a plain operator, is left out
        // unless the expression mode is on.
        if (nIndicateurs & stMotSQL::nFonction)
            clListe.Propose(sMot, eGenreProposition::Fonction);
        else if (clNoms.bEstModeExpression())
            clListe.Propose(sMot, nIndicateurs & stMotSQL::nOperateur ? eGenreProposition::Fonction
                                                                      : eGenreProposition::MotExpression);
        else if (nIndicateurs & stMotSQL::nMotCle)
            clListe.Propose(sMot, eGenreProposition::MotCle);
    }
}

void ProposeMotSeul(const CNomsSQL& clNoms, TextView sMot, CCombo& clListe)
{
    // A word that is already a complete SQL word brings no list.
    if (sMot.size() < nLongueurMinMot || clNoms.bEstMotSQL(sMot))
        return;
    clListe.ProposeNoms(clNoms.clGetFichiers(), eGenreProposition::Fichier);
    clListe.ProposeNoms(clNoms.clGetRubriques(), eGenreProposition::Rubrique);
    clListe.ProposeNoms(clNoms.tabGetRequetes(), eGenreProposition::NomAnalyse);
    ProposeMotsSQL(clNoms, clListe);
}

void ProposeApresPoint(const CNomsSQL& clNoms, TextView sFichier, TextView sMot, CCombo& clListe)
{
    if (bMemeNom(sFichier, sPrefixeLangage))
        return;
    // The items of a known file are offered as soon as the dot is typed; for another name, such as
    // a query, the minimum length applies.
    if (clNoms.clGetFichiers().contains(sFichier))
        clListe.ProposeNoms(clNoms.tabGetRubriquesDe(sFichier), eGenreProposition::Rubrique);
    else if (sMot.size() >= nLongueurMinMot)
        clListe.ProposeNoms(clNoms.tabGetRubriquesDe(sFichier), eGenreProposition::NomAnalyse);
}

}  // namespace

stCompletion CHelperSql::GetListe(TextView sLigne, int nColonne) const
{
    stCompletion stListe{{}, nColonne, nColonne};
    if (nColonne <= 0 || nColonne > std::ssize(sLigne))
        return stListe;

    // The word is read up to the cursor, but the proposal replaces the whole of it.
    const TextView sMot = sTrouveIdentifiant(sLigne.substr(0, nColonne), false);
    // With "SELECT Client" and the cursor at column 11, the word read is "Clie" and the range to
    // replace goes from 7 to 13. Without a word, the range stays empty at the cursor.
    stListe.nDebut -= static_cast<int>(sMot.size());
    while (!sMot.empty() && stListe.nFin < std::ssize(sLigne) && bCaractereSuiteIdentifiant(sLigne[stListe.nFin]))
        ++stListe.nFin;

    CCombo clListe(sMot);
    const TextView sAvant = sLigne.substr(0, stListe.nDebut);
    if (sAvant.ends_with(u'.'))
        ProposeApresPoint(m_clNoms, sTrouveIdentifiant(sAvant.substr(0, sAvant.size() - 1), true), sMot, clListe);
    else
        ProposeMotSeul(m_clNoms, sMot, clListe);
    stListe.tabPropositions = clListe.tabTrie();
    return stListe;
}
