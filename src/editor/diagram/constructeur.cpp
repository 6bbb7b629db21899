/*
 * Draws a query as boxes linked by tubes, from its files at the top to its result at the bottom,
 * and can write its description above them. Construit chooses the drawing by the type of the
 * query. Each step puts its boxes on the next free rows, links them to those waiting in
 * m_tabEnAttente, and leaves its own there for the step that follows. The axis, the top of the
 * grid and the row count are shared by all the steps, so their order is that of the flow.
 */
#include "editor/diagram/constructeur.h"

#include "canvas/ligne.h"
#include "lib/conversion.h"
#include "lib/ressources.h"
#include "model/conditions/valeurs.h"
#include "model/global_analyse.h"
#include "model/jointures/arbre_n_aire.h"
#include "model/requete.h"
#include "textes/diagramme.h"
#include "textes/modele_libelles.h"

#include <algorithm>

namespace
{

constexpr gui::Size clTailleCellule{170, 50};
constexpr gui::Size clTailleOperateur{300, 50};
constexpr gui::Size clTailleUnion{30, 30};
constexpr int nPasRangee = 80;
constexpr int nPasSources = 255;
constexpr int nEcartVertical = 30;
constexpr int nMargeGauche = 50;
constexpr int nAxeModificationMin = 200;
constexpr int nLargeurDescriptionMin = 400;
// About a hundred characters: wider, a line is hard to follow, and runs out of the view of a wide diagram.
constexpr int nLargeurDescriptionMax = 720;

template <class TRubrique>
CTString sUneParLigne(const TListe<TRubrique>& tabRubriques, IGlobalAnalyse* piAnalyse, int nProfondeur, int nLangue)
{
    CTStringArray tabLignes;
    for (const CRubrique* pclRubrique : tabRubriques)
        tabLignes.push_back(pclRubrique->GetDescription(piAnalyse, nProfondeur, nLangue));
    return tabLignes.sJoint(u"\r\n");
}

eSensTri eSensCommun(const TListe<CRubTri>& tabTris)
{
    // The list must not be empty; pclCreeObjetTri returns before this when there is no sort. Mixed
    // directions give Aucun.
    const eSensTri eSens = tabTris.front()->eGetSens();
    const bool bTous = std::all_of(tabTris.begin(), tabTris.end(),
                                   [eSens](const CRubTri* pclTri) { return pclTri->eGetSens() == eSens; });
    return bTous ? eSens : eSensTri::Aucun;
}

void Intitule(clGObject& clBoite, IdTexte eCaption, TextView sBulle)
{
    // The caption goes in before the box is sized to it.
    clBoite.SetCaption(sChargeChaine(eCaption));
    clBoite.SetSizeForCaption(true);
    clBoite.SetTexteBulle(sBulle);
}

// An outer join looks much like an inner one on the diagram: its tooltip says which rows it keeps. Empty for others.
CTString sGenreJointure(eTypeJointure eType, const CFicSrc* pclGauche, const CFicSrc* pclDroite)
{
    const CTString sGauche = pclGauche ? pclGauche->sGetAliasOuNom() : CTString();
    const CTString sDroite = pclDroite ? pclDroite->sGetAliasOuNom() : CTString();
    // The first name in the message is the file whose rows are all kept, so a right join swaps the
    // two. A side that is not a single file has an empty name.
    switch (eType)
    {
    case eTypeJointure::ExterneGauche:
        return clFormateMessageRes(eTexte::BulleJointureExterne, sGauche, sDroite);
    case eTypeJointure::ExterneDroite:
        return clFormateMessageRes(eTexte::BulleJointureExterne, sDroite, sGauche);
    case eTypeJointure::ExterneComplete:
        return clFormateMessageRes(eTexte::BulleJointureExterneComplete, sGauche, sDroite);
    default:
        return {};
    }
}

// The sentence is made of pieces that each bring their own blanks. A piece that ends with "de" may be followed by one
// that starts with an article, which French contracts. One pass: each word is looked at as it is copied, against the
// sentence as tidied so far.
CTString sAere(TextView sTexte)
{
    const auto bMot = [&](std::size_t i, std::u16string_view sMot)
    {
        // A word counts only up to a blank or the end of the text: "de lecture" is not taken for
        // "de le", and the dot of ".5" keeps the blank before it.
        const std::size_t nFin = i + sMot.size();
        return sTexte.substr(i).starts_with(sMot) && (nFin == sTexte.size() || sTexte[nFin] == u' ');
    };
    CTString sResultat;
    sResultat.reserve(sTexte.size());
    for (std::size_t i = 0; i < sTexte.size(); ++i)
    {
        const char16_t c = sTexte[i];
        // Looks at the copy and not at the source, so that a run of blanks counts as the one that
        // was kept. Nothing is contracted at the very start of the text, where no blank comes
        // before.
        const bool bApresBlanc = !sResultat.empty() && sResultat.back() == u' ';
        if (c == u' ' && bApresBlanc)
            continue;
        // The dot takes the place of the blank already copied: "client ." becomes "client.".
        if (bApresBlanc && bMot(i, u"."))
            sResultat.back() = u'.';
        else if (bApresBlanc && bMot(i, u"de le"))
        {
            // Five characters are read for two written: 4 are skipped here and the loop's own step
            // passes the fifth. "nom de le client" gives "nom du client", the blank after the
            // article being copied on the next turn.
            sResultat += u"du";
            i += 4;
        }
        else if (bApresBlanc && bMot(i, u"de les"))
        {
            // The test for "de le" has let this one through, since an "s" follows there and not a
            // blank. Six characters are passed in all.
            sResultat += u"des";
            i += 5;
        }
        else
            sResultat.push_back(c);
    }
    sResultat.SupprimeEspaces();
    return sResultat;
}

// The values that the conditions compare with, which the sentence quotes as they were typed.
CTStringArray tabValeursConditions(const CRequete& clRequete)
{
    CTStringArray tabValeurs;
    const auto Ajoute = [&](const CValSel* pclValeur)
    {
        // A list of values is quoted item by item, so each item is an entry of its own. A
        // condition without a second value passes null here, which adds nothing.
        if (const auto* pclListe = pclConvertit<const CListeValParamIN>(pclValeur))
            for (const CValSel* pclElement : pclListe->tabGetValeurs())
                tabValeurs.push_back(pclElement->GetTexte());
        else if (pclValeur)
            tabValeurs.push_back(pclValeur->GetTexte());
    };
    for (const eTypeCondition eListe : {eTypeCondition::Where, eTypeCondition::Having})
        for (const CCondSel* pclFeuille : clRequete.tabGetFeuilles(eListe))
        {
            Ajoute(pclFeuille->pclGetValeur());
            Ajoute(pclFeuille->pclGetValeur2());
        }
    return tabValeurs;
}

// Tidies the sentence but not the values it quotes: a value that tidying would change is set aside meanwhile, each
// in the place of one character that no text holds.
CTString sAereSaufValeurs(CTString sTexte, const CTStringArray& tabValeurs)
{
    constexpr char16_t cPremiereMarque = u'\uE000';  // the characters for private use, 6400 of them
    constexpr std::size_t nMarquesMax = 6400;
    std::vector<const CTString*> tabEcartees;
    for (const CTString& sValeur : tabValeurs)
    {
        // Tidying only ever changes blanks, and what they surround.
        if (sValeur.find(u' ') == Text::npos || tabEcartees.size() == nMarquesMax)
            continue;
        // The two marks stand for the text around the value, so that blanks at its ends are not
        // judged as the ends of a sentence. "New York" comes out unchanged and stays in place; "a
        // b" would lose a blank and is set aside.
        const CTString sEncadree = u'\x01' + sValeur + u'\x01';
        if (sAere(sEncadree) == sEncadree)
            continue;
        // The mark is numbered by the value's place in the list, which the loop below relies on to
        // put it back: the third value set aside becomes U+E002. The push must therefore come
        // after, while the size is still that place.
        sTexte.Remplace(sValeur, Text(1, static_cast<char16_t>(cPremiereMarque + tabEcartees.size())));
        tabEcartees.push_back(&sValeur);
    }
    // The marks are neither blanks nor part of a word looked for, so they come through the tidying
    // as they are.
    sTexte = sAere(std::move(sTexte));
    for (std::size_t i = 0; i < tabEcartees.size(); ++i)
        sTexte.Remplace(Text(1, static_cast<char16_t>(cPremiereMarque + i)), *tabEcartees[i]);
    return sTexte;
}

}  // namespace

