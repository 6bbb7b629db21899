#pragma once

#include "commands/facades/requete_access_condition.h"

class CHashNomRubrique;

// A facade over a query that has a result: its names, its sorts and its parameters.
// Each action applies to the selection, and is false when that is of the wrong kind or nothing was changed.
class CRequeteAccessResultat : public CRequeteAccessCondition
{
public:
    using CRequeteAccessCondition::CRequeteAccessCondition;

    // The row of that result item, or -1.
    int nChercheRubriqueResultat(TextView sNom) const;

    // A calculated item, shown or not, without an aggregate.
    bool bEstRubriqueCalcul() const;
    // What lists call a row: its name for a calculated item that is shown and for a union's item, else sNomAffiche.
    static CTString sGetNomListe(const stSelectionRequete& stSelection);

    // The edited query itself, or a query that reads it, through other queries too: taking from it makes a cycle.
    bool bUtiliseRequeteEditee(TextView sRequete) const;

    // Names

    // The names that are taken: those of the result items, of the source files and of their aliases.
    CHashNomRubrique clGetNomsPris() const;
    // Valid, and neither one of those nor a parameter's.
    bool bNomLibre(TextView sNom) const;
    // A free name for the selection.
    CTString GetNomUnique() const;
    // "Param1", "Param2": see CHashTableParam::GenereNomsUniques.
    CTStringArray tabGetNomsParametresLibres(int nNombre, TextView sBase = {}) const;

    // Both tell the user what is wrong. With bNouveau, the name may not be another parameter's.
    bool bVerifieNomParametre(TextView sNom, bool bNouveau) const;
    // The place, from 1, of the first faulty element of an IN list; 0 when there is none.
    int nVerifieListeValeurs(const CListeValParamIN& clListe) const;

    // Sorts

    // Puts the sorted rows first, in the order of the sorts, until the next bCharge.
    void OrdonneSelonTris();
    // eSensTri::Aucun removes the sort.
    bool bModifieTri(eSensTri eSens);
    bool bChangeIndiceTri(int nIndice);

    // A parameter to sort on. It becomes the selection.
    bool bAjouteRubParametre(TextView sNom, TextView sCommentaire);
    bool bModifieValParamRubParametre(CParam* pclParametre);

protected:
    void ChargeResultats();
    void ChargeParametres();
    CTString sNomUniquePour(const CRubrique& clRubrique) const;

private:
    bool bUtiliseRequeteEditee(TextView sRequete, CTStringArray& tabVisitees) const;
};
