// What the analysis panel lists. A tree gets its files at once, and the items of a file when it is first expanded.

#include "dialogs/analysis/liste_analyse.h"

#include "analysis/icones_types.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "platform/gui/input.h"
#include "textes/dialogues_analyse.h"

#include <algorithm>

namespace
{

// bRemplit switches the panel to this plan before it adds anything and leaves it there, after
// success as after Escape, so bringing up the filled view is left to its caller.
constexpr int nPLAN_ATTENTE = 4;
constexpr TextView sIMAGE_FULL_TEXT = u"FullText_16.bmp";

// A caption that only repeats the name is left out.
CTString sAvecLibelle(TextView sTexte, TextView sNom, TextView sLibelle)
{
    // With name "Client", the caption "Client" adds nothing, while "Customers" gives the name, a
    // dash and "Customers". Callers that pass an empty name, as for the full-text indexes, get any
    // non-empty caption.
    if (!clGetConfigEditeur().bAfficheLibelle() || sLibelle.empty() || sLibelle == sNom)
        return sTexte;
    return Text(sTexte) + u"\u00A0\u00A0-\u00A0\u00A0" + Text(sLibelle);
}

// Of a file or an item.
template <class TElement>
CTString sNomDe(const TElement& iElement, int nLangue)
{
    // What is displayed may thus differ from pszGetNom. Nodes, table rows and filter calls keep
    // pszGetNom, so a selection does not depend on the display language.
    return nLangue == nLangueAnalyse ? Text(iElement.pszGetNom()) : iElement.sGetNomLangue(nLangue);
}

template <class TElement>
CTString sLibelleDe(const TElement& iElement, int nLangue)
{
    return nLangue == nLangueAnalyse ? iElement.pszGetLibelle() : iElement.sGetLibelleLangue(nLangue);
}

CTString sNomAvecBornes(const IRubriqueGenerique& iRubrique, int nLangue)
{
    // An item of dimension 1 or less is no array and shows its bare name. With dimension 12,
    // "Ventes" becomes "Ventes[1 … 12]", the word between the bounds coming from the resources.
    if (iRubrique.nGetDimension() <= 1)
        return sNomDe(iRubrique, nLangue);
    return os::format(u"%s[1 %s %d]", sNomDe(iRubrique, nLangue), sChargeChaine(eTexte::BornesTableau),
                      iRubrique.nGetDimension());
}

CTString sRubriquesDeIndex(IFichierGenerique& iFichier, const stIndexFullText& stIndex, int nLangue)
{
    CTStringArray tabNoms;
    // An item that the file does not return is skipped. If none is left the result is empty,
    // without the introductory words, and sAvecLibelle then adds no caption.
    for (const Text& sNom : stIndex.tabRubriques)
        if (const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubrique(sNom))
            tabNoms.push_back(sNomDe(*piRubrique, nLangue));
    return tabNoms.empty() ? Text() : sChargeChaine(eTexte::RubriquesDeIndex) + u' ' + tabNoms.sJoint(u", ");
}

TextView sImageRubrique(const IRubriqueGenerique& iRubrique)
{
    if (iRubrique.bEstMasquee() || iRubrique.eGetGenreCle() == eGenreCle::AvecDoublons)
        return u"CleAvecDoublon16.bmp";
    // Keys with duplicates have already returned, so any other kind of key gets the unique-key
    // image. Only an item that is no key gets the icon of its type.
    if (iRubrique.eGetGenreCle() != eGenreCle::Aucune)
        return u"cle_unique";
    return IQBIcon::sGetImage(IQBIcon::eGetIcone(iRubrique.nGetType()));
}

// The tree finds a node again by its path, so whatever adds, moves or fills a folder must build
// the path here.
CTString sCheminDossier(const stDossierAnalyse& stDossier)
{
    // The final blank keeps a folder apart from a file of the same name.
    return sCheminArbre(sChargeChaine(eTexte::BrancheAnalyse), stDossier.sNom + u' ');
}

// Path of the placeholder child that lets a file node be expanded before its items are loaded.
// AjouteFichierArbre adds it and Deroule removes it, so both must get the same path. The argument
// is the whole path of the file node, not just a name.
CTString sCheminAttente(TextView sFichier)
{
    return sCheminArbre(sFichier, sChargeChaine(eTexte::NoeudNonCharge));
}

}  // namespace