// Each condition's description brings the blanks around its items; a tooltip shows every one of them.
CTString CConstructeurDiagramme::sBulleConditions(TextView sTexte)
{
    CTString sResultat;
    sResultat.reserve(sTexte.size());
    for (std::size_t i = 0; i < sTexte.size(); ++i)
    {
        // A blank is left out when the copy already ends with one, or when it closes a line or the
        // text.
        const bool bDouble = sTexte[i] == u' ' && !sResultat.empty() && sResultat.back() == u' ';
        const bool bEnFinDeLigne = sTexte[i] == u' ' && (i + 1 == sTexte.size() || sTexte[i + 1] == u'\r');
        // Of several blanks before a line end, the first was copied before the end was in sight,
        // and the last one takes it back. With "a", two blanks and a line break, the first blank
        // is added, the second removes it, and "a" is left before the break.
        if (!bDouble && !bEnFinDeLigne)
            sResultat += sTexte[i];
        else if (bEnFinDeLigne && !sResultat.empty() && sResultat.back() == u' ')
            sResultat.pop_back();
    }
    return sResultat;
}

CConstructeurDiagramme::CConstructeurDiagramme(clGPlanDoc& clPlan, CRequete& clRequete, IGlobalAnalyse* piAnalyse,
                                               int nLangue)
    : m_clPlan(clPlan), m_clRequete(clRequete), m_piAnalyse(piAnalyse), m_nLangue(nLangue)
{
}

