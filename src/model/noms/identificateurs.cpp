/*
 * Checks, cleans and takes apart the names of files, items and parameters. Normalising keeps a
 * valid name as it is and sends any other, the empty one included, to the cleaning. The splitting
 * functions only cut the text at a point or a bracket and do not check the parts.
 */
#include "model/noms/identificateurs.h"

#include <algorithm>

namespace
{
constexpr int nLongueurMaxNom = 255;

bool bLettreASCII(char16_t cUnite)
{
    return (cUnite >= u'A' && cUnite <= u'Z') || (cUnite >= u'a' && cUnite <= u'z');
}

// Any character beyond ASCII is accepted, as it would be byte by byte in its UTF-8 form.
bool bPeutCommencerNom(char16_t cUnite)
{
    return cUnite >= 0x80 || bLettreASCII(cUnite) || cUnite == u'_' || cUnite == u'%';
}

bool bPeutSuivreDansNom(char16_t cUnite)
{
    return bPeutCommencerNom(cUnite) || (cUnite >= u'0' && cUnite <= u'9') || cUnite == u'#';
}
}  // namespace

bool bNomIdentificateurValide(TextView sNom)
{
    return !sNom.empty() && bCaracteresIdentificateur(sNom);
}

bool bNomValide(TextView sNom)
{
    return bNomIdentificateurValide(sNom) && std::ranges::all_of(sNom, bPeutSuivreDansNom);
}

CTString NettoieNomIdentificateur(TextView sNom)
{
    return sNettoieNom(sNom, eNettoyage::Identificateur, nLongueurMaxNom);
}

CTString NormaliseNomIdentificateur(TextView sNom)
{
    return bNomIdentificateurValide(sNom) ? CTString(sNom) : NettoieNomIdentificateur(sNom);
}

CTString sNormaliseNomParametre(TextView sNom)
{
    CTString sSansBlancs(sNom);
    // Done before the check, as a trailing blank would otherwise make the name invalid and have it
    // cleaned.
    sSansBlancs.SupprimeEspacesFin();
    return NormaliseNomIdentificateur(sSansBlancs);
}

stNomRubrique SepareNomRubrique(TextView sNomComplet)
{
    const std::size_t nPoint = sNomComplet.find(u'.');
    if (nPoint == TextView::npos)
        return {{}, sNomComplet};
    // Later points stay in the item: "A.B.C" gives "A" and "B.C".
    return {sNomComplet.substr(0, nPoint), sNomComplet.substr(nPoint + 1)};
}

CTString sGetAvantCrochet(TextView sNom)
{
    // Without a bracket, find() gives npos and substr() keeps the whole name.
    return sNom.substr(0, sNom.find(u'['));
}

int nGetIndiceEntreCrochets(TextView sNom)
{
    const std::size_t nCrochet = sNom.find(u'[');
    return nCrochet == TextView::npos ? 0 : os::leadingInteger(sNom.substr(nCrochet + 1));
}

CTString sSansPointsNiBlancs(TextView sNom)
{
    CTString sLettres(sNom);
    std::erase_if(sLettres, [](char16_t cLettre) { return cLettre == u'.' || cLettre == u' '; });
    return sLettres;
}

CTString sSuffixeFichier(TextView sFichier)
{
    // Points and blanks go before the cut, so "T. Client" gives "_TC" and not "_T.".
    return u'_' + sSansPointsNiBlancs(sFichier).Left(2);
}
