#pragma once

#include "lib/chaine.h"

// A text that is either rich (RTF) or plain, so that one piece of code can write both forms.
class CTStringRTF
{
public:
    explicit CTStringRTF(bool bRiche) : m_bRiche(bRiche) {}

    bool bEstRiche() const { return m_bRiche; }
    const CTString& sGetTexte() const { return m_sTexte; }

    // Rich text gets braces and non-ASCII characters escaped, but not backslashes: control words go through.
    void Ajoute(TextView sTexte);
    void Affecte(TextView sTexte);

    // For names and values, which must show as they are: backslashes are escaped too.
    void AjouteLitteral(TextView sTexte);

    void AjouteBrut(TextView sTexte) { m_sTexte += sTexte; }
    // Raw RTF, which plain text leaves out.
    void AjouteControle(TextView sRTF) { AjouteBrut(m_bRiche ? sRTF : TextView()); }

private:
    void AjouteCaractere(char16_t cCaractere, bool& bGroupeOuvert);
    void FermeGroupeUnicode(bool& bGroupeOuvert);

    CTString m_sTexte;
    bool m_bRiche;
};