TextView sImageFichier(const IFichierGenerique& iFichier)
{
    if (iFichier.bEstRequete())
        return u"ReqTvReq.bmp";
    return iFichier.nGetTypeFichier() == eGenreFichier::Normal ? u"ReqTvFic.bmp" : u"ReqTvFicOLEDB.bmp";
}

bool bPeutEtreSource(const IFichierGenerique& iFichier, TextView sRequeteEditee)
{
    // The name excludes queries only: a data file with the same name as the edited query is still
    // offered. The report product adds a condition of its own.
    return iFichier.bEstUtilisable() && (!bEstProduitRapports() || iFichier.bEstUtilisableRapo()) &&
           !(iFichier.bEstRequete() && bMemeNom(iFichier.pszGetNom(), sRequeteEditee));
}

// Needs a non-null m_piAnalyse. It adds to the view and to m_tabNoeuds without emptying either.
bool CTQListeAnalyseEx::bRemplit()
{
    SetPlanChamp(sPANNEAU, nPLAN_ATTENTE);
    // Painted at once, before the display is frozen, because the loop below does not return to the
    // event loop.
    hGetHWndFenetre(sPANNEAU).repaintNow();
    const CAffichageFige clFige(sPANNEAU);
    gui::EscapeWatch clEchap;

    // The branches and folders must exist before the files, whose paths start with them.
    if (!bModeTable())
        AjouteRacines();
    for (int nFichier = 0, nNbFichiers = m_piAnalyse->nGetNbFichier(); nFichier < nNbFichiers; ++nFichier)
    {
        const TRef<IFichierGenerique> piFichier = m_piAnalyse->piGetFichier(nFichier);
        if (!piFichier || !bFichierListe(*piFichier))
            continue;
        if (bModeTable())
            AjouteFichierTable(*piFichier);
        else
            AjouteFichierArbre(*piFichier);
        // Tested after each file that was added. Stopping here leaves the view partly filled, and
        // neither sorted nor with its folders put in order.
        if (clEchap.wasPressed())
            return false;
    }

    // The plain tree needs no final step, since its file nodes are inserted at their sorted place.
    if (bModeTable())
        TrieTable(sGetVue(), {u"TBL_RUBRIQUE"});
    else if (m_eMode == eModeAffichageAnalyse::ArbreDossiers)
        RangeDossiers();
    return true;
}

bool CTQListeAnalyseEx::bFichierListe(IFichierGenerique& iFichier) const
{
    const TextView sNom = iFichier.pszGetNom();
    // The search comes last because it may have to walk through all the items of the file. Without
    // a filter everything passes that test; with one, queries and data files are put to different
    // methods.
    return bPeutEtreSource(iFichier, m_sRequeteExclue) &&
           (!m_piFiltre ||
            (iFichier.bEstRequete() ? m_piFiltre->bRequeteAccepte(sNom) : m_piFiltre->bFichierAccepte(sNom))) &&
           bRepondARecherche(iFichier);
}

bool CTQListeAnalyseEx::bRepondARecherche(IFichierGenerique& iFichier) const
{
    const auto bContient = [&](TextView sNom) { return CTString(sNom).nChercheSansCasse(m_sRecherche) >= 0; };
    if (m_sRecherche.empty() || bContient(iFichier.pszGetNom()))
        return true;
    // Only items that would be listed count: one that is hidden or refused by the filter does not
    // bring its file into the list. With bSansRubriques, the file's name alone can match.
    return std::ranges::any_of(tabRubriquesListees(iFichier), [&](const TRef<IRubriqueGenerique>& piRubrique)
                               { return bContient(piRubrique->pszGetNom()); });
}

// The search, the tree and the table all take their items from here, so a condition added here
// applies to the three alike. With bSansRubriques the loop does not start and the result is empty.
std::vector<TRef<IRubriqueGenerique>> CTQListeAnalyseEx::tabRubriquesListees(IFichierGenerique& iFichier) const
{
    std::vector<TRef<IRubriqueGenerique>> tabRubriques;
    for (int nRubrique = 0; !m_stOptions.bSansRubriques && nRubrique < iFichier.nGetNbRubrique(); ++nRubrique)
    {
        const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubriqueIndice(nRubrique);
        if (piRubrique && (m_stOptions.bRubriquesMasquees || !piRubrique->bEstMasquee()) &&
            (!bEstProduitRapports() || piRubrique->bEstVisibleRapo()) &&
            (!m_piFiltre || m_piFiltre->bRubriqueAccepte(iFichier.pszGetNom(), piRubrique->pszGetNom())))
            tabRubriques.push_back(piRubrique);
    }
    return tabRubriques;
}

