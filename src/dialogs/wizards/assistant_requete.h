#pragma once

// dialogs/wizards holds the wizard that every new query starts with, the simple wizard that builds a SELECT step by
// step, and the descriptions of the queries that are neither a SELECT nor a union.

#include "dialogs/wizards/liste_fichiers.h"
#include "dialogs/wizards/modification/table_requete_modif.h"
#include "framework/dialog/assistant.h"

// Asks what kind of query to make. A modification query or a typed one is complete when the wizard ends; a SELECT or a
// union is left empty, for the caller to open the window that describes it.
class CTQAssistantRequete : public CTQAssist
{
public:
    enum class eChoix
    {
        Selection,
        SelectionSimple,  // with the simple wizard
        CodeSQL,
        Insertion,
        Modification,
        Suppression,
        Union,
    };

    // An embedded query is always a SELECT on the project's analysis: the wizard then ends without showing.
    CTQAssistantRequete(CRequete& clRequete, gui::WindowHandle hParent, bool bIntegree = false);
    ~CTQAssistantRequete() override;

    eChoix eGetChoix() const { return m_eChoix; }
    // Null only for an embedded query whose project has no analysis.
    IGlobalAnalyse* piGetAnalyse() const { return m_piAnalyse; }

private:
    void vInit() override;
    void vOnEntreePage(int nPage, bool bEnAvant) override;
    bool vbVerifiePage(int nPage) override;
    bool vbQuittePage(int nPage) override;
    int vnGetPageSuivante(int nPage) override;
    bool vbTermine() override;
    void RET() override;

    void OnModifieSelectionRequete() const;
    void ParcourtAnalyses() const;
    bool bVerifieAnalyseSaisie() const;
    bool bQuittePageType();
    bool bOuvreAnalyse();
    void Reinitialise();

    void EntrePageFichier();
    bool bVerifieFichier() const;
    bool bChargeFichier();
    void EntrePageRubriques();

    CRequete& m_clRequete;
    bool m_bIntegree;
    bool m_bAnalyseImposee;
    TRef<IGlobalAnalyse> m_piAnalyse;
    eChoix m_eChoix = eChoix::Selection;

    CTQListeAnalyseFichier m_clFichiers;
    bool m_bFichiersRemplis = false;
    CAssistRequeteManip m_clModele;
    CTQTableRequeteModif m_clTable{*this, m_clModele, true};
    CTQEnchainementModif m_clEnchainement{*this, m_clModele};
};
