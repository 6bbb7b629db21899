#pragma once

#include "commands/facades/requete_access_base.h"
#include "model/conditions/cond_sel.h"
#include "model/rubriques/rub_resultat.h"

// What a row stands for: an item, or an aggregate of it that the query does not show. A COUNT(*) has no item.
struct stLigneRequete
{
    TRef<CRubrique> pclElement;
    stAgregatCondition stAgregat = {};

    // Rows are told apart by their element and their function alone.
    bool operator==(const stLigneRequete& stAutre) const
    {
        return pclElement == stAutre.pclElement && stAgregat.eFonction == stAutre.stAgregat.eFonction;
    }
};

// All that a window shows of the selected row, or of the held item. Empty when there is neither.
struct stSelectionRequete
{
    stLigneRequete stLigne;
    TRef<CRubAlias> pclResultat;  // the element, when it is a result item
    TRef<CRubTri> pclTri;
    TRef<CRubGroupe> pclGroupe;
    TListe<CCondSel> tabConditions;  // those of WHERE, then those of HAVING

    CTString sNom;              // of the result item, or of the parameter; else empty
    CTString sNomAffiche;       // "Client.Nom", "SUM(Ligne.Montant)"
    CTString sFichierRubrique;  // the same without its aggregate
    CTString sLibelle;          // its caption; for a parameter, its comment
    CTString sSQL;              // of the item, without its name or its aggregate
    eQBTYPES eType = eQBTYPES::Inconnu;

    eAgregat eFonction = eAgregat::Aucun;  // the row's aggregate, or the one that the result item shows
    bool bDistinct = false;

    // What the item is, under its name and its aggregate.
    bool bCalculee = false;
    bool bParametre = false;
    bool bFullText = false;
    bool bFichierEntier = false;

    bool bAffichee() const { return pclResultat != nullptr; }
    bool bGroupee() const { return pclGroupe != nullptr; }
    bool bAgregee() const { return eFonction != eAgregat::Aucun; }
    eSensTri eGetSens() const { return pclTri ? pclTri->eGetSens() : eSensTri::Aucun; }
};

// A facade whose rows are items, each with its conditions.
class CRequeteAccessCondition : public CRequeteAccessBase
{
public:
    using CRequeteAccessBase::CRequeteAccessBase;

    int nGetNbLignes() const override { return std::ssize(m_tabLignes); }
    const stLigneRequete& stGetLigne(int nLigne) const { return m_tabLignes.at(nLigne); }

    // The first row of that element; of that element under that aggregate. -1 when there is none.
    int nChercheIndice(const CRubrique* pclElement) const;
    int nChercheIndice(const stLigneRequete& stLigne) const;

    // It follows the commands that the facade runs.
    const stSelectionRequete& stGetSelection() const { return m_stSelection; }
    // The same for any row, without selecting it.
    stSelectionRequete stDecritLigne(int nLigne) const { return stDecrit(stGetLigne(nLigne)); }

    // Holds an item that has no row, as a rule one that is not in the query yet: the next action applies to it.
    void SelectionneRubrique(CRubrique* pclRubrique);
    // Null when a row, or nothing, is selected.
    CRubrique* pclGetRubriqueTenue() const;
    // The element of the selected row, or the held item; may be null.
    CRubrique* pclGetElement() const { return m_stSelection.stLigne.pclElement; }

    // Selects the row of a condition, and answers the condition's index in that row; -1 when it has no row.
    int nSelectionneCondition(const CCondSel* pclCondition);

protected:
    void SelectionneLigne(int nLigne) override;
    void Deselectionne() override;
    void ActualiseSelection() override;

    static stLigneRequete stLigneDe(const CCondSel& clCondition);
    // The element, under a new aggregate when the row has one.
    static TRef<CRubrique> pclRubriqueDe(const stLigneRequete& stLigne);
    bool bASelection() const;
    // Reads the rows again, and selects that one; the item is held if it has no row.
    void RechargeSur(stLigneRequete stLigne);

    CTTableau<stLigneRequete> m_tabLignes;

private:
    stSelectionRequete stDecrit(const stLigneRequete& stLigne) const;
    void DecritRubrique(stSelectionRequete& stSelection, CRubrique& clRubrique) const;
    void DecritUsages(stSelectionRequete& stSelection) const;

    stSelectionRequete m_stSelection;
};
