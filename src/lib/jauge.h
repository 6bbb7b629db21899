#pragma once

#include "contract/hote/jauge.h"
#include "lib/id_texte.h"

#include <memory>

// The progress of a long task, shown by the host when it has a gauge to offer.
class CJaugeProgression
{
public:
    CJaugeProgression(IdTexte eTitre, int nMaximum, int nDelaiMillisecondes = 0);
    ~CJaugeProgression() { Termine(); }

    void SetTexte(TextView sTexte);
    void Avance();
    void Termine();

private:
    std::unique_ptr<IJauge> m_piJauge;
    int m_nMaximum;
    int m_nPosition = 0;
};

// One step: named while it lives, counted when it ends.
class CEtapeJauge
{
public:
    CEtapeJauge(CJaugeProgression& clJauge, TextView sTexte) : m_clJauge(clJauge) { clJauge.SetTexte(sTexte); }
    CEtapeJauge(const CEtapeJauge&) = delete;
    CEtapeJauge& operator=(const CEtapeJauge&) = delete;
    ~CEtapeJauge() { m_clJauge.Avance(); }

private:
    CJaugeProgression& m_clJauge;
};
