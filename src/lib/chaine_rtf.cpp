#include "lib/chaine_rtf.h"

void CTStringRTF::Ajoute(TextView sTexte)
{
    if (!m_bRiche)
    {
        AjouteBrut(sTexte);
        return;
    }
    bool bGroupeOuvert = false;
    for (const char16_t cCaractere : sTexte)
        AjouteCaractere(cCaractere, bGroupeOuvert);
    FermeGroupeUnicode(bGroupeOuvert);
}

void CTStringRTF::Affecte(TextView sTexte)
{
    m_sTexte.clear();
    Ajoute(sTexte);
}

void CTStringRTF::AjouteLitteral(TextView sTexte)
{
    // Names and values are written piece by piece: most have nothing to escape and need no copy.
    if (!m_bRiche || sTexte.find(u'\\') == TextView::npos)
    {
        Ajoute(sTexte);
        return;
    }
    CTString sLitteral = sTexte;
    sLitteral.Remplace(u"\\", u"\\\\");
    Ajoute(sLitteral);
}

// A run of non-ASCII characters is one group, in which they have no fallback character.
void CTStringRTF::AjouteCaractere(char16_t cCaractere, bool& bGroupeOuvert)
{
    constexpr char16_t cDernierASCII = 127;
    if (cCaractere > cDernierASCII)
    {
        if (!std::exchange(bGroupeOuvert, true))
            m_sTexte += u"{\\uc0";
        m_sTexte += u"\\u" + os::toText(cCaractere);
        return;
    }

    FermeGroupeUnicode(bGroupeOuvert);
    if (cCaractere == u'{' || cCaractere == u'}')
        m_sTexte += u'\\';
    m_sTexte += cCaractere;
}

void CTStringRTF::FermeGroupeUnicode(bool& bGroupeOuvert)
{
    if (std::exchange(bGroupeOuvert, false))
        m_sTexte += u'}';
}
