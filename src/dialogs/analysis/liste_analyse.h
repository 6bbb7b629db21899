#pragma once

// dialogs/analysis browses the data model: the panel that several windows embed, and the windows built on it.

#include "contract/analyse.h"
#include "framework/dialog/dialogue.h"
#include "model/config_editeur.h"

#include <set>

class IGlobalAnalyse;

TextView sImageFichier(const IFichierGenerique& iFichier);
// Whether a file of the analysis, or a query, is offered as a source to the query of that name.
bool bPeutEtreSource(const IFichierGenerique& iFichier, TextView sRequeteEditee);

// Decides what the panel lists.
class IFiltreSelectionRubrique
{
public:
    virtual bool bFichierAccepte(TextView sFichier) const = 0;
    virtual bool bRubriqueAccepte(TextView sFichier, TextView sRubrique) const = 0;
    virtual bool bRequeteAccepte(TextView sRequete) const = 0;

protected:
    ~IFiltreSelectionRubrique() = default;
};

struct stOptionsListeAnalyse
{
    bool bRubriquesMasquees = false;  // also those that the analysis hides
    bool bIndexFullText = false;
    bool bSansRubriques = false;
};

// The browser of the data files, of the queries that can serve as files, and of their items: as a tree, as a tree by
// folders, or as a table. It is a member of its dialog, whose window includes "InterneAnalyse" in a control of that
// name. The dialog handles "LAOnDblClic" itself; a drag from the panel carries "File.Item".
class CTQListeAnalyseEx
{
public:
    enum class eTypeLigneSelectionne
    {
        Fichier = 0,  // or a query
        Rubrique = 1,
        IndexFullText = 3,
    };

    struct stElement
    {
        // "Ventes[3]" for an element of an array, else the name alone.
        CTString sGetRubriqueIndicee() const;

        CTString sFichier;
        CTString sRubrique;  // or the index; empty for a file
        eTypeLigneSelectionne eType = eTypeLigneSelectionne::Fichier;
        int nIndice = 0;  // from 1 for an element of an array, when it was asked
    };

    // Binds the panel's events in the dialog. The analysis is borrowed; without one the panel lists nothing.
    CTQListeAnalyseEx(CTQDialog& clDialogue, IGlobalAnalyse* piAnalyse);

    // The query being edited, which must not be listed.
    void SetRequeteExclue(TextView sNom) { m_sRequeteExclue = sNom; }
    // That of names and captions; at first, the one that the host's product asks for.
    void SetLangue(int nLangue);

    // From the dialog's vInit. The filter is borrowed. False when the user stopped the fill with Escape.
    bool bAffiche(const stOptionsListeAnalyse& stOptions = {}, const IFiltreSelectionRubrique* piFiltre = nullptr,
                  bool bForce = false);

    // With bDemandeIndice, the user says which element of an array is meant; cancelling that leaves no selection.
    // Only the table allows several, and then an array stands for its first element.
    std::vector<stElement> tabGetSelections(bool bDemandeIndice = false) const;
    std::optional<stElement> bGetSelection(bool bDemandeIndice = false) const;
    // Selects and shows a file, or one of its items.
    void Selectionne(TextView sFichier, TextView sRubrique = {});

private:
    static constexpr TextView sPANNEAU = u"InterneAnalyse";

    void ChangeMode(eModeAffichageAnalyse eMode);
    void BasculeLibelle();
    void Reaffiche(const std::optional<stElement>& stSelection);
    void MajBoutons() const;
    void DebutDragDrop() const;
    void MenuContextuel() const;
    void LanceTQMap() const;
    void VisuAnalyse() const;
    static void RetireVisuAnalyse();
    bool bSelectionEstFichierAnalyse() const;
    std::vector<stElement> tabLitSelection() const;
    bool bDemandeIndiceTableau(stElement& stChoisi, bool bSeul) const;

    // liste_analyse_remplissage.cpp
    bool bRemplit();
    bool bFichierListe(IFichierGenerique& iFichier) const;
    bool bRepondARecherche(IFichierGenerique& iFichier) const;
    std::vector<TRef<IRubriqueGenerique>> tabRubriquesListees(IFichierGenerique& iFichier) const;
    void AjouteRacines() const;
    void RangeDossiers() const;
    void AjouteFichierArbre(IFichierGenerique& iFichier);
    void AjouteFichierTable(IFichierGenerique& iFichier) const;
    void Deroule(TextView sChemin);
    CTString sValeurNoeud(stElement stNoeud);
    CTStringArray tabCheminsFichier(IFichierGenerique& iFichier) const;
    CTString sTexteRubrique(const IRubriqueGenerique& iRubrique) const;
    CTString sBulleRubrique(const IRubriqueGenerique& iRubrique) const;

    bool bModeTable() const { return m_eMode == eModeAffichageAnalyse::Table; }
    TextView sGetVue() const;

    CTQDialog& m_clDialogue;
    IGlobalAnalyse* m_piAnalyse;
    const IFiltreSelectionRubrique* m_piFiltre = nullptr;
    stOptionsListeAnalyse m_stOptions;
    eModeAffichageAnalyse m_eMode;
    int m_nLangue;
    CTString m_sRequeteExclue;
    CTString m_sRecherche;  // what the user typed above the list: the files whose name or an item's holds it
    std::set<eModeAffichageAnalyse> m_setVuesRemplies;
    std::vector<stElement> m_tabNoeuds;  // the value of a node is its place here
};