void CConstructeurDiagramme::Construit(eDessinJointures eJointures)
{
    // The axis depends on the width of both condition trees, so they are laid out before it is
    // worked out. Row 0 is provisional: CreeObjetsConditions lays each tree out again from the row
    // it really starts on.
    for (const eTypeCondition eListe : {eTypeCondition::Where, eTypeCondition::Having})
        m_clRequete.pclGetConditionBase(eListe)->CalculeDisposition(0);
    m_xAxe = nGetCentreDiagramme();

    // This test comes before those of the type: a query that is not graphical is drawn as its
    // code, whatever it does. The last branch takes every type not named above it.
    if (!m_clRequete.bEstGraphique())
        CreeDiagrammeCodeSQL();
    else if (m_clRequete.eGetType() == eTypeRequete::Select)
        CreeDiagrammeSelection(eJointures);
    else if (m_clRequete.eGetType() == eTypeRequete::Insert)
        CreeDiagrammeInsertion();
    else if (m_clRequete.eGetType() == eTypeRequete::Update)
        CreeDiagrammeModification();
    else if (m_clRequete.eGetType() == eTypeRequete::Delete)
        CreeDiagrammeSuppression();
    else
        CreeDiagrammeUnion();

    m_clPlan.MiseEnForme_JAUGE();
    m_clRequete.SetDiagrammeGenere(true);
}

void CConstructeurDiagramme::CreeDiagrammeSelection(eDessinJointures eJointures)
{
    CreeObjetsFichiers(eJointures);
    // The files that no join reaches, as before a script has the joins found, flow on beside the joins. They come
    // after the files of the joins.
    CTTableauPtr<CFicSrc> tabJoints;
    m_clRequete.clGetJointures().CollecteFichiers(tabJoints);
    m_tabEnAttente.clear();
    // With 3 files in the joins and 5 boxes, those at 3 and 4 wait beside the join; with no join,
    // all 5 do. The minimum keeps the start within the list if the joins name more files than
    // there are boxes.
    for (std::size_t i = std::min(tabJoints.size(), m_tabSources.size()); i < m_tabSources.size(); ++i)
        m_tabEnAttente.push_back(m_tabSources[i].second);
    if (CNoeudJointureOperation* pclRacine = m_clRequete.clGetJointures().pclGetRacine())
    {
        clLinkedObject* pclJointure = CreeObjetsNiveauJointure(CArbreJointureNAire(*pclRacine).clGetRacine());
        // The grid of rows starts under the last join, whose height depends on how deep the tree
        // is. Without a join it stays where it was.
        m_yGrille = pclJointure->GetRect().bottom + nEcartVertical;
        m_tabEnAttente.insert(m_tabEnAttente.begin(), pclJointure);
    }
    if (eJointures == eDessinJointures::RubriqueARubrique)
        for (const CCondJointure* pclCondition : m_clRequete.clGetJointures().CollecteCondJointures())
            CreeLiaisonJointure(*pclCondition);

    // The order is that of the evaluation: filter, group, filter the groups, sort. A step that the
    // query lacks leaves the waiting list and the row as they are, so that the next box is linked
    // straight to what came before.
    CreeObjetsConditions(eTypeCondition::Where);
    RelieObjetsEnAttente(pclCreeObjetGroupe());
    CreeObjetsConditions(eTypeCondition::Having);
    RelieObjetsEnAttente(pclCreeObjetTri());
    RelieObjetsEnAttente(pclCreeObjetResultat());
    m_clPlan.OnMiseEnForme_JAUGE(eMiseEnForme::Boites);
}

