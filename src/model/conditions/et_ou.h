#pragma once

// AND/OR expressions over condition numbers, as the user types them: "1 ET (2 OU 3)".
// "AND" or "*" may stand for "ET", "OR" or "+" for "OU".

#include "model/conditions/noeud_condition.h"

// Edits an expression token by token, so that what the user typed survives.
class CNettoieEtOu
{
public:
    // False at the first character that is no part of such an expression.
    bool bSetExpression(TextView sExpression);

    // Without the blanks at both ends, each number raised by nDecalage.
    CTString sGetExpression(int nDecalage = 0) const;
    // With "*" and "+" as its operators.
    CTString GetExpressionCalcul() const;

    // Takes that number out, lowers the higher ones, and drops the operators and parentheses left over.
    void SupprimeCondition(int nNumero);

private:
    enum class eJeton
    {
        Debut,
        Blancs,
        Et,
        Ou,
        Ouvrante,
        Fermante,
        Nombre,
        Fin,
    };

    struct stJeton
    {
        eJeton eGenre;
        CTString sTexte;
    };

    static std::optional<stJeton> stLitJeton(TextView sReste);
    bool bAppliqueRegle(eJeton ePremier, eJeton eSecond, bool bRetirePremier, bool bRetireSecond);
    void Nettoie();

    CTTableau<stJeton> m_tabJetons;
};

// Checks a typed expression and builds its tree.
class CRetroAnalyseEtOu
{
public:
    // False when the expression is wrong for that many conditions, or leaves some out although bToutes is set.
    bool bAnalyseTexte(TextView sExpression, int nNbConditions, bool bToutes = false);

    // The tree over those leaves, two children to a node until the caller flattens it. Null when the check fails.
    TRef<CNoeudCondition> pclAnalyse(TextView sExpression, const IAccesConditionFeuille& clFeuilles,
                                     eTypeCondition eType);

    // Why the last check failed; may be empty.
    const CTString& sGetMessage() const { return m_sMessage; }

    // The numbers that the last accepted expression mentions, in its order; or else those it leaves out, rising.
    CTTableau<int> CollecteNumerosConditions(bool bManquants, int nNbConditions) const;

private:
    // One member of the expression, in prefix order.
    struct stMembre
    {
        eOperateurNoeud eOp;
        int nNumero;
    };

    std::optional<CTString> sFormeCalcul(TextView sExpression);
    bool bLitMembres(TextView sCalcul);
    bool bVerifieNumeros(int nNbConditions);
    TRef<CNoeudCondition> pclConstruit(std::size_t& nProchain, const IAccesConditionFeuille& clFeuilles,
                                       eTypeCondition eType) const;

    std::vector<stMembre> m_tabMembres;
    CTString m_sMessage;
};

// The typed expression when it still means the same as the one generated from the tree, else the generated one.
CTString sExpressionEtOuAJour(TextView sTapee, TextView sGeneree);

// The expression with each number raised by nDecalage.
CTString sDecaleExpressionEtOu(TextView sExpression, int nDecalage);
