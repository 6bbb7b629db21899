#pragma once

#include "commands/facades/requete_access.h"
#include "dialogs/analysis/liste_analyse.h"
#include "dialogs/base/dialogue_requete.h"
#include "dialogs/conditions/utils_set_condition.h"
#include "framework/dialog/assistant.h"

// Builds a SELECT one question at a time: items, their order, conditions, sorts, name. Each answer changes the query at
// once, through a facade. Finishing makes them one undo step of the document; any other way out undoes them.
class CTQAssistantSimple : public CTQAssist, public CTQDialogDrz
{
public:
    CTQAssistantSimple(IDocumentRequete& iDocument, gui::WindowHandle hParent);

    // It follows the creation wizard: it skips the order of the items and the name, and may lead back to that wizard.
    void SetApresCreation();
    // It opens on the sorts of the query: the pages before them are passed as they stand.
    void SetTrisDabord() { m_bTrisDabord = true; }
    // Once cancelled: the user went back out of the first page.
    bool bPrecedent() const { return m_bPrecedent; }

    CContremaitre* pclGetContremaitre() override { return m_clAcces.pclGetContremaitre(); }

private:
    // The pages, in assistant_simple.cpp
    void vInit() override;
    void vOnEntreePage(int nPage, bool bEnAvant) override;
    bool vbVerifiePage(int nPage) override;
    bool vbQuittePage(int nPage) override;
    int vnGetPageSuivante(int nPage) override;
    bool vbTermine() override;
    void vAvantPremierePage() override;
    void RET() override;
    void ESC() override;

    void PasseAuxTris();
    void EntrePageAutreCondition(bool bEnAvant);
    void EntrePageCondition();
    int nApresAutreCondition();
    int nApresChoixTri();
    int nApresDerniereQuestion() const;

    // The tables, in assistant_simple_tables.cpp
    void AssocieTables();
    void AssocieDeplacements(TextView sPrefixe, void (CTQAssistantSimple::*pfnDeplace)(int));
    void AssocieModification(TextView sEvenement, std::function<void()> fnTraitement);

    // Row 0 keeps the selection.
    void RemplitTable(TextView sTable, int nLigne = 0);
    bool bSelectionne(TextView sTable);

    void OnAjoute();
    void OnSupprime();
    void OnDoubleClicTablePrincipale();
    void OnNouvelleFormule();
    void OnModifierFormule();
    void DeplaceRubrique(int nPas);
    void DeplaceTri(int nPas);
    void ChangeTri(eSensTri eSens);
    void OnDoubleClicTri();

    CRequete& clGetRequete() const { return m_clAcces.clGetRequete(); }

    static constexpr TextView sRESULTAT = u"TABLE_REQUETE";
    static constexpr TextView sORDRE_RESULTAT = u"TABLE_REQUETE_ORDREVISU";
    static constexpr TextView sTRIS = u"TABLE_REQUETE_TRI";
    static constexpr TextView sORDRE_TRIS = u"TABLE_REQUETE_ORDRETRI";

    CRequeteAccess m_clAcces;
    CTQListeAnalyseEx m_clListe;
    CTQUtilsSetConditionAssist m_clCondition;

    int m_nCondition = -1;  // the WHERE leaf that the user has reached
    // The condition pages have been entered since the question of a first condition: walking back, each of them
    // leaves one condition behind.
    bool m_bConditionsCommencees = false;
    bool m_bTrisDabord = false;
    bool m_bApresCreation = false;
    bool m_bPrecedent = false;
    bool m_bTermine = false;  // "Terminer" was pressed, so the user wants no more questions
};
