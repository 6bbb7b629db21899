#pragma once

#include "lib/table_hachage.h"
#include "lib/table_objets.h"
#include "model/affectation.h"
#include "model/conditions/cond_sel.h"
#include "model/conditions/condition_base.h"
#include "model/jointures/liste_jointure.h"
#include "model/rubriques/rub_analyse.h"
#include "model/rubriques/rub_parametre.h"
#include "model/rubriques/rub_resultat.h"

#include <memory>

struct stLimite
{
    eModeLimite eMode = eModeLimite::Tous;
    int nNombre = 100;
    int nDecalage = 50;  // the rows that LIMIT skips

    bool operator==(const stLimite&) const = default;
};

// The settings of a query. They depend on nothing else in it, so they are plain fields.
struct stOptionsRequete
{
    bool bDistinct = false;  // in a union: UNION rather than UNION ALL
    stLimite stLignes;
    bool bNotationExterne = false;  // outer joins are written with "(+)" in WHERE
    bool bParcoursDynamique = false;
    bool bSansCorrection = false;  // sent to the engine as it is
    CTString sConnexion;           // where an SQL-code query is sent as it is; empty for none
    bool bUnicode = false;
    bool bVisibleRapo = false;  // to the end-user reports product

    bool operator==(const stOptionsRequete&) const = default;
};

// The leaves of WHERE or of HAVING, their tree, and its AND/OR expression as it was typed.
struct stClauseConditions
{
    explicit stClauseConditions(eTypeCondition eType) : clArbre(eType) {}

    TListe<CCondSel> tabFeuilles;
    CConditionBase clArbre;
    CTString sExpression;

    bool operator==(const stClauseConditions&) const = default;
};

// The objects of a list by their names, in a table that the copies of a query share until one of them changes it:
// a snapshot takes it for nothing.
template <class T>
class TNomsPartages
{
public:
    T* pclCherche(TextView sNom) const { return m_pclTable ? m_pclTable->pclCherche(sNom) : nullptr; }

    // False when the name is there already: the first object keeps it.
    bool bAjoute(TextView sNom, T* pclObjet) { return clPropre().bAjoute(CTString(sNom), pclObjet); }
    // The object that has the name, and whether it is the one that Cree() made, which takes it when none had it.
    template <class Creation>
    std::pair<T*, bool> stEnregistre(CTString sNom, Creation Cree)
    {
        // A shared table is only copied to be changed; one of its own is looked in once, by the table itself.
        if (m_pclTable.use_count() > 1)
            if (T* pclPresent = m_pclTable->pclCherche(sNom))
                return {pclPresent, false};
        return clPropre().stEnregistre(std::move(sNom), Cree);
    }

    void Vide() { m_pclTable.reset(); }

    // What a step of the history keeps of a table that the query then holds with a few more names at its end, rather
    // than the table of all the names but those: how many came, and what the others were.
    struct stAjouts
    {
        std::size_t nAjouts;
        std::size_t nTotal;
        std::uint64_t nEmpreinte;
    };
    // Nothing unless this table starts with all the names of that one.
    std::optional<stAjouts> stAjoutsDepuis(const TNomsPartages& clAvant) const
    {
        static const TTableObjets<T> clVide;
        const std::optional<std::size_t> nAjouts =
            m_pclTable == clAvant.m_pclTable ? 0
            : m_pclTable ? m_pclTable->nAjoutsDepuis(clAvant.m_pclTable ? *clAvant.m_pclTable : clVide)
                         : std::nullopt;
        if (!nAjouts)
            return std::nullopt;
        const std::size_t nTotal = nGetNombre();
        return stAjouts{*nAjouts, nTotal, m_pclTable ? m_pclTable->nEmpreinte(nTotal - *nAjouts) : 0};
    }
    // This table without the names that came after that step, or nothing when it no longer starts with the others.
    std::optional<TNomsPartages> clSans(const stAjouts& stDepuis) const
    {
        if (nGetNombre() != stDepuis.nTotal ||
            (m_pclTable && m_pclTable->nEmpreinte(stDepuis.nTotal - stDepuis.nAjouts) != stDepuis.nEmpreinte))
            return std::nullopt;
        TNomsPartages clAvant = *this;
        if (stDepuis.nAjouts > 0)
            clAvant.clPropre().RetireDerniers(stDepuis.nAjouts);
        return clAvant;
    }
    std::size_t nGetNombre() const { return m_pclTable ? m_pclTable->nGetNombre() : 0; }
    // The same table, not only the same names.
    bool operator==(const TNomsPartages&) const = default;

private:
    TTableObjets<T>& clPropre()
    {
        if (!m_pclTable)
            m_pclTable = std::make_shared<TTableObjets<T>>();
        else if (m_pclTable.use_count() > 1)
            m_pclTable = std::make_shared<TTableObjets<T>>(*m_pclTable);
        return *m_pclTable;
    }

    std::shared_ptr<TTableObjets<T>> m_pclTable;
};

// All that a CRequete holds of its query, as against its element. A snapshot is a copy of it.
struct stModeleRequete
{
    // The same objects in the same places, whatever their fields.
    bool operator==(const stModeleRequete&) const = default;

    eTypeRequete eType = eTypeRequete::Select;
    eModeEdition eMode = eModeEdition::Graphique;
    stOptionsRequete stOptions;
    CTString sCodeSQL;

    TListe<CFicSrc> tabFichiers;
    TListe<CFicSrc> tabFichiersAjoutes;  // both since the last file check
    TListe<CFicSrc> tabFichiersSupprimes;
    CListeJointure clJointures;

    TListe<CRubAnalyse> tabRubriquesAnalyse;
    TNomsPartages<CRubAnalyse> clNomsAnalyse;
    TListe<CRubAlias> tabResultats;
    TNomsPartages<CRubAlias> clNomsResultats;
    TListe<CRubTri> tabTris;
    TListe<CRubGroupe> tabGroupes;
    TListe<CInsertRubrique> tabAffectations;

    TListe<CParam> tabParametres;
    CTStringArray tabNomsParametres;
    TListe<CRubParametre> tabRubParametres;

    stClauseConditions stWhere{eTypeCondition::Where};
    stClauseConditions stHaving{eTypeCondition::Having};
};
