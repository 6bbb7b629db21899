#pragma once

#include "contract/type_rubrique.h"
#include "model/conditions/cond_sel.h"

// The controls of "InterneCondition" that hold the values of a condition. Which of them serve depends on the operator
// that the window shows and on the type of the item: this is a view on them, made for one use.
class CSaisieValeurs
{
public:
    explicit CSaisieValeurs(eQBTYPES eTypeRubrique);

    eOperateur eGetOperateur() const { return m_eOperateur; }

    // For every operator: no option is chosen, and no value is typed.
    static void Efface();
    static void ProposeParametres(const CTStringArray& tabExistants, const CTStringArray& tabDeuxNouveaux);
    static void ProposeRequetes(const CTStringArray& tabRequetes);
    static void GriseAides();

    // Shows the plane of the operator, and on it the controls of the options chosen.
    void MajAffichage() const;
    // Marks the typed values that do not look like the item's. It blocks nothing.
    void VerifieSaisieNumerique() const;

    void Affiche(const CCondSel& clCondition) const;
    // Nothing when a choice is missing. The values of the condition being changed, if any, are given.
    std::optional<TListe<CValSel>> LitValeurs(const CCondSel* pclAncienne) const;
    // On the value of that rank, from 0; in a list, on that element, from 1.
    void FocusValeur(int nRang, int nElement = 0) const;
    // The user has just chosen an option of that radio group: what the option shows is where the typing goes.
    static void FocusOption(TextView sChoix);

    // The list of "est dans la liste".
    static void AjouteValeurIN();
    static void SupprimeValeurIN();

    // The text of a value's control, and its replacement; for the list, those of its selected value.
    static CTString sGetTexte(TextView sChamp);
    static void SetTexte(TextView sChamp, TextView sTexte);

    struct stSelecteur;

private:
    // One for each value that the operator takes, unless it takes a list.
    std::vector<const stSelecteur*> tabSelecteurs() const;
    int nGetPlan() const;

    eOperateur m_eOperateur;
    eQBTYPES m_eTypeRubrique;
    eQBTYPES m_eTypeValeur;  // a pattern is a text, whatever the item
};