void CConstructeurDiagramme::CreeDiagrammeUnion()
{
    CreeObjetsFichiers(eDessinJointures::Operateurs);
    // With a single source there is no union box, and the file's box, still waiting, is linked
    // directly to the sort or the result.
    if (CMGROPUnion* pclUnion = pclCreeObjetUnion())
    {
        for (const auto& stSource : m_tabSources)
            RelieParTube(stSource.second, pclUnion);
        m_yGrille = pclUnion->GetRect().bottom + nEcartVertical;
        m_tabEnAttente = {pclUnion};
    }
    RelieObjetsEnAttente(pclCreeObjetTri());
    RelieObjetsEnAttente(pclCreeObjetResultat());
}

int CConstructeurDiagramme::nGetCentreDiagramme() const
{
    int nLargeur = (m_clRequete.nGetNbFichiersSource() - 1) * nPasSources + clTailleEntite.width;
    for (const eTypeCondition eListe : {eTypeCondition::Where, eTypeCondition::Having})
        nLargeur = std::max(nLargeur, m_clRequete.pclGetConditionBase(eListe)->nGetLargeur() * clTailleCellule.width);

    // Half the widest row plus the margin, so that this row begins at the margin. With 4 columns
    // of conditions as the widest, 680 gives an axis at 390, and the first cell starts at 390 -
    // 340 = 50.
    const int xAxe = nLargeur / 2 + nMargeGauche;
    return m_clRequete.eGetType() == eTypeRequete::Update ? std::max(xAxe, nAxeModificationMin) : xAxe;
}

gui::Rect CConstructeurDiagramme::rSurAxe(int yHaut, gui::Size clTaille) const
{
    // A box 300 wide on an axis at 390 starts at 240.
    return gui::Rect::at({m_xAxe - clTaille.width / 2, yHaut}, clTaille);
}

int CConstructeurDiagramme::yRangee(int nRangee) const
{
    return m_yGrille + nRangee * nPasRangee;
}

gui::Rect CConstructeurDiagramme::rProchaineRangee(gui::Size clTaille)
{
    // Takes the row and moves on to the next, so each call uses one up; call it only for a box
    // that will be made. Rows are 80 apart and the operator boxes 50 high, which leaves 30 for the
    // tubes. With the grid at 200, row 2 is at 360.
    return rSurAxe(yRangee(m_nRangee++), clTaille);
}

void CConstructeurDiagramme::RelieParTube(clLinkedObject* pclDe, clLinkedObject* pclVers)
{
    // A null end makes no tube, which lets callers pass on a box that was not found without
    // testing it.
    if (pclDe && pclVers)
        m_clPlan.LinkObject(*clCree<CGTube>(), *pclDe, *pclVers);
}

void CConstructeurDiagramme::RelieObjetsEnAttente(clLinkedObject* pclBoite)
{
    if (!pclBoite)
        return;
    for (clLinkedObject* pclAmont : m_tabEnAttente)
        RelieParTube(pclAmont, pclBoite);
    // The new box replaces all that it was linked to, so several branches join here into one.
    m_tabEnAttente = {pclBoite};
}

void CConstructeurDiagramme::ColoreTubes(gui::Color crTube)
{
    for (CGTube* pclTube : m_clPlan.tabGetObjetsDeClasse<CGTube>())
        pclTube->SetFrColor(crTube);
}

