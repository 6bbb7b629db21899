#pragma once

// The findings of the reverse analysis: what forbids rebuilding a typed query, and what rebuilding will change.

#include "lib/chaine.h"

enum class eActionRA
{
    ErreurSyntaxe = 0,
    TypeIncompatible = 1,
    AliasFichier = 2,
    AliasDansCalcul = 3,
    ConstanteNonNumerique = 4,
    CountExpression = 5,
    OperateurNot = 6,
    OperateurInvalide = 7,
    OuSurJointure = 8,
    ConditionMalFormee = 9,
    NomParametreInvalide = 10,
    ParametreAmbigu = 11,
    AucunResultat = 12,
    SousRequeteFrom = 13,
    ThetaJointure = 14,
    PremierOperandeJointure = 15,
    SecondOperandeJointure = 16,
    AucunNomLogique = 17,
    NomLogiqueIncorrect = 18,
    JointureDansHaving = 19,
    HavingSansAgregat = 20,
    AgregatIncorrect = 21,
    GroupeInconnu = 22,
    GroupeManquant = 23,
    LimitePourcentage = 24,
    RubriqueOuAliasWhere = 25,
    RubriqueOuAliasHaving = 26,
    RienAModifier = 27,
    PlusieursFichiers = 28,
    AffectationInvalide = 29,
    TriDejaDefini = 30,
    ParametreMalDefini = 31,
    IndexFullTextInconnu = 32,
    RubriqueHorsAnalyse = 33,  // an unnamed column that the analysis leaves out
};

// What the user may choose when a condition repeats a result item.
enum class eOptionRA
{
    UtiliserAlias = 0,
    UtiliserRubrique = 1,
};

class CActionRA
{
public:
    CActionRA(eActionRA eCode, TextView sTexte1, TextView sTexte2, int nCle)
        : m_eCode(eCode), m_sTexte1(sTexte1), m_sTexte2(sTexte2), m_nCle(nCle)
    {
    }

    eActionRA eGetCode() const { return m_eCode; }
    const CTString& sGetTexte1() const { return m_sTexte1; }
    const CTString& sGetTexte2() const { return m_sTexte2; }
    // Tells it from the others of its code: the rank of its condition.
    int nGetCle() const { return m_nCle; }

    // A code without a definition blocks.
    bool bEstBloquante() const;
    // 0 when it offers no choice.
    int nGetNbOption() const;
    eOptionRA eGetOption() const { return m_eOption; }
    void SetOption(eOptionRA eOption) { m_eOption = eOption; }

    enum class eLongueur
    {
        Courte,  // a title, a label
        Longue,  // a message, a description
    };
    CTString GetTexteAction(eLongueur eForme) const;
    // Without a choice to offer, says that there is nothing to do.
    CTString GetTexteOption(eOptionRA eOption, eLongueur eForme) const;

private:
    eActionRA m_eCode;
    CTString m_sTexte1;
    CTString m_sTexte2;
    int m_nCle;
    eOptionRA m_eOption = eOptionRA::UtiliserAlias;
};

// In the order in which they were raised.
class CActionRAListe
{
public:
    void AjouteAction(eActionRA eCode, TextView sTexte1 = {}, TextView sTexte2 = {}, int nCle = 0);
    void Vide() { m_tabActions.clear(); }

    int nGetNbAction() const { return std::ssize(m_tabActions); }
    const CTTableau<CActionRA>& tabGetActions() const { return m_tabActions; }
    // Null outside the list, or when there is none.
    CActionRA* pclGetAction(int nIndice);
    const CActionRA* pclSelectionneCode(eActionRA eCode, int nCle) const;
    bool bContientActionBloquante() const;

private:
    CTTableau<CActionRA> m_tabActions;
};
