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
CTString sCeQuiDistingue(const CPropositionJointure& clProposition, const CPropositionJointure& clCommunes)
{
    CPropositionJointure clPropres;
    for (const CReqLiaison& clLiaison : clProposition.tabGetLiaisons())
    {
        if (!clCommunes.bContientLiaison(clLiaison))
            clPropres.AjouteLiaison(clLiaison);
    }
    return clPropres.tabGetLiaisons().empty() ? sChargeChaine(eTexte::RienDePlus) : clPropres.GetLibelle();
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
    const auto Ajoute = [&](int nIndice)
    {
        const CPropositionJointure& clProposition = tabPropositions[nIndice];
        nAjouteLigneTable(sTABLE, {clProposition.GetLibelle(), nIndice, sCeQuiDistingue(clProposition, clPartagees)});
    };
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
    EcritChampTexte(u"LIB_FICHIERS", os::format(pszLitChampTexte(u"LIB_FICHIERS"), tabNoms.sJoint(u", "), sDernier,
                                                nGetNbLignesTable(sTABLE)));
}

void CTQChoixJointure::Decale(int nPas)
{
    const int nNbLignes = nGetNbLignesTable(sTABLE);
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
    const std::optional<std::vector<std::uint8_t>> tabImage = m_fnDessine();
    ActiveChamp(u"GRP_TOOGLE", tabImage.has_value());
    if (!tabImage)
        return SetPlanFenetre(nPLAN_LISTE);
    // A proposal that cannot be drawn leaves the last picture with its label; the list still tells it.
    if (tabImage->empty())
        return;
    EcritChampImage(u"IMG_REQUETE", *tabImage);
    EcritChampTexte(u"LIB_LIAISON", pszLitChampTexteInd(u"TBL_LIAISON", nLigne));
}

void CTQChoixJointure::RET()
{
    if (const int nLigne = nGetLigneSelectionTable(sTABLE); nLigne > 0)
        m_nProposition = nLitChampEntierInd(sCOLONNE_INDICE, nLigne);
    CTQDialogPilot::RET();
}