void CConstructeurDiagramme::CreeObjetsFichiers(eDessinJointures eJointures)
{
    const int nLargeurRangee = (m_clRequete.nGetNbFichiersSource() - 1) * nPasSources + clTailleEntite.width;
    gui::Rect rPosition = gui::Rect::at({m_xAxe - nLargeurRangee / 2, nHautSources}, clTailleEntite);
    for (const CFicSrc* pclFichier : m_clRequete.CollecteFichiersOrdonnes())
    {
        // Replaced at each turn: after the loop only the last file waits. A selection builds its
        // own list afterwards, and a union goes through m_tabSources to link every file.
        m_tabEnAttente = {pclCreeObjetFichier(rPosition, *pclFichier, eJointures)};
        rPosition = rPosition.translated({nPasSources, 0});
    }
}

// Answers the box in which the level ends: that of its file, or its own, made after those of its children.
clLinkedObject* CConstructeurDiagramme::CreeObjetsNiveauJointure(const CNiveauArbre& clNiveau)
{
    const std::optional<eTypeJointure> eType = clNiveau.eGetTypeJointure();
    if (!eType)
        return pclChercheObjetFichier(clNiveau.pclGetFichier());

    std::vector<clLinkedObject*> tabAmont;
    int yHaut = 0;
    // The children are drawn first, because the level goes under the lowest of them: with bottoms
    // at 150 and 230, its top is at 260. A file without a box counts neither for the height nor
    // for the tubes.
    for (const CNiveauArbre& clFils : clNiveau.tabGetFils())
        if (clLinkedObject* pclFils = CreeObjetsNiveauJointure(clFils))
        {
            tabAmont.push_back(pclFils);
            yHaut = std::max(yHaut, pclFils->GetRect().bottom + nEcartVertical);
        }

    // The box is centred between the outermost files of the level. With their middles at 200 and
    // 710 it starts at (910 - 300) / 2 = 305, and its own middle is 455. If either has no box, it
    // goes to the left edge.
    const clGObject* pclGauche = pclChercheObjetFichier(clNiveau.pclPremierNoeud()->pclGetFichierGauche());
    const clGObject* pclDroite = pclChercheObjetFichier(clNiveau.pclDernierNoeud()->pclGetFichierDroite());
    const int xGauche =
        pclGauche && pclDroite
            ? (pclGauche->GetMiddleRect().x + pclDroite->GetMiddleRect().x - clTailleOperateur.width) / 2
            : 0;

    auto& clBoite = clInsereObjetPlan<CMGROpeJointure>(m_clPlan, gui::Rect::at({xGauche, yHaut}, clTailleOperateur));
    clBoite.InitNoeuds(clNiveau.CollecteOperations(), *eType);
    const CTString sConditions =
        sBulleConditions(clNiveau.GetLibelle(&m_clRequete, m_clRequete.stGetOptions().bNotationExterne));
    // A level can gather several joins; the tooltip names its two ends, the left file of the first
    // node and the right file of the last.
    const CTString sGenre = sGenreJointure(*eType, clNiveau.pclPremierNoeud()->pclGetFichierGauche(),
                                           clNiveau.pclDernierNoeud()->pclGetFichierDroite());
    Intitule(clBoite, eType == eTypeJointure::Aucune ? eTexte::BoiteCartesien : eTexte::BoiteJointure,
             sGenre.empty() ? sConditions : CTString(sGenre + u"\r\n" + sConditions));
    for (clLinkedObject* pclAmont : tabAmont)
        RelieParTube(pclAmont, &clBoite);
    return &clBoite;
}

