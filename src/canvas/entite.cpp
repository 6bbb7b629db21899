/*
 * Lays out, scrolls, stores and paints a titled box of rows. The geometry derives from the box
 * rectangle: the row area tells how many whole rows are visible, hence how many are hidden, and
 * hit tests, link heights and painting index the rows from the first visible one. The stored first
 * row can be too large once the box has grown, so readers go through nGetPremiere, which caps it.
 * Row types may be filled in late, into a mutable list, on the first call to tabGetRubriques.
 */
#include "canvas/entite.h"

#include "canvas/archive.h"
#include "canvas/dessin.h"

namespace
{

constexpr int nHauteurTitre = 22;
constexpr int nHauteurRubrique = 17;
constexpr int nMargeRubriques = 2;
constexpr int nMargeLaterale = 7;
constexpr int nTailleImage = 14;
constexpr int nLargeurAscenseur = 10;
constexpr int nHauteurCurseurMin = 12;

}  // namespace

// When storing, the call to tabGetRubriques has an effect even though its result is dropped: types
// still owed are filled in before the rows are written.
void clGEntite::Serialize(CArchive& ar)
{
    clLinkedObject::Serialize(ar);
    ar.Echange(m_crTitre);
    ar.Echange(m_crTexteTitre);
    ar.Echange(m_nJeton);
    if (ar.IsStoring())
        tabGetRubriques();
    // After loading, the types are those of the archive; a flag left set would let DonneTypes
    // write over them.
    m_bTypesADonner = false;
    ar.EchangeListe(m_tabRubriques,
                    [&ar](stRubriqueEntite& stRubrique)
                    {
                        ar.Echange(stRubrique.sNom);
                        ar.EchangeEnum(stRubrique.eCle, eCleEntite::AvecDoublon);
                        ar.Echange(stRubrique.nJeton);
                        ar.Echange(stRubrique.nType);
                        ar.Echange(stRubrique.nTaille);
                        ar.Echange(stRubrique.nExtra);
                    });
}

const std::vector<stRubriqueEntite>& clGEntite::tabGetRubriques() const
{
    // The flag drops before DonneTypes runs, so a call from there back into this method returns
    // the list instead of recursing.
    if (std::exchange(m_bTypesADonner, false))
        DonneTypes(m_tabRubriques);
    return m_tabRubriques;
}

void clGEntite::NotifyEndAddRubrique()
{
    m_nPremiere = 0;
    Invalidate();
}

// The pointer leads into the row list, so adding rows can invalidate it. Only whole rows count: an
// area 40 high shows two rows of 17, and a point 36 below its top gives rank 2, hence null.
const stRubriqueEntite* clGEntite::pstRubriqueFromPoint(gui::Point pt) const
{
    const gui::Rect rRubriques = clGetRectRubriques();
    const int nRang = (pt.y - rRubriques.top) / nHauteurRubrique;
    return rRubriques.contains(pt) && nRang < nGetNbVisibles() ? &tabGetRubriques()[nGetPremiere() + nRang] : nullptr;
}

// Token 0 matches no row. The rank 2 row gives the box top + 24 + 34 + 8, its middle. The list is
// read directly because tokens do not depend on the types, so DonneTypes is not set off.
int clGEntite::nGetOrdonneeRubrique(std::uint64_t nJeton) const
{
    for (int nRang = 0; nJeton != 0 && nRang < nGetNbVisibles(); ++nRang)
        if (m_tabRubriques[nGetPremiere() + nRang].nJeton == nJeton)
            return clGetRectRubriques().top + nRang * nHauteurRubrique + nHauteurRubrique / 2;
    return GetRect().top + nHauteurTitre / 2;
}

// Must agree with nGetNbVisibles: three rows need 22 + 51 + 4 + 1 = 78, which leaves an area of
// 52, and 52 / 17 gives 3 again.
int clGEntite::nHauteurPour(int nRubriques)
{
    return nHauteurTitre + nRubriques * nHauteurRubrique + 2 * nMargeRubriques + 1;
}

