// The rules that a query keeps between its own lists, whatever command changed it last.

#include "model/requete.h"

#include <unordered_set>

namespace
{

template <class T>
std::unordered_set<const T*> ensembleDe(const TListe<T>& tabObjets)
{
    std::unordered_set<const T*> clEnsemble;
    for (const T* pclObjet : tabObjets)
        clEnsemble.insert(pclObjet);
    return clEnsemble;
}

class CControle
{
public:
    explicit CControle(const CRequete& clRequete) : m_clRequete(clRequete) {}

    std::vector<std::string> tabFautes()
    {
        ControleRubriquesAnalyse();
        ControleResultats();
        ControleConditions(eTypeCondition::Where);
        ControleConditions(eTypeCondition::Having);
        ControleJointures();
        ControleParametres();
        ControleAffectations();
        ControleColonnesLues();
        return std::move(m_tabFautes);
    }

private:
    void Faute(std::string sTexte) { m_tabFautes.push_back(std::move(sTexte)); }

    // Each column of the analysis that the query uses comes from one of its files, under the name that finds it.
    void ControleRubriquesAnalyse()
    {
        const auto clFichiers = ensembleDe(m_clRequete.tabGetFichiersSource());
        for (const CRubAnalyse* pclRubrique : m_clRequete.tabGetRubriquesAnalyse())
        {
            const CTString sNom = pclRubrique->pszGetNomComplet();
            if (!clFichiers.contains(pclRubrique->pclGetFichier()))
                Faute("the analysis item " + os::toUtf8(sNom) + " belongs to a file that the query does not hold");
            if (m_clRequete.pclChercheRubriqueAnalyse(sNom) != pclRubrique)
                Faute("the name " + os::toUtf8(sNom) + " does not find its analysis item");
        }
    }

    // The columns of a union are the names of its parts' columns, and those of a typed query the names of its
    // text's: neither shows an item of its own.
    void ControleResultats()
    {
        const bool bColonnesDeLaRequete =
            m_clRequete.eGetType() != eTypeRequete::Union && m_clRequete.eGetModeEdition() == eModeEdition::Graphique;
        for (const CRubAlias* pclResultat : m_clRequete.tabGetRubriquesResultat())
        {
            if (!pclResultat->pclGetRubrique() && bColonnesDeLaRequete)
                Faute("the result item " + os::toUtf8(pclResultat->sGetNom()) + " shows nothing");
            if (m_clRequete.pclChercheRubriqueResultat(pclResultat->sGetNom()) != pclResultat)
                Faute("the name " + os::toUtf8(pclResultat->sGetNom()) + " does not find its result item");
        }
        for (const CRubTri* pclTri : m_clRequete.tabGetRubriquesTri())
        {
            if (!pclTri->pclGetRubrique())
                Faute("a sort sorts on nothing");
        }
    }

    // Every leaf of a condition tree is one of the query's conditions, and its items are the query's.
    void ControleConditions(eTypeCondition eType)
    {
        const char* pszClause = eType == eTypeCondition::Having ? "HAVING" : "WHERE";
        const TListe<CCondSel>& tabFeuilles = m_clRequete.tabGetFeuilles(eType);
        const auto clFeuilles = ensembleDe(tabFeuilles);
        for (const CCondSel* pclFeuille : tabFeuilles)
        {
            if (!pclFeuille->pclGetRubrique() && !bCompteLesLignes(*pclFeuille))
                Faute(std::string("a condition of ") + pszClause + " compares nothing");
        }
        if (const CNoeudCondition* pclRacine = m_clRequete.pclGetConditionBase(eType)->pclGetRacine())
            ControleArbre(*pclRacine, clFeuilles, pszClause);
    }

    // COUNT(*) in HAVING counts rows, not an item.
    static bool bCompteLesLignes(const CCondSel& clFeuille)
    {
        const auto* pclDeGroupe = dynamic_cast<const CCondSelGroupe*>(&clFeuille);
        return pclDeGroupe && pclDeGroupe->stGetAgregat().bCountEtoile;
    }

    void ControleArbre(const CNoeudCondition& clNoeud, const std::unordered_set<const CCondSel*>& clFeuilles,
                       const char* pszClause)
    {
        if (clNoeud.bEstFeuille() && !clFeuilles.contains(static_cast<const CCondSel*>(&clNoeud)))
            Faute(std::string("the tree of ") + pszClause + " holds a condition that its list lacks");
        for (const CNoeudCondition* pclFils : clNoeud.tabGetFils())
            ControleArbre(*pclFils, clFeuilles, pszClause);
    }

    // The columns that the results and the conditions read are among the query's analysis items.
    void ControleColonnesLues()
    {
        std::unordered_set<const CRubrique*> clAnalyse;
        for (const CRubAnalyse* pclColonne : m_clRequete.tabGetRubriquesAnalyse())
            clAnalyse.insert(pclColonne);
        for (const CRubrique* pclColonne : m_clRequete.CollecteRubriquesType(eGenreRubrique::Analyse))
        {
            if (!clAnalyse.contains(pclColonne))
                Faute("the query reads " + os::toUtf8(static_cast<const CRubAnalyse*>(pclColonne)->pszGetNomComplet()) +
                      ", which is not among its analysis items");
        }
    }

    // The join tree joins files of the query, each once.
    void ControleJointures()
    {
        CTTableauPtr<CFicSrc> tabJoints;
        m_clRequete.clGetJointures().CollecteFichiers(tabJoints);
        const auto clFichiers = ensembleDe(m_clRequete.tabGetFichiersSource());
        std::unordered_set<const CFicSrc*> clVus;
        for (const CFicSrc* pclFichier : tabJoints)
        {
            if (!clFichiers.contains(pclFichier))
                Faute("the join tree joins " + os::toUtf8(pclFichier->sGetAliasOuNom()) +
                      ", which the query does not hold");
            if (!clVus.insert(pclFichier).second)
                Faute("the join tree joins " + os::toUtf8(pclFichier->sGetAliasOuNom()) + " twice");
        }
    }

    // A parameter without a name has no number in the SQL.
    void ControleParametres()
    {
        for (const CParam* pclParametre : m_clRequete.tabGetParametres())
        {
            if (m_clRequete.nChercheNomParametre(pclParametre->sGetNom()) < 0)
                Faute("the parameter " + os::toUtf8(pclParametre->sGetNom()) + " has no number");
        }
    }

    // Only what writes rows gives values to columns: a SELECT would keep them out of its SQL, and out of sight.
    void ControleAffectations()
    {
        const eTypeRequete eType = m_clRequete.eGetType();
        if ((eType == eTypeRequete::Select || eType == eTypeRequete::Union) &&
            !m_clRequete.tabGetInsertRubriques().empty())
            Faute("a query that writes no rows gives values to columns");
    }

    const CRequete& m_clRequete;
    std::vector<std::string> m_tabFautes;
};

}  // namespace

std::vector<std::string> CRequete::tabIncoherences() const
{
    if (m_stModele.eMode == eModeEdition::CodeSQL)
        return {};
    return CControle(*this).tabFautes();
}
