#pragma once

#include "model/conditions/et_ou.h"

// Drives the controls in which the user types how numbered conditions combine: "1 ET (2 OU 3)". The conditions are
// the rows that the caller puts in the table, {number, description}, and an expression must use them all.
// resources/windows/InterneEtOu.ui has these controls, under the names below.
class CTQEtOuEdit
{
public:
    // Says in the window what is wrong with the typed expression, if anything. -1: as many as there are rows.
    void VerifieExpression(int nNbConditions = -1);

    // Has the user confirm what the last check found wrong. False when the user would rather go on typing.
    bool bTermine();

private:
    struct stNomsChamps
    {
        CTString sExpression = u"SAI_CONDITION";
        CTString sMessage = u"LIB_ETOUERROR";
        CTString sTable = u"TABLE_CONDITION";
        CTString sColonneCoche = u"TBL_CHECK";
    };

    int nGetNbConditions() const;
    void CocheConditionsUtilisees(int nNbConditions) const;
    void SignaleOublis(const CTTableau<int>& tabOubliees);
    void Affiche(TextView sMessage, bool bErreur) const;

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
// A sentence made of pieces that each bring their own blanks, as it is shown: one blank between words, none at either
// end. A value between quotes keeps its blanks.
CTString sPhraseAffichee(TextView sPhrase);