void CConstructeurDiagramme::CreeObjetsConditions(eTypeCondition eListe)
{
    CConditionBase& clArbre = *m_clRequete.pclGetConditionBase(eListe);
    // Laid out from the current row, the nodes have lines that already count the rows used above.
    // Lines and columns start at 1, hence the 1 taken off each below.
    clArbre.CalculeDisposition(m_nRangee);

    // The box of each node drawn, by node: one list sorted once rather than a node of a map for each box.
    using BoiteDuNoeud = std::pair<const CNoeudCondition*, clLinkedObject*>;
    std::vector<BoiteDuNoeud> tabBoites;
    const auto tabDessines = clArbre.tabNoeudsDessines();
    tabBoites.reserve(tabDessines.size());
    // The tree is centred on the axis: 3 columns on an axis at 400 start at 400 - 255 = 145, and
    // the second column is at 315.
    const int xGauche = m_xAxe - clArbre.nGetLargeur() * clTailleCellule.width / 2;
    for (CNoeudCondition* pclNoeud : tabDessines)
    {
        const gui::Point ptCoin{xGauche + (pclNoeud->nGetColonne() - 1) * clTailleCellule.width,
                                yRangee(pclNoeud->nGetLigne() - 1)};
        tabBoites.emplace_back(pclNoeud,
                               pclCreeObjetCondition(*pclNoeud, eListe, gui::Rect::at(ptCoin, clTailleCellule)));
    }
    // With no condition the waiting boxes and the row must stay as they are, for the next step to
    // carry on from them.
    if (!clArbre.pclGetRacine())
        return;

    // The binary search below needs the list in the order of the nodes' addresses. A node that has
    // no box gives null, which makes no tube.
    std::sort(tabBoites.begin(), tabBoites.end(), std::less{});
    const auto pclBoiteDe = [&tabBoites](const CNoeudCondition* pclNoeud) -> clLinkedObject*
    {
        const auto it = std::lower_bound(tabBoites.begin(), tabBoites.end(), pclNoeud,
                                         [](const BoiteDuNoeud& stBoite, const CNoeudCondition* pcl)
                                         { return std::less{}(stBoite.first, pcl); });
        return it != tabBoites.end() && it->first == pclNoeud ? it->second : nullptr;
    };
    const stLiensConditions stLiens = clArbre.stGetLiens();
    for (const stLiensConditions::stLien& stLien : stLiens.tabLiens)
    {
        clLinkedObject* pclVers = pclBoiteDe(stLien.pclVers);
        // A link without a starting node enters the tree from above, so every box still waiting is
        // tied to it.
        if (stLien.pclDe)
            RelieParTube(pclBoiteDe(stLien.pclDe), pclVers);
        else
            for (clLinkedObject* pclAmont : m_tabEnAttente)
                RelieParTube(pclAmont, pclVers);
    }

    // Only now can the list be emptied, since the entering links have read it. Every way out of
    // the tree waits in turn, and the next box gathers them all.
    m_tabEnAttente.clear();
    for (const CNoeudCondition* pclSortie : stLiens.tabSorties)
        m_tabEnAttente.push_back(pclBoiteDe(pclSortie));
    m_nRangee += clArbre.nGetHauteur();
}

clLinkedObject* CConstructeurDiagramme::pclCreeObjetCondition(CNoeudCondition& clNoeud, eTypeCondition eListe,
                                                              const gui::Rect& rCellule)
{
    const bool bWhere = eListe == eTypeCondition::Where;
    if (!clNoeud.bEstFeuille())
    {
        // The two classes are siblings, and a conditional expression needs one type for both:
        // casting one side to the base makes the other convert to it. The same holds for the
        // leaves below.
        CMGROu& clOu = bWhere ? static_cast<CMGROu&>(clInsereObjetPlan<CMGROPSelection>(m_clPlan, rCellule, &clNoeud))
                              : clInsereObjetPlan<CMGROPSelectionGrp>(m_clPlan, rCellule, &clNoeud);
        Intitule(clOu, eTexte::MotOu, {});
        return &clOu;
    }

    // A leaf that the query does not find, answered by a negative index, is given 0.
    const int nIndice = std::max(m_clRequete.nGetIndiceFeuille(&clNoeud, eListe), 0);
    CMGRCondition& clBoite =
        bWhere ? static_cast<CMGRCondition&>(clInsereObjetPlan<CMGRSelection>(m_clPlan, rCellule, &clNoeud, nIndice))
               : clInsereObjetPlan<CMGRSelectionGrp>(m_clPlan, rCellule, &clNoeud, nIndice);
    clBoite.DecritPlusTard();
    return &clBoite;
}

CMGRGroupe* CConstructeurDiagramme::pclCreeObjetGroupe()
{
    if (m_clRequete.tabGetRubriquesGroupe().empty())
        return nullptr;
    auto& clBoite = clInsereObjetPlan<CMGRGroupe>(m_clPlan, rProchaineRangee(clTailleOperateur));
    Intitule(clBoite, eTexte::BoiteGroupe,
             sUneParLigne(m_clRequete.tabGetRubriquesGroupe(), m_piAnalyse, 0, m_nLangue));
    return &clBoite;
}

