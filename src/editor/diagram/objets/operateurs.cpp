/*
 * Draws the operator boxes of a query diagram and exchanges their contents with an archive.
 * Drawing goes from the gradient to the icon, which settles the room left for text, and then to a
 * caption fitted to that room; subclasses supply little more than the picture name. Each Serialize
 * calls its parent first and then exchanges its own record, so the records follow the inheritance
 * chain, and that order has to stay the same for reading and writing. Join boxes travel as node
 * identifiers: after loading, they hold numbers until SetNoeud gives them nodes again.
 */
#include "editor/diagram/objets/operateurs.h"

#include "canvas/archive.h"
#include "canvas/dessin.h"
#include "lib/dessin.h"

namespace
{

constexpr int nTailleIcone = 16;
constexpr int nMargeIcone = 4;
constexpr int nPlaceIcone = nTailleIcone + 2 * nMargeIcone;
constexpr std::size_t nLongueurMotCourt = 3;

// The font in which the widest word fits, so that few words have to be shortened.
gui::Font clPolicePourMots(gui::Font clPolice, TextView sCaption, int nLargeur)
{
    // The font fitted to one word is the starting point for the next, so the result takes every
    // word into account.
    for (const CTString& sMot : tabDecoupe(sCaption, u" "))
        clPolice = clPoliceAjustee(clPolice, sMot, nLargeur);
    return clPolice;
}

}  // namespace

void CMGROperateurBase::SetSizeForCaption(bool bCentre)
{
    clLinkedObject::SetSizeForCaption(bCentre);
    gui::Rect rPosition = GetRect();
    // The base class has sized the box for the caption alone, so the icon's 16 + 2 * 4 = 24 units
    // are added on the right. A centred box then moves 12 to the left, which keeps its middle
    // where it was.
    rPosition.right += nPlaceIcone;
    vSetPosition(rPosition.translated({bCentre ? -nPlaceIcone / 2 : 0, 0}));
}

void CMGROperateurBase::vOnDraw(gui::Painter& clPeintre) const
{
    DrawObject(clPeintre, {crModifieLuminosite(GetBkColor(), 0.1), GetBkColor(), gui::Orientation::Vertical});

    const gui::Rect rTexte = rDessineIcone(clPeintre);
    if (rTexte.isEmpty())
        return;
    // The font is fitted to the whole words first; words are shortened only if they are still too
    // wide in that font.
    const gui::Font clPolice = clPolicePourMots(GetFont(), GetCaption(), rTexte.width());
    DessineTexteAjuste(clPeintre, rTexte, sGetLibelleAffiche(GetCaption(), clPolice, rTexte.width()), clPolice,
                       GetTextColor(), gui::Align::Center);
}

gui::Rect CMGROperateurBase::rDessineIcone(gui::Painter& clPeintre) const
{
    gui::Rect rTexte = clGetRectTexte();
    const gui::Rect rIcone = gui::Rect::at(
        {rTexte.left + nMargeIcone, rTexte.top + (rTexte.height() - nTailleIcone) / 2}, {nTailleIcone, nTailleIcone});
    // The icon must leave one unit free all round. In a text area 20 high it spans 2 to 18 and is
    // drawn; in one 17 high it would start at 0 and is left out.
    const bool bTient = rTexte.inflated(-1, -1).contains(rIcone);
    if (bTient)
    {
        // On a white box the plate would only be an outline.
        if (GetBkColor() != gui::white)
            clPeintre.drawRoundedRect(rIcone.inflated(2, 2), 4, {GetFrColor().withAlpha(50)}, gui::white);
        clPeintre.drawPicture(rIcone, sGetIcone());
    }
    // Without an icon the caption gets its room back. With one, a narrow box may have none left:
    // at a width of 22 the icon fits from 4 to 20, but the text would start at 24, and vOnDraw
    // then stops at the empty rectangle.
    rTexte.left += bTient ? nPlaceIcone : nMargeIcone;
    return rTexte;
}

Text CMGROperateurBase::sGetLibelleAffiche(TextView sCaption, const gui::Font& clPolice, int nLargeur)
{
    CTStringArray tabMots = tabDecoupe(sCaption, u" ");
    // Repeated spaces would otherwise leave empty words, and the joined label would show them as
    // gaps.
    std::erase(tabMots, CTString());
    for (CTString& sMot : tabMots)
        if (sMot.size() > nLongueurMotCourt && gui::measureText(clPolice, sMot).width > nLargeur)
            sMot = gui::elideText(clPolice, sMot, nLargeur);
    return tabMots.sJoint(u" ");
}

TextView CMGRTri::sGetIcone() const
{
    switch (m_eSens)
    {
    case eSensTri::Croissant:
        return u"boite_tri_croissant";
    case eSensTri::Decroissant:
        return u"boite_tri_decroissant";
    default:
        return u"boite_tri";
    }
}

