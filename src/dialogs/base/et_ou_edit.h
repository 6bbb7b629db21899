#pragma once

#include "model/conditions/et_ou.h"

class CDocUndoRedo;

// Drives the controls in which the user types how numbered conditions combine: "1 ET (2 OU 3)".
// resources/windows/InterneEtOu.ui has them all, under the names that are the default here.
class CTQEtOuEdit
{
public:
    struct stNomsChamps
    {
        CTString sExpression = u"SAI_CONDITION";
        CTString sMessage = u"LIB_ETOUERROR";
        CTString sTable = u"TABLE_CONDITION";
        CTString sColonneCoche = u"TBL_CHECK";
        CTString sColonneNumero = u"TBL_NUMERO";
    };

    // Over the rows that the caller puts in the table, {number, description}: an expression must use them all.
    CTQEtOuEdit() = default;
    // Over one tree of a query: the conditions that the expression leaves out are removed.
    CTQEtOuEdit(CRequete& clRequete, CDocUndoRedo& clDocument, eTypeCondition eType);

    void SetNomsChamps(const stNomsChamps& stNoms) { m_stNoms = stNoms; }

    // From the query.
    void Remplit();
    // Says in the window what is wrong with the typed expression, if anything. -1: as many as there are conditions.
    void VerifieExpression(int nNbConditions = -1);
    // It is correct and uses every number from 1 to nNbConditions.
    bool bExpressionComplete(TextView sExpression, int nNbConditions);

    // Has the user confirm what the last check found wrong, then applies. False when the user would rather go on
    // typing.
    bool bTermine();
    void Applique();

private:
    int nGetNbConditions() const;
    void CocheConditionsUtilisees(int nNbConditions) const;
    void SignaleOublis(const CTTableau<int>& tabOubliees);
    void Affiche(TextView sMessage, bool bErreur) const;

    CRequete* m_pclRequete = nullptr;
    CDocUndoRedo* m_pclDocument = nullptr;
    eTypeCondition m_eType = eTypeCondition::Where;
    stNomsChamps m_stNoms;
    CRetroAnalyseEtOu m_clAnalyseur;
    CTString m_sQuestion;  // empty when there is nothing to confirm
};

// "2, 3"
CTString sListeNumeros(const CTTableau<int>& tabNumeros);
// That an expression leaves out these conditions, and is therefore not kept.
CTString sMessageExpressionIncomplete(const CTTableau<int>& tabOubliees);
// What a list of conditions shows for one of them.
CTString sDescriptionCondition(const CCondSel& clCondition, CRequete& clRequete);