bool clGEntite::bDefile(int nRubriques)
{
    // Starting from the raw m_nPremiere would make a scroll up seem stuck after the box has grown:
    // 10 - 1, capped at 4 hidden rows, is still 4.
    const int nAvant = nGetPremiere();
    m_nPremiere = std::clamp(nAvant + nRubriques, 0, nGetNbCachees());
    Invalidate();
    return m_nPremiere != nAvant;
}

bool clGEntite::bSurAscenseur(gui::Point pt) const
{
    return nGetNbCachees() > 0 && clGetRectAscenseur().contains(pt);
}

void clGEntite::PlaceAscenseur(int y)
{
    const gui::Rect rPiste = clGetRectAscenseur();
    // The row under y is brought to the middle of the view. With 20 rows, 8 visible and a track of
    // 100, y at 50 gives row 10, so row 6 comes first; bDefile holds the result in range at both
    // ends.
    const int nAuMilieu = gui::mulDiv(y - rPiste.top, nGetNbRubriques(), std::max(rPiste.height(), 1));
    bDefile(nAuMilieu - nGetNbVisibles() / 2 - nGetPremiere());
}

std::optional<gui::Size> clGEntite::clGetTailleMin() const
{
    return gui::Size{90, nHauteurPour(1)};
}

int clGEntite::nGetNbVisibles() const
{
    // The lower bound covers a box too short for its title, whose row area has a negative height.
    return std::clamp(clGetRectRubriques().height() / nHauteurRubrique, 0, nGetNbRubriques());
}

gui::Rect clGEntite::clGetRectRubriques() const
{
    const gui::Rect& r = GetRect();
    return {r.left + nMargeLaterale, r.top + nHauteurTitre + nMargeRubriques, r.right - nMargeLaterale,
            r.bottom - nMargeRubriques};
}

gui::Rect clGEntite::clGetRectAscenseur() const
{
    const gui::Rect rRubriques = clGetRectRubriques();
    return {GetRect().right - nLargeurAscenseur, rRubriques.top + 2, GetRect().right, rRubriques.bottom - 4};
}

void clGEntite::vOnDraw(gui::Painter& clPeintre) const
{
    DrawObject(clPeintre, {crMelange(GetBkColor(), gui::white, 80), crMelange(GetBkColor(), gui::white, 40),
                           gui::Orientation::Vertical});
    DessineTitre(clPeintre);
    vDrawRubrique(clPeintre, clGetRectRubriques());
}

void clGEntite::DessineTitre(gui::Painter& clPeintre) const
{
    const gui::Rect rTitre = gui::Rect::at(GetRect().topLeft(), {GetRect().width(), nHauteurTitre});
    // A band whose top corners alone are round. No clipping: a vector picture does not keep it.
    gui::Rect rBas = rTitre;
    rBas.top += nHauteurTitre / 2;
    clPeintre.drawRoundedRect(rTitre, nGetRayon(), {m_crTitre}, m_crTitre);
    clPeintre.fillRect(rBas, m_crTitre);
    gui::Font clPolice = GetFont();
    clPolice.bold = true;
    DessineLigneAjustee(clPeintre, rTitre.inflated(-nMargeLaterale, 0), GetCaption(), clPolice, m_crTexteTitre,
                        gui::Align::Center);
}

void clGEntite::vDrawRubrique(gui::Painter& clPeintre, const gui::Rect& rRubriques) const
{
    // The scroll bar's rectangle reaches 3 pixels into the row area, so the rows give up 5 when it
    // is shown.
    const int nLargeur = rRubriques.width() - (nGetNbCachees() > 0 ? nLargeurAscenseur / 2 : 0);
    gui::Rect rLigne = gui::Rect::at(rRubriques.topLeft(), {nLargeur, nHauteurRubrique});
    for (int nRang = 0; nRang < nGetNbVisibles(); ++nRang)
    {
        DessineRubrique(clPeintre, tabGetRubriques()[nGetPremiere() + nRang], rLigne);
        rLigne = rLigne.translated({0, nHauteurRubrique});
    }
    if (nGetNbCachees() > 0)
        DessineAscenseur(clPeintre);
}

