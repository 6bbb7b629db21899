/*
 * Shows the files and items of an analysis as a tree, a tree by folders or a table, and turns what
 * the user selects there into file and item names. tabVUES ties each mode to its control, button
 * and event. A view is filled when it is first shown and then remembered in m_setVuesRemplies,
 * until a search, another language or the caption switch clears that set. Changing the view
 * carries the selection over. The list also opens the graph of the analysis and the separate
 * data-model viewer.
 */
#include "dialogs/analysis/liste_analyse.h"

#include "commands/facades/requete_access_base.h"
#include "contract/hote/environnement.h"
#include "dialogs/analysis/graphe_analyse.h"
#include "dialogs/base/sel_rub_tableau.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "platform/os/path.h"
#include "platform/os/process.h"
#include "textes/dialogues_analyse.h"

namespace
{

struct stVue
{
    eModeAffichageAnalyse eMode;
    TextView sChamp;
    TextView sBouton;
    TextView sEvenement;
};

// The order is part of the contract: stVueDe takes the value of the mode, less 1, as the index. A
// new view must keep the two in step.
constexpr stVue tabVUES[] = {
    {eModeAffichageAnalyse::Arbre, u"TV_ANALYSE", u"BTN_TV", u"LAOnSelModeTV"},
    {eModeAffichageAnalyse::ArbreDossiers, u"TV_ANALYSEDOSSIER", u"BTN_TVDOSSIER", u"LAOnSelModeTVDossier"},
    {eModeAffichageAnalyse::Table, u"TABLE_RUBANALYSE", u"BTN_TABLE", u"LAOnSelModeListe"},
};

eModeAffichageAnalyse eModeMemorise()
{
    // A stored value below the first view is brought up to it, since stVueDe would otherwise read
    // before the table.
    return std::max(clGetConfigEditeur().eGetModeAffichage(), eModeAffichageAnalyse::Arbre);
}

void VideVue(const stVue& stAVider)
{
    if (stAVider.eMode == eModeAffichageAnalyse::Table)
        SupprimeToutTable(stAVider.sChamp);
    else
        VideArbre(stAVider.sChamp);
}

const stVue& stVueDe(eModeAffichageAnalyse eMode)
{
    return tabVUES[static_cast<int>(eMode) - 1];
}

// The data-model viewer is a program of its own, which may not be installed: the path is then empty.
CTString sCheminVisionneuse()
{
    const IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    // Without a host environment, or in the reports product, the viewer is treated as not
    // installed.
    if (!piEnvironnement || bEstProduitRapports())
        return {};
    const Text sChemin =
        os::joinPath(piEnvironnement->repertoire(eRepertoire::Programme), sChargeChaine(eTexte::ProgrammeVisionneuse));
    return os::isFile(sChemin) ? sChemin : Text();
}

}  // namespace

CTString CTQListeAnalyseEx::stElement::sGetRubriqueIndicee() const
{
    // Indices count from 1: TEL with index 2 gives TEL[2], and with index 0 plain TEL. A file
    // without an item stays empty, whatever the index.
    return nIndice >= 1 && !sRubrique.empty() ? CTString(os::format(u"%s[%d]", sRubrique, nIndice)) : sRubrique;
}

CTQListeAnalyseEx::CTQListeAnalyseEx(CTQDialog& clDialogue, IGlobalAnalyse* piAnalyse)
    : m_clDialogue(clDialogue), m_piAnalyse(piAnalyse), m_eMode(eModeMemorise()),
      m_nLangue(CRequeteAccessBase::nGetLangueAffichage())
{
    // The mode is copied into each handler, because stProposee ends with the loop. The handlers
    // also hold this, so the list must live as long as the dialog can send it events.
    for (const stVue& stProposee : tabVUES)
        clDialogue.Associe(stProposee.sEvenement, [this, eMode = stProposee.eMode] { ChangeMode(eMode); });
    clDialogue.Associe(u"LAOnToggleLib", [this] { BasculeLibelle(); });
    clDialogue.Associe(u"LAOnRecherche",
                       [this]
                       {
                           m_sRecherche = pszLitChampTexte(u"SAI_RECHERCHE_ANALYSE");
                           // Forced, because a new search text makes the content of every view
                           // stale. Only the current one is filled now, the others when they are
                           // next shown.
                           bAffiche(m_stOptions, m_piFiltre, true);
                       });
    // Enter goes on to the list, where Enter adds what is chosen.
    clDialogue.Associe(u"LAOnRechercheFinie", [this] { DonneFocus(sGetVue()); });
    clDialogue.Associe(u"LAOnDeroule",
                       [this] { Deroule(pszLitProprieteTexte(sGetVue(), eProprieteRV::ElementCourant)); });
    clDialogue.Associe(u"LAOnDebutDragDrop", [this] { DebutDragDrop(); });
    clDialogue.Associe(u"LAOnMenuCtx", [this] { MenuContextuel(); });
    clDialogue.Associe(u"LAOnVisuAnalyse", [this] { VisuAnalyse(); });
    clDialogue.Associe(u"LAOnLanceTQMap", [this] { LanceTQMap(); });
}

