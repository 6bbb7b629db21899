/*
 * Completes the boxes that list items with what a query adds to them: tooltips for the box and for
 * each row, types for the rows of the result, a picture for a deletion and the text of an SQL
 * query. The result's types are found late: AjouteRubriqueATyper notes the item behind a row, and
 * DonneTypes later asks the diagram for its type.
 */
#include "editor/diagram/objets/entites.h"

#include "analysis/icones_types.h"
#include "canvas/archive.h"
#include "canvas/dessin.h"
#include "editor/diagram/diagramme_requete.h"
#include "lib/ressources.h"
#include "model/rubriques/types_rubrique.h"
#include "textes/diagramme.h"

void CMGREntite::SetTexteBulleDetail(TextView sDetail)
{
    // The detail is added only when it says more: the caption Clients with the detail CLI gives
    // "Clients : CLI", and with the detail Clients just "Clients".
    SetTexteBulle(sDetail.empty() || sDetail == GetCaption() ? Text(GetCaption())
                                                             : GetCaption() + u" : " + Text(sDetail));
}

CTString CMGREntite::pszGetTexteBulleRubrique(gui::Point pt) const
{
    const stRubriqueEntite* pstRubrique = pstRubriqueFromPoint(pt);
    // Away from the rows, the tooltip is that of the box as a whole.
    if (!pstRubrique)
        return pszGetTexteBulle();

    CTString sBulle = pstRubrique->sNom;
    // The line for the type is left out when the type is not a known one.
    if (const std::optional<CInfoType> stType = bGetInfoTypeRubrique(static_cast<eQBTYPES>(pstRubrique->nType)))
        sBulle += u"\r\n" + sChargeChaine(stType->eNom);
    if (pstRubrique->eCle != eCleEntite::Aucune)
        sBulle += u"\r\n" +
                  sChargeChaine(pstRubrique->eCle == eCleEntite::Unique ? eTexte::CleUnique : eTexte::CleAvecDoublon);
    return sBulle;
}

void CMGREntite::Serialize(CArchive& ar)
{
    clGEntite::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V601);
}

void CMGRResultat::AjouteRubriqueATyper(TextView sNom, CRubrique* pclRubrique)
{
    // Keeps m_tabATyper in step with the rows, and so must come before the row is added. With two
    // rows already there and an empty list, it adds two null entries, and the new item lands at
    // index 2 like its row.
    m_tabATyper.resize(static_cast<std::size_t>(nGetNbRubriques()));
    AddRubrique({.sNom = sNom});
    m_tabATyper.emplace_back(pclRubrique);
    DonneTypesPlusTard();
}

void CMGRResultat::DonneTypes(std::vector<stRubriqueEntite>& tabRubriques) const
{
    const auto* pclDiagramme = dynamic_cast<const CDiagrammeRequete*>(pclGetPlanDoc());
    // Rows added since without an item lie beyond the list, so the shorter of the two sets the
    // limit.
    for (std::size_t i = 0; pclDiagramme && i < std::min(tabRubriques.size(), m_tabATyper.size()); ++i)
    {
        // A null entry stands for a row that was added without an item: it keeps the type it has.
        if (!m_tabATyper[i])
            continue;
        const stInfoTypeRubrique stType = pclDiagramme->stTypeDe(*m_tabATyper[i]);
        tabRubriques[i].nType = static_cast<std::uint32_t>(stType.eType);
        tabRubriques[i].nTaille = static_cast<std::uint32_t>(stType.nTaille);
    }
    // The types are now in the rows; the items are let go and will not be asked for again.
    m_tabATyper.clear();
}

Text CMGREntite::sGetImageRubrique(const stRubriqueEntite& stRubrique) const
{
    return Text(IQBIcon::sGetImage(IQBIcon::eGetIcone(static_cast<eQBTYPES>(stRubrique.nType))));
}

// The picture keeps its own size whatever the box's: centred below the title, and cut by a box too small for it.
void CMGRDeleteEntite::vOnDraw(gui::Painter& clPeintre) const
{
    constexpr int nHauteurTitre = 20;
    constexpr int nCoteImage = 32;
    CMGREntite::vOnDraw(clPeintre);

    gui::Rect rZone = clGetRectTexte();
    rZone.top += nHauteurTitre;
    if (rZone.width() <= 0 || rZone.height() <= 0)
        return;
    // In a zone 100 wide the picture starts 34 from the left. In one 20 wide the difference would
    // be -6, so it starts at the edge and loses its right part.
    const int nGauche = rZone.left + std::max(0, rZone.width() / 2 - nCoteImage / 2);
    const int nHaut = rZone.top + std::max(0, rZone.height() / 2 - nCoteImage / 2);
    const gui::Painter::Saved clEtat(clPeintre);
    clPeintre.clipTo(rZone);
    clPeintre.drawPicture({nGauche, nHaut, nGauche + nCoteImage, nHaut + nCoteImage}, u"boite_suppression");
}

void CMGRCodeSQL::SetCodeSQL(TextView sSQL)
{
    // Drops the blanks and line ends that close the text. When there is nothing else, the search
    // gives npos, which plus 1 wraps to 0, and the text becomes empty.
    m_sSQL = sSQL.substr(0, sSQL.find_last_not_of(u"\r\n ") + 1);
    CTString sBulle = m_sSQL;
    // Tabs are widened in the tooltip only; m_sSQL, which is stored, keeps them.
    sBulle.Remplace(u"\t", u"    ");
    SetTexteBulle(sBulle);
    Invalidate();
}

void CMGRCodeSQL::Serialize(CArchive& ar)
{
    // This box has no rows, and its record has never held those of an entity.
    clLinkedObject::Serialize(ar);  // NOLINT(bugprone-parent-virtual-call)
    EchangeEnregistrement(ar, eMotAncien::V602, [&](std::uint32_t) { ar.Echange(m_sSQL); });
}

void CMGRCodeSQL::vDrawRubrique(gui::Painter& clPeintre, const gui::Rect& rRubriques) const
{
    // Draws the tooltip's text rather than m_sSQL, so its tabs are already spaces.
    DessineTexteAjuste(clPeintre, rRubriques, pszGetTexteBulle(), {.family = u"monospace", .pixelSize = 11},
                       GetFrColor(), gui::Align::Start);
}
