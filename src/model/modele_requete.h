#pragma once

#include "contract/blocs_recycles.h"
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

// The objects of a list by their names, in a table that the copies of a query share: a snapshot takes it for nothing.
// Each copy sees the names that the table had when it was made, and a copy that has seen them all adds its own at the
// end, which the others do not see. A copy that has not seen them all takes a table of its own to add one.
template <class T>
class TNomsPartages
{
public:
    T* pclCherche(TextView sNom) const { return m_pclTable ? m_pclTable->pclCherche(sNom, m_nVus) : nullptr; }

    // False when the name is there already: the first object keeps it.
    bool bAjoute(TextView sNom, T* pclObjet)
    {
        const bool bAjoute = clPropre().bAjoute(CTString(sNom), pclObjet);
        m_nVus = m_pclTable->nGetNombre();
        return bAjoute;
    }
    // The object that has the name, and whether it is the one that Cree() made, which takes it when none had it.
    template <class Creation>
    std::pair<T*, bool> stEnregistre(CTString sNom, Creation Cree)
    {
        // A table that this copy has not seen whole is looked in first, for it is only copied to be changed; any
        // other is looked in once, by the table itself.
        if (m_pclTable && m_pclTable->nGetNombre() != m_nVus)
            if (T* pclPresent = pclCherche(sNom))
                return {pclPresent, false};
        const std::pair<T*, bool> stResultat = clPropre().stEnregistre(std::move(sNom), Cree);
        m_nVus = m_pclTable->nGetNombre();
        return stResultat;
    }

    void Vide()
    {
        m_pclTable.reset();
        m_nVus = 0;
    }
    std::size_t nGetNombre() const { return m_nVus; }
    // The same table, up to the same name.
    bool operator==(const TNomsPartages&) const = default;

private:
    TTableObjets<T>& clPropre()
    {
        if (!m_pclTable)
            m_pclTable = std::allocate_shared<TTableObjets<T>>(TAllocateurTable());
        else if (m_pclTable->nGetNombre() != m_nVus)
            m_pclTable = std::allocate_shared<TTableObjets<T>>(TAllocateurTable(), *m_pclTable, m_nVus);
        return *m_pclTable;
    }

    // Each rebuilt query makes and drops its tables: their blocks, of one size, are recycled.
    using TAllocateurTable = TAllocateurOperandes<TTableObjets<T>>;

    std::shared_ptr<TTableObjets<T>> m_pclTable;
    std::size_t m_nVus = 0;  // the first names of the table, which are this copy's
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
