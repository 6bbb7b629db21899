/*
 * Lists the proposed ways to join, best first, with what sets each apart from the links they all
 * share, and applies each one to the query as the user reaches it. Next, previous and a typed
 * number all end in Montre, which applies the proposal before the diagram and the conditions are
 * taken from the query. A row's place is not its proposal's index, which is therefore read from
 * the column TBL_INDLIAISON. The query is thus changed even on a cancel, and the caller must apply
 * nGetProposition afterwards.
 */
#include "dialogs/joins/choix_jointure.h"

#include "analysis/jointures/determine_jointure_requete.h"
#include "lib/ressources.h"
#include "model/requete.h"
#include "textes/fenetres_jointures.h"

namespace
{

constexpr TextView sTABLE = u"TABLE_LIAISON";
constexpr TextView sCOLONNE_INDICE = u"TBL_INDLIAISON";
constexpr TextView sCHOIX_COURANT = u"SAI_CHOIXCOURANT";
constexpr TextView sCONDITIONS = u"TABLE_JOINTURE";
constexpr int nPLAN_DESSIN = 1;
constexpr int nPLAN_LISTE = 2;

// The links that every proposal holds.
CPropositionJointure clCommunes(const CTTableau<CPropositionJointure>& tabPropositions)
{
    CPropositionJointure clCommunes;
    // A link shared by all is also in the first proposal, so looking through that one is enough;
    // the list must not be empty. With a single proposal all its links are common and none is its
    // own.
    for (const CReqLiaison& clLiaison : tabPropositions.front().tabGetLiaisons())
    {
        const auto bLaContient = [&](const CPropositionJointure& clAutre)
        { return clAutre.bContientLiaison(clLiaison); };
        if (std::all_of(tabPropositions.begin(), tabPropositions.end(), bLaContient))
            clCommunes.AjouteLiaison(clLiaison);
    }
    return clCommunes;
}

// Proposals often share most of their links, and a list of them all would differ only past its right edge.
CPropositionJointure clPropres(const CPropositionJointure& clProposition, const CPropositionJointure& clCommunes)
{
    CPropositionJointure clPropres;
    for (const CReqLiaison& clLiaison : clProposition.tabGetLiaisons())
    {
        if (!clCommunes.bContientLiaison(clLiaison))
            clPropres.AjouteLiaison(clLiaison);
    }
    return clPropres;
}

CTString sCeQuiDistingue(const CPropositionJointure& clPropres)
{
    return clPropres.tabGetLiaisons().empty() ? sChargeChaine(eTexte::RienDePlus) : clPropres.GetLibelle();
}

CTStringArray tabFichiersTouches(const CPropositionJointure& clLiaisons, const CTStringArray& tabSauf = {})
{
    CTStringArray tabFichiers;
    for (const CReqLiaison& clLiaison : clLiaisons.tabGetLiaisons())
        for (const CTString& sFichier : {clLiaison.sFichier1, clLiaison.sFichier2})
            if (!sFichier.empty() && std::ranges::find(tabFichiers, sFichier) == tabFichiers.end() &&
                std::ranges::find(tabSauf, sFichier) == tabSauf.end())
                tabFichiers.push_back(sFichier);
    return tabFichiers;
}

// The files that only this proposal's own links reach; else all that they touch.
CTStringArray tabFichiersPropres(const CPropositionJointure& clPropres, const CPropositionJointure& clCommunes)
{
    // With A-B common and B-C as own link, only C is left. When the own links join files that the
    // common ones already reach, say A-C with A-B and B-C common, nothing would be left, so A and
    // C are both returned.
    CTStringArray tabFichiers = tabFichiersTouches(clPropres, tabFichiersTouches(clCommunes));
    return tabFichiers.empty() ? tabFichiersTouches(clPropres) : tabFichiers;
}

}  // namespace

CTQChoixJointure::CTQChoixJointure(CDetermineJointureRequete& clDetermination, FonctionDessin fnDessine,
                                   gui::WindowHandle hParent)
    : CTQDialogPilot(u"TQChoixJoin", hParent), m_clDetermination(clDetermination), m_fnDessine(std::move(fnDessine)),
      m_nProposition(clDetermination.nChercheMeilleureProposition())
{
    Associe(u"OnSuivant", [this] { Decale(1); });
    Associe(u"OnPrecedent", [this] { Decale(-1); });
    Associe(u"OnModificationChoix", [this] { Montre(nLitChampEntier(sCHOIX_COURANT)); });
    Associe(u"OnVaSurListeLiaison", [] { SetPlanFenetre(nPLAN_LISTE); });
    Associe(u"OnVaSurDessinLiaison", [] { SetPlanFenetre(nPLAN_DESSIN); });
}

