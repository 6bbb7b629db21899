// The boxes of source files, and the links between their items.

#include "analysis/icones_types.h"
#include "canvas/ligne.h"
#include "editor/diagram/constructeur.h"
#include "lib/hote.h"
#include "model/global_analyse.h"
#include "model/requete.h"

namespace
{

// A query used as a source takes the colour of a normal file: its nGetTypeFichier is not asked,
// though its subtype still is.
gui::Color crFondFichier(const IFichierGenerique& iFichier)
{
    const eGenreFichier eGenre = iFichier.bEstRequete() ? eGenreFichier::Normal : iFichier.nGetTypeFichier();
    return IQBIcon::crGetCouleurFichier(eGenre, iFichier.nGetSousTypeFichier());
}

// Any kind of key other than Aucune and AvecDoublons is shown as unique.
eCleEntite eCleAffichee(eGenreCle eGenre)
{
    if (eGenre == eGenreCle::Aucune)
        return eCleEntite::Aucune;
    return eGenre == eGenreCle::AvecDoublons ? eCleEntite::AvecDoublon : eCleEntite::Unique;
}

TextView sCardinalite(eCardinalite eCode)
{
    switch (eCode)
    {
    case eCardinalite::ZeroUn:
        return u"0,1";
    case eCardinalite::UnUn:
        return u"1,1";
    case eCardinalite::ZeroPlusieurs:
        return u"0,n";
    default:
        return u"1,n";
    }
}

// File and item must both match, since two files may well have items of the same name.
bool bEstExtremite(const stExtremiteLiaison& stExtremite, const CRubAnalyse& clRubrique)
{
    return bMemeNom(stExtremite.sFichier, clRubrique.pszGetNomFichier(true)) &&
           bMemeNom(stExtremite.sRubrique, clRubrique.sGetNom());
}

// Without a link of the analysis between the two items, no cardinality is known.
void InitLiaisonJointure(CGLiaison& clLiaison, IAnalyse& iAnalyse, const CRubAnalyse& clPremiere,
                         const CRubAnalyse& clSeconde)
{
    // An item that the analysis does not know gets identifier 0. The cardinality stays empty until
    // a link is found below.
    const auto stBout = [&](const CRubAnalyse& clRubrique)
    {
        const TRef<IRubriqueGenerique> piRubrique =
            piChercheRubrique(&iAnalyse, clRubrique.pszGetNomFichier(true), clRubrique.sGetNom());
        return stBoutLiaison{{}, piRubrique ? piRubrique->nGetIdRubrique() : 0};
    };
    stBoutLiaison stDepart = stBout(clPremiere);
    stBoutLiaison stArrivee = stBout(clSeconde);

    for (const stLiaison* pstLiaison : iAnalyse.tabLiaisonsDuFichier(clPremiere.pszGetNomFichier(true)))
    {
        // A link may be stored in either direction. With a link from A.ID (1,1) to B.ID (0,n) and
        // a condition whose first item is B.ID, bInverse holds: the start, B, gets 0,n and the
        // arrival, A, gets 1,1.
        const bool bDirecte =
            bEstExtremite(pstLiaison->stPremiere, clPremiere) && bEstExtremite(pstLiaison->stSeconde, clSeconde);
        const bool bInverse =
            bEstExtremite(pstLiaison->stSeconde, clPremiere) && bEstExtremite(pstLiaison->stPremiere, clSeconde);
        if (!bDirecte && !bInverse)
            continue;
        (bDirecte ? stDepart : stArrivee).sCardinalite = sCardinalite(pstLiaison->stPremiere.eCard);
        (bDirecte ? stArrivee : stDepart).sCardinalite = sCardinalite(pstLiaison->stSeconde.eCard);
        // The first link that fits decides; later ones between the same items are not looked at.
        break;
    }
    clLiaison.SetBouts(std::move(stDepart), std::move(stArrivee));
}

}  // namespace

// Null without an analysis or without a source, so callers need just one test before they fill a
// box.
TRef<IFichierGenerique> CConstructeurDiagramme::piGetDescription(const CFicSrc* pclFichier) const
{
    return m_piAnalyse && pclFichier ? m_piAnalyse->piGetFichierParNom(pclFichier->sGetNom()) : nullptr;
}