void CTQListeAnalyseEx::AjouteRacines() const
{
    for (const auto& [eBranche, sImage] :
         {std::pair{eTexte::BrancheAnalyse, u"analyse"}, {eTexte::BrancheRequetes, u"ReqTvProjet.bmp"}})
    {
        AjouteArbre(sGetVue(), sChargeChaine(eBranche), {.sImage = sImage});
        DerouleNoeud(sGetVue(), sChargeChaine(eBranche));
    }
    if (m_eMode != eModeAffichageAnalyse::ArbreDossiers)
        return;
    // A folder without files gets no node.
    for (const stDossierAnalyse& stDossier : m_piAnalyse->tabDossiers())
        if (stDossier.nNbFichiers > 0)
            AjouteArbre(sGetVue(), sCheminDossier(stDossier), {.sImage = u"dossier", .ePlace = ePlaceArbre::Triee});
}

// Open, and before the files that are in no folder.
void CTQListeAnalyseEx::RangeDossiers() const
{
    CTStringArray tabChemins;
    for (const stDossierAnalyse& stDossier : m_piAnalyse->tabDossiers())
        tabChemins.push_back(sCheminDossier(stDossier));
    tabChemins.TrieSansCasse();
    // Each path goes to the head of its siblings, so the walk runs backwards: for A, B, C it moves
    // C, then B, then A, which leaves A, B, C.
    for (auto itChemin = tabChemins.rbegin(); itChemin != tabChemins.rend(); ++itChemin)
    {
        MetNoeudEnTete(sGetVue(), *itChemin);
        DerouleNoeud(sGetVue(), *itChemin);
    }
}

// One under each of its folders; else one under its branch.
CTStringArray CTQListeAnalyseEx::tabCheminsFichier(IFichierGenerique& iFichier) const
{
    const CTString sNom = sNomDe(iFichier, m_nLangue);
    const CTString sTexte = sAvecLibelle(sNom, sNom, sLibelleDe(iFichier, m_nLangue));
    CTStringArray tabChemins;
    // A file in two folders gives two paths. A folder id that matches no known folder gives none.
    if (m_eMode == eModeAffichageAnalyse::ArbreDossiers)
        for (const IdAnalyse nIdDossier : iFichier.tabDossiers())
            for (const stDossierAnalyse& stDossier : m_piAnalyse->tabDossiers())
                if (stDossier.nId == nIdDossier)
                    tabChemins.push_back(sCheminArbre(sCheminDossier(stDossier), sTexte));

    const IdTexte eBranche = iFichier.bEstRequete() ? eTexte::BrancheRequetes : eTexte::BrancheAnalyse;
    // Covers the plain tree as well as files without a known folder, so the result holds at least
    // one path.
    if (tabChemins.empty())
        tabChemins.push_back(sCheminArbre(sChargeChaine(eBranche), sTexte));
    return tabChemins;
}

CTString CTQListeAnalyseEx::sValeurNoeud(stElement stNoeud)
{
    // The first element gets "0", the third "2". Deroule uses that number to read the element
    // back, so elements must not be removed or reordered while nodes refer to them.
    m_tabNoeuds.push_back(std::move(stNoeud));
    return os::toText(std::ssize(m_tabNoeuds) - 1);
}

void CTQListeAnalyseEx::AjouteFichierArbre(IFichierGenerique& iFichier)
{
    // One value serves all the nodes of the file, whatever the number of folders, but each node
    // gets its own placeholder and is loaded separately.
    const CTString sValeur = sValeurNoeud({.sFichier = iFichier.pszGetNom()});
    for (const CTString& sChemin : tabCheminsFichier(iFichier))
    {
        AjouteArbre(sGetVue(), sChemin,
                    {sImageFichier(iFichier), sValeur, sLibelleDe(iFichier, m_nLangue), ePlaceArbre::Triee});
        AjouteArbre(sGetVue(), sCheminAttente(sChemin), {});
    }
}