void CTQChoixJointure::vInit()
{
    const auto& tabPropositions = m_clDetermination.tabGetPropositions();
    const CPropositionJointure clPartagees = clCommunes(tabPropositions);
    m_tabFichiersPropres.clear();
    for (const CPropositionJointure& clProposition : tabPropositions)
        m_tabFichiersPropres.push_back(tabFichiersPropres(clPropres(clProposition, clPartagees), clPartagees));
    // The best one is also the one that closing the window keeps: the user is told which it is.
    const auto Ajoute = [&](int nIndice)
    {
        const CPropositionJointure& clProposition = tabPropositions[nIndice];
        CTString sDifference = sCeQuiDistingue(clPropres(clProposition, clPartagees));
        if (nIndice == m_nProposition)
            sDifference = clFormateMessageRes(eTexte::PropositionMeilleure, sDifference);
        nAjouteLigneTable(sTABLE, {clProposition.GetLibelle(), nIndice, sDifference});
    };
    // With proposals 0 to 2 and 2 as the best, the rows hold 2, 0, 1; each row carries its index,
    // because its number cannot tell it.
    Ajoute(m_nProposition);
    for (int nIndice = 0; nIndice < std::ssize(tabPropositions); ++nIndice)
    {
        if (nIndice != m_nProposition)
            Ajoute(nIndice);
    }
    const bool bCommunes = !clPartagees.tabGetLiaisons().empty();
    AfficheChamp(u"LIB_COMMUNES", bCommunes);
    if (bCommunes)
        EcritChampTexte(u"LIB_COMMUNES", clFormateMessageRes(eTexte::LiaisonsCommunes, clPartagees.GetLibelle()));
    EcritChampEntier(u"LIB_MAXCHOIX", std::ssize(tabPropositions));
    EcritTitre();
    // Row 1 is the best proposal, so the query holds it from the start. The table must be filled
    // by then, or Montre would return at once.
    Montre(1);
    CTQDialogPilot::vInit();
}

void CTQChoixJointure::EcritTitre() const
{
    CTStringArray tabNoms;
    for (const CFicSrc* pclFichier : m_clDetermination.tabGetFichiers())
        tabNoms.push_back(pclFichier->sGetAliasOuNom());
    const CTString sDernier = tabNoms.back();
    tabNoms.pop_back();
    // The label's own text is the pattern, and the result overwrites it, so this can be done only
    // once per window. The rows of sTABLE must already be there to be counted.
    EcritChampTexte(u"LIB_FICHIERS", os::format(pszLitChampTexte(u"LIB_FICHIERS"), tabNoms.sJoint(u", "), sDernier,
                                                nGetNbLignesTable(sTABLE)));
}

void CTQChoixJointure::Decale(int nPas)
{
    const int nNbLignes = nGetNbLignesTable(sTABLE);
    // Wraps at both ends: with 3 rows, going back from row 1 gives (0 - 1 + 3) % 3 + 1 = 3, and
    // going on from row 3 gives (2 + 1 + 3) % 3 + 1 = 1. Adding nNbLignes keeps the left operand
    // of % from being negative.
    Montre((std::max(nGetLigneSelectionTable(sTABLE), 1) - 1 + nPas + nNbLignes) % nNbLignes + 1);
}

void CTQChoixJointure::Montre(int nLigne)
{
    if (nLigne < 1 || nLigne > nGetNbLignesTable(sTABLE))
        return;
    SelectionneLigneTable(sTABLE, nLigne);
    EcritChampEntier(sCHOIX_COURANT, nLigne);
    m_clDetermination.AppliqueProposition(nLitChampEntierInd(sCOLONNE_INDICE, nLigne));
    MontreDessin(nLigne);

    CRequete& clRequete = m_clDetermination.clGetRequete();
    SupprimeToutTable(sCONDITIONS);
    for (const CCondJointure* pclCondition : clRequete.clGetJointures().CollecteCondJointures())
        nAjouteLigneTable(sCONDITIONS, {pclCondition->GetDescription(&clRequete)});
}

void CTQChoixJointure::MontreDessin(int nLigne) const
{
    const int nProposition = nLitChampEntierInd(sCOLONNE_INDICE, nLigne);
    const std::optional<stDessin> stImage = m_fnDessine(m_tabFichiersPropres[nProposition]);
    ActiveChamp(u"GRP_TOOGLE", stImage.has_value());
    if (!stImage)
        return SetPlanFenetre(nPLAN_LISTE);
    // A proposal that cannot be drawn leaves the last picture with its label; the list still tells it.
    if (stImage->tabImage.empty())
        return;
    EcritChampImage(u"IMG_REQUETE", stImage->tabImage);
    // The shared links come first, at the left; what this proposal adds is often beyond the right edge.
    std::vector<stArgumentRV> tabPlaces;
    // Places travel as a flat run of four numbers per box, left, top, width and height, so two
    // boxes make eight arguments.
    for (const gui::Rect& rPlace : stImage->tabPlaces)
        tabPlaces.insert(tabPlaces.end(), {rPlace.left, rPlace.top, rPlace.width(), rPlace.height()});
    nAppelleFonctionRV(eFonctionRV::AppelleProcedure, {u"MontreZoneImage", u"IMG_REQUETE"}, tabPlaces);
    EcritChampTexte(u"LIB_LIAISON", pszLitChampTexteInd(u"TBL_LIAISON", nLigne));
}

void CTQChoixJointure::RET()
{
    // With no row selected the best proposal, set by the constructor, stays the answer.
    if (const int nLigne = nGetLigneSelectionTable(sTABLE); nLigne > 0)
        m_nProposition = nLitChampEntierInd(sCOLONNE_INDICE, nLigne);
    CTQDialogPilot::RET();
}