void clGEntite::DessineRubrique(gui::Painter& clPeintre, const stRubriqueEntite& stRubrique, gui::Rect rLigne) const
{
    const int yImage = rLigne.top + (nHauteurRubrique - nTailleImage) / 2;
    if (const Text sImage = sGetImageRubrique(stRubrique); !sImage.empty())
        clPeintre.drawPicture(gui::Rect::at({rLigne.left, yImage}, {nTailleImage, nTailleImage}), sImage);
    // The indent applies even without a picture, which keeps the names of all rows aligned.
    rLigne.left += nTailleImage + 5;

    if (stRubrique.eCle != eCleEntite::Aucune)
    {
        rLigne.right -= nTailleImage;
        clPeintre.drawPicture(gui::Rect::at({rLigne.right, yImage}, {nTailleImage, nTailleImage}),
                              stRubrique.eCle == eCleEntite::Unique ? u"cle_unique" : u"cleavecdoublon16");
    }
    DessineColonnes(clPeintre, stRubrique.sNom, rLigne);
}

// Columns are equal, except that a middle one, which holds a sign, is narrow.
void clGEntite::DessineColonnes(gui::Painter& clPeintre, TextView sTexte, const gui::Rect& rLigne) const
{
    constexpr int nLargeurSigne = 28;
    gui::Font clPolice = GetFont();
    clPolice.pixelSize = std::min(clPolice.pixelSize, 11);

    const std::size_t nPremiere = sTexte.find(u'\t');
    const std::size_t nDerniere = sTexte.rfind(u'\t');
    const auto Dessine = [&](int xGauche, int xDroite, TextView sCase, gui::Color crCase, gui::Align eAlignement)
    {
        DessineLigneAjustee(clPeintre, {xGauche, rLigne.top, xDroite, rLigne.bottom}, os::trimmed(sCase), clPolice,
                            crCase, eAlignement);
    };
    // From here on there is at least one tab, so nDerniere is a valid position.
    if (nPremiere == TextView::npos)
        return Dessine(rLigne.left, rLigne.right, sTexte, GetTextColor(), gui::Align::Start);

    // The last two tabs bound the sign. "A\t=\tB" has them at 1 and 3, so the pieces are "A",
    // "\t=" and "\tB", and Dessine trims the tabs they keep. With a single tab both bounds are
    // equal and the middle piece is empty.
    const std::size_t nSigne = nPremiere == nDerniere ? nDerniere : sTexte.rfind(u'\t', nDerniere - 1);
    const int xSigne = rLigne.center().x - nLargeurSigne / 2;
    Dessine(rLigne.left, xSigne, sTexte.substr(0, nSigne), GetTextColor(), gui::Align::Start);
    Dessine(xSigne, xSigne + nLargeurSigne, sTexte.substr(nSigne, nDerniere - nSigne), m_crTitre, gui::Align::Center);
    Dessine(xSigne + nLargeurSigne, rLigne.right, sTexte.substr(nDerniere), GetTextColor(), gui::Align::Start);
}

void clGEntite::DessineAscenseur(gui::Painter& clPeintre) const
{
    const gui::Rect rPiste = clGetRectAscenseur().inflated(-3, 0);
    // Needs hidden rows, as both divisions rely on it; vDrawRubrique checks that first. With 8 of
    // 20 rows visible and a track of 100, the thumb is 40 high, and first row 6 of 12 hidden puts
    // it 30 down. At row 12 it ends exactly at the track's bottom.
    const int nHauteur = std::max(rPiste.height() * nGetNbVisibles() / nGetNbRubriques(), nHauteurCurseurMin);
    const int y = rPiste.top + gui::mulDiv(rPiste.height() - nHauteur, nGetPremiere(), nGetNbCachees());
    clPeintre.drawRoundedRect(rPiste, 2, gui::noPen, GetFrColor().withAlpha(24));
    clPeintre.drawRoundedRect({rPiste.left, y, rPiste.right, y + nHauteur}, 2, gui::noPen, GetFrColor().withAlpha(110));
}
