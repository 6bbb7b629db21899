/*
 * Relays a task's progress to a gauge made by the host; without one, the steps are still counted
 * but nothing is shown.
 */
#include "lib/jauge.h"

#include "lib/hote.h"
#include "lib/ressources.h"

CJaugeProgression::CJaugeProgression(IdTexte eTitre, int nMaximum, int nDelaiMillisecondes) : m_nMaximum(nMaximum)
{
    // Over nothing, a gauge would only flash on the screen.
    IApplicationHote* pclHote = nMaximum > 0 ? pclGetApplicationHote() : nullptr;
    if (pclHote)
        m_piJauge = pclHote->creeJauge(sChargeChaine(eTitre), nMaximum);
    if (m_piJauge && nDelaiMillisecondes != 0)
        m_piJauge->setDelai(nDelaiMillisecondes);
}

void CJaugeProgression::SetTexte(TextView sTexte)
{
    if (m_piJauge)
        m_piJauge->setTexte(sTexte);
}

void CJaugeProgression::Avance()
{
    ++m_nPosition;
    if (m_piJauge)
        m_piJauge->avance();
}

// Calls the gauge's termine only when steps are missing: after 3 of 5, but not after 5 of 5. The
// reset lets the destructor call this again without effect.
void CJaugeProgression::Termine()
{
    if (m_piJauge && m_nPosition < m_nMaximum)
        m_piJauge->termine();
    m_piJauge.reset();
}
