#pragma once

#include "commands/facades/requete_access.h"
#include "dialogs/analysis/expression_edit.h"
#include "dialogs/select/description_requete.h"

// The window in which a SELECT query is described without writing SQL. Run it through its document.
// OK makes all that was done one undo step of the document; see also eGetSuite.
class CTQReqSelectEdit : public CTQDescriptionRequete
{
public:
    CTQReqSelectEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent);

    // The creation wizard has named the query already, and can be gone back to.
    void SetAssistant() { m_bAssistant = true; }
    // The result item to select first.
    void SetRubriqueInitiale(TextView sNom) { m_sRubriqueInitiale = sNom; }

private:
    // What a row of the detail table tells of the selected item.
    enum class eDetail
    {
        Aucun = 0,
        Rubrique = 1,
        Affichage = 2,
        Nom = 3,
        Operation = 4,
        Groupe = 5,
        Tri = 6,
        Condition = 7,
        ConditionGroupe = 8,
    };

    static constexpr TextView sTABLE = u"TABLE_REQUETE";
    static constexpr TextView sDETAIL = u"TABLE_DETAIL";

    CRequeteAccessResultat& clAcces() override { return m_clAcces; }
    const stSelectionRequete& stSelection() const { return m_clAcces.stGetSelection(); }
    bool bLigneSelectionnee() const { return m_clAcces.nGetLigneCourante() >= 0; }

    // select_edit.cpp: opening, and OK
    void vInit() override;
    bool bVerifieRequete() override;
    bool bCompleteRequete() override;

    // select_edit_affichage.cpp
    void RemplitTables() override;
    void MajSelection() override;
    void RemplitTableDetail();
    void AjouteDetail(eDetail eType, IdTexte eSection, TextView sValeur, int nIndice = 0, TextView sBulle = {});
    void MajBoutons();
    void MajMenuTable();
    void MajMenuConditions(TextView sMenu, int nNumero);
    void OnSelectionTableDetail();
    static bool bEstDate(eQBTYPES eType);
    static bool bEstTexte(eQBTYPES eType);
    static bool bOrdreDesTris();
    static eDetail eGetDetailSelectionne();
    CTString sDecritCondition(int nCondition) const;

    // select_edit_actions.cpp
    void AssocieActionsRubriques();
    void AssocieActionsCalculs();
    void AssocieActionsConditions();
    bool bChoisitRubrique();
    int nGetRang() const;
    void Deplace(int nRang);
    void OnAfficher();
    void OnMenuAfficherRubrique();
    void OnDoubleClicTablePrincipale();
    void OnMenuEditerRub();
    void OnDetailEditer();
    void OnDetailSupprimer();
    void OnAvance();

    void AjouteAgregat(eAgregat eFonction);
    bool bEditeAgregat(eAgregat eFonction);
    void OnCompterNouvelleRub();
    void OnCompterRubSel();
    void OnCompterFichier();
    void OnCompterTout();
    void OnNouvelleFormule();
    void OnModifierFormule();
    void RemplaceParFormule(CTQSmallExpressionEdit::eMode eFormule);

    void NouvelleCondition(bool bEntre);
    void EditeCondition(int nCondition);
    void SupprimeApresQuestion(int nCondition);
    int nChoisitCondition(bool bPourSupprimer);
    void OnModifCondition();
    void OnSupprCond();
    void OnModifieSupprimeConditionCtx();

    CRequeteAccess m_clAcces;
    CTQListeAnalyseEx m_clListe;
    bool m_bAssistant = false;
    CTString m_sRubriqueInitiale;
};