TextView CTQListeAnalyseEx::sGetVue() const
{
    return stVueDe(m_eMode).sChamp;
}

void CTQListeAnalyseEx::SetLangue(int nLangue)
{
    // Before the first display there is nothing to redo: the language is only stored, and bAffiche
    // will use it.
    if (std::exchange(m_nLangue, nLangue) != nLangue && !m_setVuesRemplies.empty())
        bAffiche(m_stOptions, m_piFiltre, true);
}

bool CTQListeAnalyseEx::bAffiche(const stOptionsListeAnalyse& stOptions, const IFiltreSelectionRubrique* piFiltre,
                                 bool bForce)
{
    // Kept for the later calls that show the list again by themselves. New options do not refill a
    // view already filled unless bForce is set.
    m_stOptions = stOptions;
    m_piFiltre = piFiltre;
    if (bForce)
        m_setVuesRemplies.clear();
    MajBoutons();

    // Stays true when nothing has to be filled, either because the view is already full or because
    // there is no analysis.
    bool bComplete = true;
    // The insertion succeeds only the first time a mode is shown since the set was cleared, so
    // going back to a view costs nothing.
    if (m_setVuesRemplies.insert(m_eMode).second && m_piAnalyse)
    {
        VideVue(stVueDe(m_eMode));
        bComplete = bRemplit();
    }
    // The planes of the panel bear the values of the modes.
    SetPlanChamp(sPANNEAU, static_cast<int>(m_eMode));
    if (!m_piAnalyse || !bGrapheDisponible(*m_piAnalyse, m_nLangue))
        RetireVisuAnalyse();
    return bComplete;
}

void CTQListeAnalyseEx::MajBoutons() const
{
    for (const stVue& stProposee : tabVUES)
        EcritEnfonce(stProposee.sBouton, stProposee.eMode == m_eMode);
    EcritEnfonce(u"BTN_LIBELLE", clGetConfigEditeur().bAfficheLibelle());
}

void CTQListeAnalyseEx::ChangeMode(eModeAffichageAnalyse eMode)
{
    // Read before m_eMode changes, because the selection is that of the current view.
    const std::optional<stElement> stSelection = bGetSelection();
    m_eMode = eMode;
    clGetConfigEditeur().SetModeAffichage(eMode);
    Reaffiche(stSelection);
}

void CTQListeAnalyseEx::BasculeLibelle()
{
    CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    clConfig.SetAfficheLibelle(!clConfig.bAfficheLibelle());
    clConfig.Sauve();
    // The captions concern all the views, so none of them may be kept.
    m_setVuesRemplies.clear();
    // The selection is read before the call, and so before bAffiche empties the view.
    Reaffiche(bGetSelection());
}

void CTQListeAnalyseEx::Reaffiche(const std::optional<stElement>& stSelection)
{
    bAffiche(m_stOptions, m_piFiltre);
    if (stSelection)
        Selectionne(stSelection->sFichier, stSelection->sRubrique);
}

std::vector<CTQListeAnalyseEx::stElement> CTQListeAnalyseEx::tabLitSelection() const
{
    std::vector<stElement> tabElements;
    if (!bModeTable())
    {
        const CTString sValeur = sGetValeurNoeud(sGetVue(), sGetNoeudSelectionne(sGetVue()));
        // A node's value starts with its index in m_tabNoeuds. A node with an empty value, or no
        // selected node, gives no element.
        if (!sValeur.empty())
            tabElements.push_back(m_tabNoeuds.at(os::leadingInteger(sValeur)));
        return tabElements;
    }

    // The rank asked for is one more than the number already read: after one element, the second
    // selected line. Lines count from 1, so a smaller answer ends the loop.
    for (int nLigne = nGetLigneSelectionTable(sGetVue()); nLigne >= 1;
         nLigne = nGetLigneSelectionTable(sGetVue(), static_cast<int>(tabElements.size()) + 1))
        tabElements.push_back(
            {pszLitChampTexteInd(u"TABLE_RUBANALYSE.FICHIER", nLigne),
             pszLitChampTexteInd(u"TABLE_RUBANALYSE.RUBRIQUE", nLigne),
             static_cast<eTypeLigneSelectionne>(nLitChampEntierInd(u"TABLE_RUBANALYSE.TYPE", nLigne))});
    return tabElements;
}

// False when the user cancels.
bool CTQListeAnalyseEx::bDemandeIndiceTableau(stElement& stChoisi, bool bSeul) const
{
    if (stChoisi.eType != eTypeLigneSelectionne::Rubrique)
        return true;
    const TRef<IRubriqueGenerique> piRubrique = piChercheRubrique(m_piAnalyse, stChoisi.sFichier, stChoisi.sRubrique);
    // Only an item with more than one cell needs an index. The others leave nIndice as it was.
    if (!piRubrique || piRubrique->nGetDimension() <= 1)
        return true;

    CTQSelRubTableau clChoix(sConcatenePoint(stChoisi.sFichier, stChoisi.sRubrique), 1, piRubrique->nGetDimension(),
                             true, m_clDialogue.hGetHWnd());
    // The question is put only for a single element. With several, the window is not opened and
    // its starting index is taken, so that the user is not asked for each one.
    if (bSeul && !clChoix.bOuvre())
        return false;
    stChoisi.nIndice = clChoix.nGetIndice();
    return true;
}

