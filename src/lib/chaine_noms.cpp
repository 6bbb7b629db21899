// Comparing, shortening and cleaning names.

#include "lib/caracteres.h"
#include "lib/chaine.h"
#include "lib/valeur/runtime.h"

#include <algorithm>

namespace
{

constexpr int nLongueurMaxNom = 256;
constexpr char16_t cFinLatin1 = 0xFF;
constexpr TextView sPoints = u"...";

bool bValideDansIdentificateur(char16_t cCaractere)
{
    // Most names are ASCII, whose letters and digits need no lookup.
    if (cCaractere < 0x80)
        return (cCaractere >= u'0' && cCaractere <= u'9') || (cCaractere >= u'A' && cCaractere <= u'Z') ||
               (cCaractere >= u'a' && cCaractere <= u'z') || TextView(u"!#$@_").find(cCaractere) != TextView::npos;
    if (cCaractere > cFinLatin1)
        return bCaractereSuiteIdentifiant(cCaractere);
    return os::isLetterOrDigit(cCaractere) || TextView(u"!#$@_").find(cCaractere) != TextView::npos;
}

// DEL and the C1 controls are control characters too: a file name holds none of them.
bool bCaractereDeControle(char16_t cCaractere)
{
    return cCaractere < u' ' || (cCaractere >= 0x7F && cCaractere <= 0x9F);
}

bool bValideDansNomFichier(char16_t cCaractere)
{
    if (cCaractere > cFinLatin1)
        return bCaractereSuiteIdentifiant(cCaractere);
    return !bCaractereDeControle(cCaractere) && TextView(u"\"*./:<>?\\|=").find(cCaractere) == TextView::npos;
}

// Stands for a character that the name cannot hold. It is itself never valid.
constexpr char16_t cMarqueur = u'\0';

// Half of a pair, alone or cut off by the length limit, has no UTF-8 form: a file could not bear it.
bool bDemiPaireSeule(TextView sNom, std::size_t nIndice)
{
    const auto bHaute = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto bBasse = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    if (bHaute(sNom[nIndice]))
        return nIndice + 1 >= sNom.size() || !bBasse(sNom[nIndice + 1]);
    if (bBasse(sNom[nIndice]))
        return nIndice == 0 || !bHaute(sNom[nIndice - 1]);
    return false;
}

// Printable ASCII is its own visible and composed form, and has no accent to map: what a character of it may be in a
// name does not depend on its case.
bool bASCIIVisible(TextView sNom)
{
    return std::ranges::all_of(sNom, [](char16_t cCaractere) { return cCaractere >= u' ' && cCaractere < 0x7F; });
}

CTString sMarqueInvalides(TextView sNom, eNettoyage eMode)
{
    const bool bNomFichier = eMode == eNettoyage::NomFichier;
    const bool bASCII = bASCIIVisible(sNom);
    const CTString sMappe = bASCII ? CTString() : sMappeChaine(sNom, os::Ignore::CaseAndAccents);
    CTString sMarque = sNom;
    for (std::size_t i = 0; i < sMarque.size(); ++i)
    {
        const char16_t cMappe = bASCII ? sNom[i] : sMappe[i];
        if (!(bNomFichier ? bValideDansNomFichier(cMappe) : bValideDansIdentificateur(cMappe)) ||
            bDemiPaireSeule(sNom, i))
            sMarque[i] = cMarqueur;
    }

    if (!sMarque.empty() && (bNomFichier ? sMarque[0] == cMarqueur : os::isDigit(sMarque[0])))
        sMarque[0] = u'_';
    if (bNomFichier)
        sMarque.SupprimeEspacesFin();
    return sMarque;
}

}  // namespace

int nCompareChaine(TextView sA, TextView sB, os::Ignore eIgnore)
{
    const IServiceChaines* piService = stGetServicesRuntime().piChaines;
    return piService ? piService->compare(sA, sB, eIgnore) : os::compare(sA, sB, eIgnore);
}

int nCompareChaineSansCasse(TextView sA, TextView sB, os::Ignore eIgnoreAussi)
{
    const bool bSansAccents = eIgnoreAussi == os::Ignore::Accents || eIgnoreAussi == os::Ignore::CaseAndAccents;
    return nCompareChaine(sA, sB, bSansAccents ? os::Ignore::CaseAndAccents : os::Ignore::Case);
}

CTString sMappeChaine(TextView sTexte, os::Ignore eIgnore)
{
    const IServiceChaines* piService = stGetServicesRuntime().piChaines;
    return piService ? piService->mappe(sTexte, eIgnore) : os::fold(sTexte, eIgnore);
}

bool bMemeNom(TextView sA, TextView sB)
{
    // The service is bound to agree, and would work out an order that nobody wants here.
    return os::equal(sA, sB, os::Ignore::CaseAndAccents);
}

CTString sConcatenePoint(TextView sA, TextView sB)
{
    return Text(sA).append(u".").append(sB);
}

CTString CoupeAvecPoints(TextView sTexte, int nLongueur, eCoupure eMode)
{
    const int nGardes = nLongueur - static_cast<int>(sPoints.size());
    if (nGardes < 0)
        return {};
    if (std::ssize(sTexte) <= nLongueur)
        return sTexte;

    const int nAuDebut = eMode == eCoupure::Fin ? nGardes : eMode == eCoupure::Milieu ? nGardes / 2 : 0;
    const int nALaFin = nGardes - nAuDebut;
    return Text(sTexte.substr(0, nAuDebut)).append(sPoints).append(sTexte.substr(sTexte.size() - nALaFin));
}

int nNombreFinal(TextView sTexte, int& nValeur)
{
    std::size_t nDebut = sTexte.size();
    while (nDebut > 0 && os::isDigit(sTexte[nDebut - 1]))
        --nDebut;
    if (nDebut == sTexte.size())
        return -1;
    nValeur = os::leadingInteger(sTexte.substr(nDebut));
    return static_cast<int>(nDebut);
}

CTString sNettoieNom(TextView sNom, eNettoyage eMode, int nLongueurMax)
{
    // Of two names that look the same, the second is refused as taken: what cannot be seen is not kept.
    const Text sCompose = bASCIIVisible(sNom) ? Text(sNom) : os::composed(os::visibleForm(sNom));
    CTString sMarque =
        sMarqueInvalides(TextView(sCompose).substr(0, std::clamp(nLongueurMax, 0, nLongueurMaxNom)), eMode);
    sMarque.SupprimeCarBords(cMarqueur);

    CTString sPropre;
    for (const char16_t cCaractere : sMarque)
    {
        if (cCaractere != cMarqueur)
            sPropre += cCaractere;
        else if (!sPropre.ends_with(u'_'))
            sPropre += u'_';
    }
    return sPropre.empty() ? u"_" : sPropre;
}

bool bNomVideApresNettoyage(TextView sDonne, TextView sNettoye)
{
    return sDonne.find(u'_') == TextView::npos &&
           std::ranges::all_of(sNettoye, [](char16_t cCaractere) { return cCaractere == u'_' || cCaractere == u' '; });
}

bool bCaracteresIdentificateur(TextView sTexte)
{
    return std::all_of(sTexte.begin(), sTexte.end(), bValideDansIdentificateur);
}
