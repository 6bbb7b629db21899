#pragma once

#include "analysis/valeurs/glimmer.h"
#include "contract/programme_test.h"
#include "dialogs/base/dialogue_requete.h"
#include "framework/undo/fonc_util.h"
#include "model/requete.h"

enum class eExecution;

// The parameters of a query. Nothing reaches the query before the validation, which is one undo step.
// Without a parameter the window validates itself unseen.
class CTQParamEdit : public CTQDialogRequete
{
public:
    enum class eMode
    {
        Edition = 0,  // names, order, comments and test values
        Test = 1,     // values alone, those of the queries that it reads included
    };

    CTQParamEdit(IDocumentRequete& iDocument, eMode eUsage, gui::WindowHandle hParent, TextView sASelectionner = {});

    // After a validation in test mode: the queries that it reads, with the values given.
    const std::vector<stSourceTest>& tabGetSources() const { return m_tabTextesSources; }

private:
    struct _stPARAMEx
    {
        TRef<CRequete> pclRequete;  // the edited query, or one that it reads
        TRef<CParam> pclParametre;
        CTString sNom;
        CTString sValeur;
        CTString sCommentaire;
        bool bObligatoire = false;  // a result item uses it: it is always active
        bool bTri = false;          // its value names a result item
        stTypeParametre stType;

        bool bValeursVisibles() const { return bTri || stType.pclRubrique; }
    };

    void vInit() override;
    void RET() override;

    void AjouteLignes(CRequete& clRequete);
    void RemplitTable() const;
    void AdapteChamps() const;
    bool bNomsVerrouilles() const;
    bool bAParametresExternes() const;
    // The selected row, from 1, and its record; -1 and null when there is none.
    static int nGetLigne();
    _stPARAMEx* pstGetSelection();
    bool bEstActive(int nIndice) const;

    void OnSelectParam();
    void OnModificationColParam();
    void OnModificationValeur(TextView sChampSaisi);
    void OnSortieCommentaire();
    bool bValideNoms();
    bool bValeursVoulues();
    void Deplace(int nPas);
    void ChoisitValeur(CReqGlimmer::eMode eListe);

    // param_edit_validation.cpp
    void PrepareSources();
    void EcritValeursSansCommande();
    eExecution nAppliqueValeurs();
    eExecution nAppliqueOrdre();
    eExecution nAppliqueNoms();
    // One change of the validation; the reason of a refusal is kept in m_clRefus.
    eExecution nExecuteEtape(PFoncUtil pclFonc);

    IDocumentRequete& m_iDocument;
    CRequete& m_clRequete;
    eMode m_eMode;
    CTString m_sASelectionner;
    CTTableau<_stPARAMEx> m_tabLignes;  // in the table's order, the query's own first
    TListe<CRequete> m_tabSources;
    std::vector<stSourceTest> m_tabTextesSources;
    CReqGlimmer m_clValeurs;
    CIssue m_clRefus = CIssue::Faite();
};