std::vector<CTQListeAnalyseEx::stElement> CTQListeAnalyseEx::tabGetSelections(bool bDemandeIndice) const
{
    std::vector<stElement> tabElements = tabLitSelection();
    for (stElement& stChoisi : tabElements)
        if (bDemandeIndice && !bDemandeIndiceTableau(stChoisi, tabElements.size() == 1))
            return {};
    return tabElements;
}

std::optional<CTQListeAnalyseEx::stElement> CTQListeAnalyseEx::bGetSelection(bool bDemandeIndice) const
{
    const std::vector<stElement> tabElements = tabGetSelections(bDemandeIndice);
    // When several lines are selected, only the first counts.
    return tabElements.empty() ? std::nullopt : std::optional(tabElements.front());
}

void CTQListeAnalyseEx::Selectionne(TextView sFichier, TextView sRubrique)
{
    const TRef<IFichierGenerique> piFichier = m_piAnalyse ? m_piAnalyse->piGetFichierParNom(sFichier) : nullptr;
    // An unknown file leaves the present selection alone.
    if (!piFichier)
        return;

    if (bModeTable())
    {
        // A file is looked for by its name, an item by file and item joined with a point, since
        // several files may have an item of the same name.
        const int nLigne =
            sRubrique.empty() ? nChercheTableTexte(u"TABLE_RUBANALYSE.FICHIER", sFichier)
                              : nChercheTableTexte(u"TABLE_RUBANALYSE.RECHERCHE", sConcatenePoint(sFichier, sRubrique));
        if (nLigne >= 1)
            EcritChampEntier(sGetVue(), nLigne);
        return;
    }

    // A file may stand at several places in the tree: the first is used.
    const CTString sChemin = tabCheminsFichier(*piFichier).front();
    Deroule(sChemin);
    DerouleNoeud(sGetVue(), sChemin);
    SelectionneNoeud(sGetVue(), sChemin);
    // The file is selected first and remains so when the item is not found; otherwise the item
    // takes over.
    if (const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubrique(sRubrique))
        SelectionneNoeud(sGetVue(), sCheminArbre(sChemin, sTexteRubrique(*piRubrique)));
}

void CTQListeAnalyseEx::DebutDragDrop() const
{
    CTString sTexte;
    if (const std::optional<stElement> stChoisi = bGetSelection())
        sTexte =
            stChoisi->sRubrique.empty() ? stChoisi->sFichier : sConcatenePoint(stChoisi->sFichier, stChoisi->sRubrique);
    // Written even when nothing is selected, so that no text remains from an earlier drag.
    EcritChampTexte(u"gsDonneeDND", sTexte);
}

bool CTQListeAnalyseEx::bSelectionEstFichierAnalyse() const
{
    const std::optional<stElement> stChoisi = bGetSelection();
    // The question goes to the underlying analysis and not to m_piAnalyse, so a name that only the
    // latter knows does not count.
    return stChoisi && m_piAnalyse->piGetAnalyse()->bExisteFichier(stChoisi->sFichier);
}

void CTQListeAnalyseEx::MenuContextuel() const
{
    // The menu leads to the viewer, so it needs both a file of the analysis and an installed
    // program. Otherwise the view receives an empty menu name.
    const bool bProposee = bSelectionEstFichierAnalyse() && !sCheminVisionneuse().empty();
    EcritMenuContextuel(sGetVue(), bProposee ? u"MENUCTX_TVANALYSE" : u"");
}

// A large analysis is drawn around what the user has selected.
void CTQListeAnalyseEx::VisuAnalyse() const
{
    std::vector<Text> tabVoisinage;
    // The table can give several elements, and the file of each is passed on, even when two items
    // share one.
    for (const stElement& stSelection : tabGetSelections())
        tabVoisinage.push_back(stSelection.sFichier);
    // This can fail although bAffiche left the button in place, because bGrapheDisponible does not
    // decode the file. The button is then withdrawn.
    if (!m_piAnalyse || !bVisualiseGraphe(*m_piAnalyse, hGetHWndFenetreCourante(), m_nLangue, std::move(tabVoisinage)))
        RetireVisuAnalyse();
}

// An end user is not shown what he could never have.
void CTQListeAnalyseEx::RetireVisuAnalyse()
{
    constexpr TextView sGroupe = u"GRP_VISUANALYSE";
    bEstProduitRapports() ? MasqueChamp(sGroupe) : GriseChamp(sGroupe);
}

// Each value is an argument of its own: no name, whatever it holds, can add another.
void CTQListeAnalyseEx::LanceTQMap() const
{
    const CTString sProgramme = sCheminVisionneuse();
    // The test on the selection also guarantees that bGetSelection has a value to read in the next
    // line.
    if (!sProgramme.empty() && bSelectionEstFichierAnalyse())
        os::Process().start(sProgramme, {u"/TQD=" + m_piAnalyse->sGetChemin(), u"/FIC=" + bGetSelection()->sFichier});
}