CMGRTri* CConstructeurDiagramme::pclCreeObjetTri()
{
    const TListe<CRubTri>& tabTris = m_clRequete.tabGetRubriquesTri();
    if (tabTris.empty())
        return nullptr;
    auto& clBoite = clInsereObjetPlan<CMGRTri>(m_clPlan, rProchaineRangee(clTailleOperateur), eSensCommun(tabTris));
    Intitule(clBoite, eTexte::BoiteTri, sUneParLigne(tabTris, m_piAnalyse, 1, m_nLangue));
    return &clBoite;
}

CMGROPUnion* CConstructeurDiagramme::pclCreeObjetUnion()
{
    if (m_tabSources.size() < 2)
        return nullptr;
    // Placed at a fixed height and not on a row, because the grid is only set afterwards, under
    // this box.
    auto& clBoite = clInsereObjetPlan<CMGROPUnion>(m_clPlan, rSurAxe(nPremiereRangee, clTailleUnion));
    clBoite.SetTexteBulle(u"UNION");
    return &clBoite;
}

CMGRResultat* CConstructeurDiagramme::pclCreeObjetResultat()
{
    CMGRResultat& clBoite = clCreeBoiteResultat(rProchaineRangee(clTailleEntite), crTitreResultat);
    clBoite.SetTexteBulleDetail(m_clRequete.GetLibelle());
    clBoite.ReserveRubriques(m_clRequete.tabGetRubriquesResultat().size());
    for (CRubAlias* pclRubrique : m_clRequete.tabGetRubriquesResultat())
        clBoite.AjouteRubriqueATyper(pclRubrique->sGetNom(), pclRubrique);
    clBoite.NotifyEndAddRubrique();
    return &clBoite;
}

CMGRResultat& CConstructeurDiagramme::clCreeBoiteResultat(const gui::Rect& rPosition, gui::Color crTitre)
{
    auto& clBoite = clInsereObjetPlan<CMGRResultat>(m_clPlan, rPosition);
    clBoite.SetTitleColor(crTitre);
    clBoite.SetCaption(m_clRequete.GetNom());
    return clBoite;
}

stRubriqueEntite CConstructeurDiagramme::stLigneTypee(TextView sNom, CRubrique* pclRubrique) const
{
    // A column whose type cannot be told still gets its line, with the default type and size.
    const stInfoTypeRubrique stType =
        pclRubrique->bGetInfoType(m_piAnalyse, &m_clRequete).value_or(stInfoTypeRubrique{});
    return {.sNom = sNom,
            .nType = static_cast<std::uint32_t>(stType.eType),
            .nTaille = static_cast<std::uint32_t>(stType.nTaille)};
}

void CConstructeurDiagramme::CreeTexteDescription(CTString sTexte)
{
    // The breaks go before the tidying: the blanks on either side of one then meet and are reduced
    // to a single blank.
    sTexte.Remplace(u"\r\n", u"");
    sTexte = sAereSaufValeurs(std::move(sTexte), tabValeursConditions(m_clRequete));
    if (sTexte.empty())
        return;

    // Measured before the sentence is added, so that the sentence does not count in it.
    const gui::Rect rGlobal = m_clPlan.clGetGlobalRect(eCalque::Boites);
    // A diagram 300 wide gets a sentence 400 wide, centred over it; one 600 wide gets 600; one
    // 1000 wide gets 720, starting at its left edge.
    const int nLargeur = std::clamp(rGlobal.width(), nLargeurDescriptionMin, nLargeurDescriptionMax);
    // Over a diagram wider than the sentence, it starts where the diagram does, which the view shows first.
    const int nGauche = rGlobal.width() > nLargeur ? rGlobal.left : rGlobal.center().x - nLargeur / 2;
    const TRef<clGObject> pclTexte = clCree<clGObject>();
    pclTexte->SetShadow(false);
    pclTexte->SetCaption(sTexte);
    pclTexte->SetTextStyle(gui::Align::Start, true);
    m_clPlan.bAddObject(*pclTexte, eStyleObjet::Arrondi, gui::Rect::at({nGauche, 0}, {nLargeur, 0}));
    pclTexte->SetSizeForCaption(false);
    // The height is known only once the text has been laid out in its width, so the box is first
    // put at 0 and then raised by its own height: one 90 high ends up from -90 to 0, above the
    // origin.
    pclTexte->vSetPosition(pclTexte->GetRect().translated({0, -pclTexte->GetRect().height()}));
}