void CTQListeAnalyseEx::Deroule(TextView sChemin)
{
    // A table has no nodes, and the branches and folders were added without a value: in these
    // cases the value is empty and there is nothing to load.
    const CTString sValeur = bModeTable() ? CTString() : sGetValeurNoeud(sGetVue(), sChemin);
    if (sValeur.empty() || nGetNbFils(sGetVue(), sChemin) != 1)
        return;
    // A copy, not a reference: sValeurNoeud appends to m_tabNoeuds below, which may move its
    // elements.
    const CTString sFichier = m_tabNoeuds.at(os::leadingInteger(sValeur)).sFichier;
    const TRef<IFichierGenerique> piFichier = m_piAnalyse->piGetFichierParNom(sFichier);
    if (!piFichier)
        return;

    for (const IRubriqueGenerique* piRubrique : tabRubriquesListees(*piFichier))
        AjouteArbre(sGetVue(), sCheminArbre(sChemin, sTexteRubrique(*piRubrique)),
                    {sImageRubrique(*piRubrique),
                     sValeurNoeud({sFichier, piRubrique->pszGetNom(), eTypeLigneSelectionne::Rubrique}),
                     sBulleRubrique(*piRubrique)});
    if (m_stOptions.bIndexFullText)
        for (const stIndexFullText& stIndex : piFichier->tabIndexFullText())
        {
            // No name is given to compare with, so the list of indexed items is kept as the
            // caption even if it equals the index name.
            const CTString sTexte = sAvecLibelle(stIndex.sNom, {}, sRubriquesDeIndex(*piFichier, stIndex, m_nLangue));
            AjouteArbre(
                sGetVue(), sCheminArbre(sChemin, sTexte),
                {sIMAGE_FULL_TEXT, sValeurNoeud({sFichier, stIndex.sNom, eTypeLigneSelectionne::IndexFullText})});
        }
    // Removed last, so the node has a child during the whole load. If nothing was listed it ends
    // with no child, and the test on the count stops a later call.
    SupprimeNoeudArbre(sGetVue(), sCheminAttente(sChemin));
}

CTString CTQListeAnalyseEx::sTexteRubrique(const IRubriqueGenerique& iRubrique) const
{
    // The caption is compared with the bare name, not with the text that has the bounds: an array
    // "Ventes" captioned "Ventes" shows no caption.
    return sAvecLibelle(sNomAvecBornes(iRubrique, m_nLangue), sNomDe(iRubrique, m_nLangue),
                        sLibelleDe(iRubrique, m_nLangue));
}

CTString CTQListeAnalyseEx::sBulleRubrique(const IRubriqueGenerique& iRubrique) const
{
    CTString sBulle =
        clFormateMessageRes(eTexte::BulleRubrique, sLibelleDe(iRubrique, m_nLangue), u"\r\n", iRubrique.GetNomType());
    // Notes are added only for the items of data files, and only when there are some.
    if (!iRubrique.bEstRubriqueRequete() && !iRubrique.pszGetNote().empty())
        sBulle += u"\r\n" + clFormateMessageRes(eTexte::BulleNotesRubrique, iRubrique.pszGetNote());
    return sBulle;
}

void CTQListeAnalyseEx::AjouteFichierTable(IFichierGenerique& iFichier) const
{
    const CTString sDeFichier = u' ' + sChargeChaine(eTexte::RubriqueDeFichier) + u' ' + sNomDe(iFichier, m_nLangue);
    const auto AjouteLigne =
        [&](TextView sImage, TextView sTexte, TextView sBulle, TextView sNom, eTypeLigneSelectionne eType)
    {
        // The values follow the order of the table's columns. Those after the tooltip identify the
        // row by the names of the analysis, not by the displayed ones.
        nAjouteLigneTable(sGetVue(), {sImage, sTexte, sBulle, sNom, iFichier.pszGetNom(),
                                      sConcatenePoint(iFichier.pszGetNom(), sNom), eType});
    };

    // A row names its file as well, since a table has no parent node to show it. A file without
    // listed items gets no row here.
    for (const IRubriqueGenerique* piRubrique : tabRubriquesListees(iFichier))
        AjouteLigne(sImageRubrique(*piRubrique),
                    sAvecLibelle(sNomAvecBornes(*piRubrique, m_nLangue) + sDeFichier, sNomDe(*piRubrique, m_nLangue),
                                 sLibelleDe(*piRubrique, m_nLangue)),
                    sBulleRubrique(*piRubrique), piRubrique->pszGetNom(), eTypeLigneSelectionne::Rubrique);
    if (!m_stOptions.bIndexFullText)
        return;
    for (const stIndexFullText& stIndex : iFichier.tabIndexFullText())
    {
        const CTString sRubriques = sRubriquesDeIndex(iFichier, stIndex, m_nLangue);
        AjouteLigne(sIMAGE_FULL_TEXT, sAvecLibelle(stIndex.sNom + sDeFichier, {}, sRubriques), sRubriques, stIndex.sNom,
                    eTypeLigneSelectionne::IndexFullText);
    }
}