void CMGRTri::Serialize(CArchive& ar)
{
    CMGROperateurBase::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V601,
                          [&](std::uint32_t)
                          {
                              // The lambda serves both directions: when storing, the value cast
                              // back is the one the box already had.
                              auto wSens = static_cast<std::uint16_t>(m_eSens);
                              ar.Echange(wSens);
                              m_eSens = static_cast<eSensTri>(wSens);
                          });
}

void CMGRGroupe::Serialize(CArchive& ar)
{
    CMGROperateurBase::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V601);
}

void CMGRSelectionGroupe::Serialize(CArchive& ar)
{
    CMGROperateurBase::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V601);
}

void CMGROpeJointure::InitNoeuds(std::span<CNoeudJointureOperation* const> tabNoeuds, eTypeJointure eType)
{
    // Entries are added after those already held; nothing is cleared first.
    for (CNoeudJointureOperation* pclNoeud : tabNoeuds)
        m_tabEntrees.push_back({TRef(pclNoeud)});
    m_eType = eType;
}

void CMGROpeJointure::SetNoeud(std::size_t nIndice, CNoeudJointureOperation& clNoeud)
{
    // An index beyond the entries throws std::out_of_range. The join type is not part of the
    // record, so a loaded box shows the default picture until this call copies the type from the
    // node.
    m_tabEntrees.at(nIndice).pclNoeud = TRef(&clNoeud);
    m_eType = clNoeud.eGetTypeJointure();
}

TListe<CNoeudJointureOperation> CMGROpeJointure::CollecteNoeuds() const
{
    TListe<CNoeudJointureOperation> tabNoeuds;
    // Unbound entries are skipped, so positions in this list may differ from those in
    // tabGetEntrees.
    for (const CMGROpeJointureInfoNoeud& stEntree : m_tabEntrees)
        if (stEntree.pclNoeud)
            tabNoeuds.push_back(stEntree.pclNoeud);
    return tabNoeuds;
}

CNoeudJointureOperation* CMGROpeJointure::pclGetNoeudUnique() const
{
    // Entries are counted, not nodes: a single entry that is still unbound also answers null.
    return m_tabEntrees.size() == 1 ? m_tabEntrees.front().pclNoeud.get() : nullptr;
}

TextView CMGROpeJointure::sGetIcone() const
{
    switch (m_eType)
    {
    case eTypeJointure::ExterneComplete:
        return u"boite_jointure_complete";
    case eTypeJointure::ExterneDroite:
        return u"boite_jointure_droite";
    case eTypeJointure::ExterneGauche:
        return u"boite_jointure_gauche";
    case eTypeJointure::Aucune:
        return u"boite_cartesien";
    default:
        return u"boite_jointure";
    }
}

void CMGROpeJointure::Serialize(CArchive& ar)
{
    CMGROperateurBase::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V601, [&](std::uint32_t dwVersion) { EchangeEntrees(ar, dwVersion); });
}

// The first identifier stands apart: blocks older than the list hold that one alone.
void CMGROpeJointure::EchangeEntrees(CArchive& ar, std::uint32_t dwVersion)
{
    constexpr std::uint32_t dwVersionPremierNoeud = 901;
    constexpr std::uint32_t dwVersionListe = 902;
    if (dwVersion < dwVersionPremierNoeud)
        return;

    std::vector<std::uint32_t> tabSuivants;
    // Nodes 7, 9 and 12 are written as 7, then the list {9, 12}. An entry without a node counts as
    // 0.
    for (const CMGROpeJointureInfoNoeud& stEntree : m_tabEntrees)
        tabSuivants.push_back(stEntree.pclNoeud ? stEntree.pclNoeud->dwGetIdentifiant() : 0);
    std::uint32_t dwPremier = 0;
    if (!tabSuivants.empty())
    {
        dwPremier = tabSuivants.front();
        tabSuivants.erase(tabSuivants.begin());
    }

    ar.Echange(dwPremier);
    if (dwVersion >= dwVersionListe)
        ar.EchangeListe(tabSuivants, [&ar](std::uint32_t& dwIdentifiant) { ar.Echange(dwIdentifiant); });
    // Storing ends here, so that the live nodes are not replaced by bare identifiers.
    if (ar.IsStoring())
        return;

    m_tabEntrees = {{.dwIdentifiantLu = dwPremier}};
    for (const std::uint32_t dwIdentifiant : tabSuivants)
        m_tabEntrees.push_back({.dwIdentifiantLu = dwIdentifiant});
}

void CMGROPUnion::Serialize(CArchive& ar)
{
    CMGROpeJointure::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V602);
}

CMGRInsertBase::CMGRInsertBase()
{
    // This box does not derive from CMGROperateurBase, so it has no icon and sets the shared
    // background colour itself.
    SetBkColor(crFondOperateur);
    SetTextColor({0, 0, 255});
    SetFont({.family = u"Verdana", .pixelSize = 12});
}

void CMGRInsertBase::Serialize(CArchive& ar)
{
    clLinkedObject::Serialize(ar);
    EchangeEnregistrement(ar, eMotAncien::V600);
}
