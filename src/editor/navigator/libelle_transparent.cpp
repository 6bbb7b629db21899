/*
 * Fades a small overlay in and out over its owner, driven by a one-shot timer that OnTimer arms
 * again until the overlay is hidden. m_nEtape counts down to 0 while appearing and up again while
 * disappearing, and dGetOpacite turns it into the opacity that onPaint applies before it runs the
 * stored drawing. CLibelleTransparent supplies a drawing of framed text.
 */
#include "editor/navigator/libelle_transparent.h"

void CStaticTransparent::Affiche(gui::Size clTaille, gui::Drawing Dessine)
{
    m_Dessine = std::move(Dessine);
    m_eEtat = eEtat::Apparition;
    // Starts at full distance, hence at opacity 0; with 4 steps the next ticks give 0.25, 0.5,
    // 0.75 and 1.
    m_nEtape = m_nEtapesApparition;

    create(m_clProprietaire.handle(), gui::WindowKind::Overlay);
    setGeometry(gui::Rect::at(
        m_clProprietaire.clientRect().center() - gui::Point{clTaille.width / 2, clTaille.height / 2}, clTaille));
    show();
    Attend(m_nPeriode);
}

void CStaticTransparent::Cache()
{
    m_clMinuterie.stop();
    m_eEtat = eEtat::Cache;
    hide();
}

double CStaticTransparent::dGetOpacite() const
{
    if (m_eEtat == eEtat::Cache)
        return 0;
    // While the state is Affiche the step is 0, so either divisor gives 1.
    return 1 -
           static_cast<double>(m_nEtape) / (m_eEtat == eEtat::Apparition ? m_nEtapesApparition : m_nEtapesDisparition);
}

void CStaticTransparent::Attend(int nMs)
{
    invalidate();
    m_clMinuterie.startOnce(gui::Milliseconds(nMs), [this] { OnTimer(); });
}

void CStaticTransparent::OnTimer()
{
    // With the default settings the fade in takes five ticks of 25 ms, the last only changing
    // state. Then come 600 ms of rest and 17 more ticks, about 1150 ms in all.
    if (m_eEtat == eEtat::Apparition && m_nEtape < 1)
    {
        m_eEtat = eEtat::Affiche;
        return Attend(m_nDureeAffichage);
    }
    if (m_eEtat == eEtat::Disparition && m_nEtape >= m_nEtapesDisparition)
        return Cache();

    if (m_eEtat == eEtat::Affiche)
        m_eEtat = eEtat::Disparition;
    else
        m_nEtape += m_eEtat == eEtat::Apparition ? -1 : 1;
    Attend(m_nPeriode);
}

void CStaticTransparent::onPaint(gui::Painter& clPeintre, const gui::Rect& /*rSale*/)
{
    if (m_eEtat == eEtat::Cache)
        return;
    clPeintre.setOpacity(dGetOpacite());
    m_Dessine(clPeintre);
}

void CLibelleTransparent::AfficheTexte(TextView sTexte)
{
    constexpr int nMarge = 6;
    // Kept in a member because the drawing below reads it at later paints.
    m_sTexte = sTexte;
    // At least 1, even when the owner is narrower than the two margins.
    const int nLargeurMax = std::max(m_clProprietaire.clientSize().width - 2 * nMarge, 1);
    const gui::Size clTexte = gui::measureWrappedText({}, m_sTexte, nLargeurMax);
    const gui::Rect rCadre{0, 0, clTexte.width + 2 * nMarge, clTexte.height + 2 * nMarge};
    Affiche(rCadre.size(),
            [this, rCadre](gui::Painter& clPeintre)
            {
                constexpr int nBord = 1;
                clPeintre.fillRect(rCadre, gui::black);
                clPeintre.fillRect(rCadre.inflated(-nBord, -nBord), gui::white);
                // A little wider than measured, so that no rounding wraps the text once more.
                clPeintre.drawText(rCadre.inflated(1 - nMarge, -nMarge), m_sTexte, {}, gui::black,
                                   {gui::Align::Center, gui::Align::Center, gui::Overflow::Wrap});
            });
}