CMGRFichierSource* CConstructeurDiagramme::pclCreeObjetFichier(const gui::Rect& rPosition, const CFicSrc& clFichier,
                                                               eDessinJointures eJointures)
{
    auto& clBoite = clInsereObjetPlan<CMGRFichierSource>(m_clPlan, rPosition);
    // Noted before the description is looked up, so that joins can still find the box of a file
    // that the analysis does not describe. Such a box keeps its caption and nothing more.
    m_tabSources.emplace_back(&clFichier, &clBoite);
    clBoite.SetCaption(clFichier.GetLibelle(m_piAnalyse, m_nLangue));

    const TRef<IFichierGenerique> piFichier = piGetDescription(&clFichier);
    if (!piFichier)
        return &clBoite;

    clBoite.SetBkColor(crFondFichier(*piFichier));
    clBoite.SetTexteBulleDetail(piFichier->sGetLibelleLangue(m_nLangue));
    // With eDessinJointures::Operateurs the filter lets every item through. Otherwise the box
    // shows just the items that take part in a join.
    AjouteRubriques(clBoite, *piFichier, m_nLangue,
                    [&](const IRubriqueGenerique& iRubrique)
                    {
                        // Through this very source: two aliases of one file are not joined by the same items.
                        return eJointures == eDessinJointures::Operateurs ||
                               m_clRequete.clGetJointures().bUtiliseRubriqueAnalyse(clFichier.sGetAliasOuNom(),
                                                                                    iRubrique.pszGetNom());
                    });
    return &clBoite;
}

// Also fills the target box of an UPDATE or an INSERT, which gives no filter and its own language.
void CConstructeurDiagramme::AjouteRubriques(clGEntite& clBoite, IFichierGenerique& iFichier, int nLangue,
                                             const std::function<bool(const IRubriqueGenerique&)>& bGarde) const
{
    const bool bRapports = bEstProduitRapports();
    clBoite.SetJeton(iFichier.nGetIdFichier());
    // A negative count is brought to 0 first: cast to std::size_t, -1 would ask for an enormous
    // reservation.
    clBoite.ReserveRubriques(static_cast<std::size_t>(std::max(iFichier.nGetNbRubrique(), 0)));
    for (int i = 0; i < iFichier.nGetNbRubrique(); ++i)
    {
        const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubriqueIndice(i);
        if (!piRubrique || (bRapports && !piRubrique->bEstVisibleRapo()) || (bGarde && !bGarde(*piRubrique)))
            continue;
        // Items of a query used as a source carry token 0 rather than an identifier.
        clBoite.AddRubrique({.sNom = piRubrique->sGetNomLangue(nLangue),
                             .eCle = eCleAffichee(piRubrique->eGetGenreCle()),
                             .nJeton = iFichier.bEstRequete() ? 0 : piRubrique->nGetIdRubrique(),
                             .nType = static_cast<std::uint32_t>(piRubrique->nGetType()),
                             .nTaille = static_cast<std::uint32_t>(piRubrique->nGetTaille()),
                             .nExtra = static_cast<std::uint32_t>(piRubrique->nGetDimension())});
    }
    // Closes the list even when the filter has kept no item.
    clBoite.NotifyEndAddRubrique();
}

// Sources are compared by alias, or by name when they have none, and not by address. One file
// joined to itself under two aliases thus has two boxes that are told apart here.
CMGRFichierSource* CConstructeurDiagramme::pclChercheObjetFichier(const CFicSrc* pclFichier) const
{
    for (const auto& [pclSource, pclBoite] : m_tabSources)
        if (pclFichier && bMemeNom(pclSource->sGetAliasOuNom(), pclFichier->sGetAliasOuNom()))
            return pclBoite;
    return nullptr;
}

// A line needs exactly two items, in two different boxes that are both drawn. Any other condition
// is passed over without a line.
void CConstructeurDiagramme::CreeLiaisonJointure(const CCondJointure& clCondition)
{
    const CTTableauPtr<CRubAnalyse> tabRubriques = clCondition.tabRubriquesAnalyse();
    if (tabRubriques.size() != 2)
        return;
    CMGRFichierSource* pclDepart = pclChercheObjetFichier(tabRubriques[0]->pclGetFichier());
    CMGRFichierSource* pclArrivee = pclChercheObjetFichier(tabRubriques[1]->pclGetFichier());
    if (!pclDepart || !pclArrivee || pclDepart == pclArrivee)
        return;

    // Start and arrival follow the order of tabRubriques, and InitLiaisonJointure receives the
    // items in that same order, so each cardinality lands at its own end. Without an analysis the
    // line is still drawn, with no ends set.
    const TRef<CGLiaison> pclLiaison = clCree<CGLiaison>();
    m_clPlan.LinkObject(*pclLiaison, *pclDepart, *pclArrivee);
    if (m_piAnalyse)
        InitLiaisonJointure(*pclLiaison, *m_piAnalyse, *tabRubriques[0], *tabRubriques[1]);
}
