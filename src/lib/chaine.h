#pragma once

#include "lib/id_texte.h"
#include "lib/tableau.h"
#include "platform/os/text.h"

#include <optional>

// The module's string: a Text with the library's operations. Lengths and indexes count UTF-16 units;
// a search answers -1 when it finds nothing. Any operation may be given a part of the string itself.
class CTString : public Text
{
public:
    CTString() = default;
    CTString(Text sTexte) : Text(std::move(sTexte)) {}
    CTString(TextView sTexte) : Text(sTexte) {}
    CTString(const char16_t* pszTexte) : Text(pszTexte ? pszTexte : u"") {}
    CTString(std::size_t nNombre, char16_t cCaractere) : Text(nNombre, cCaractere) {}
    explicit CTString(std::string_view sOctets, unsigned nCodePage = os::codePage1252);

    void Prend(CTString& sAutre) { *this = std::exchange(sAutre, CTString()); }
    void Libere() { Text().swap(*this); }

    int nChercheCar(char16_t cCherche, int nDebut = 0) const;
    int nChercheCarInverse(char16_t cCherche) const;
    int nCherche(TextView sCherche, int nDebut = 0) const;
    int nChercheSansCasse(TextView sCherche, int nDebut = 0) const;  // accents count

    bool bEgalSansCasse(TextView sAutre) const;  // ignores accents too

    // Field nIndice, from 0. False, and sMot untouched, when the string is empty or has fewer fields.
    bool bGetMot(int nIndice, TextView sSeparateur, CTString& sMot) const;

    // Positions and counts are clamped to the text.
    CTString Mid(int nDebut, int nNombre) const;
    CTString Left(int nNombre) const;
    CTString Depuis(int nDebut) const;
    CTString Avant(TextView sCaracteres) const;  // up to the first of these characters

    void Remplace(TextView sAncien, TextView sNouveau, int nDebut = 0);  // every occurrence, in one pass
    void RemplaceEx(TextView sAncien, TextView sNouveau, bool bSansCasse, int nDebut = 0);
    void Tronque(int nLongueur);  // nothing unless 0 <= nLongueur <= length
    void SupprimeDebut(int nNombre);
    void SupprimeEspacesFin();  // U+0020 only
    void SupprimeEspaces();     // any white space, at both ends
    void SupprimeCarDebut(char16_t cSupprime);
    void SupprimeCarFin(char16_t cSupprime);
    void SupprimeCarBords(char16_t cSupprime);

    // See os::format and os::formatMessage.
    template <class... Arguments>
    void Format(TextView sFormat, const Arguments&... arguments)
    {
        *this = os::format(sFormat, arguments...);
    }
    template <class... Arguments>
    void AjouteFormat(TextView sFormat, const Arguments&... arguments)
    {
        append(os::format(sFormat, arguments...));
    }
    template <class... Arguments>
    void FormatMessage(TextView sModele, const Arguments&... arguments)
    {
        *this = os::formatMessage(sModele, arguments...);
    }
};

template <>
struct std::hash<CTString> : std::hash<Text>
{
};

class CTStringArray : public CTTableau<CTString>
{
public:
    using CTTableau::CTTableau;
    using CTTableau::Trie;

    // Without bCasse, case and accents are ignored.
    int nCherche(TextView sTexte, bool bCasse = true, int nDebut = 0) const;

    void TrieSansCasse();

    CTString sJoint(TextView sSeparateur) const;
};

// The fields of the source: none for an empty source, three for "a,b,".
CTStringArray tabDecoupe(TextView sSource, TextView sSeparateur);

// Comparison and folding, by the string service of the host's runtime once it is attached, by the platform before.
// Texts compare equal exactly when they map to the same text.
int nCompareChaine(TextView sA, TextView sB, os::Ignore eIgnore = os::Ignore::Nothing);
int nCompareChaineSansCasse(TextView sA, TextView sB, os::Ignore eIgnoreAussi = os::Ignore::Nothing);
CTString sMappeChaine(TextView sTexte, os::Ignore eIgnore);

// Names are the same whatever their case and accents.
bool bMemeNom(TextView sA, TextView sB);

// "Client" and "Nom" give "Client.Nom".
CTString sConcatenePoint(TextView sA, TextView sB);

enum class eCoupure
{
    Fin,     // "abcdefg..."
    Milieu,  // "abc...ijkl"
    Debut,   // "...fghijkl"
};

// The text, shortened to nLongueur units if it is longer. Empty when nLongueur leaves no room for the dots.
CTString CoupeAvecPoints(TextView sTexte, int nLongueur, eCoupure eMode);

// Where the digits that end the text start, or -1, and nValeur untouched, when it does not end with a digit.
int nNombreFinal(TextView sTexte, int& nValeur);

enum class eNettoyage
{
    Identificateur,
    NomFichier,
};

// Turns each run of characters that such a name cannot hold into one '_', and drops those at both ends. Accents typed
// apart from their letters are composed with them.
// Reads at most nLongueurMax units, and never more than 256. The result is never empty.
CTString sNettoieNom(TextView sNom, eNettoyage eMode, int nLongueurMax = 256);

// True when the name given is no name at all: cleaning left only underscores, and blanks, of a text that had no
// underscore of its own, as with "", ".", a blank or " . ". A "_" typed as such stays a name.
bool bNomVideApresNettoyage(TextView sDonne, TextView sNettoye);

// True when the text holds only letters, digits and "!#$@_".
bool bCaracteresIdentificateur(TextView sTexte);
