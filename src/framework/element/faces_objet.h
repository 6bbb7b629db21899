/*
 * Gives two reference-counted bases: one keeps two texts for whoever asks, the other answers from
 * the element that it holds.
 */
#pragma once

// The bases of the objects through which the host works on an element without opening its editor.

#include "framework/element/objet_tq.h"
#include "lib/interface.h"

class CContextPourDeplacementObjetBase : public CImplInterfaceAddRefRelease<IContextePourDeplacementObjet>
{
public:
    void SetPremierTexte(TextView sTexte) override { m_sPremierTexte = sTexte; }
    void SetSecondTexte(TextView sTexte) override { m_sSecondTexte = sTexte; }

    const CTString& sGetPremierTexte() const { return m_sPremierTexte; }
    const CTString& sGetSecondTexte() const { return m_sSecondTexte; }

private:
    // Both texts are empty until they are set; a later call replaces the earlier text.
    CTString m_sPremierTexte;
    CTString m_sSecondTexte;
};

class CObjetTQForExplorateur : public CImplInterfaceAddRefRelease<IObjetForExplorateur>
{
public:
    explicit CObjetTQForExplorateur(CObjetTQ& clObjet) : m_pclObjet(&clObjet) {}

    stIdentElement stGetIdentification() const override { return m_pclObjet->stGetIdentElement(); }

protected:
    CObjetTQ& clGetObjet() const { return *m_pclObjet; }

private:
    // Held through a TRef, so the element stays alive as long as this object does.
    TRef<CObjetTQ> m_pclObjet;
};
