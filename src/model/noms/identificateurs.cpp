#include "model/noms/identificateurs.h"

#include "lib/regexp.h"

namespace
{
constexpr int nLongueurMaxNom = 255;

// Matched against UTF-8, so that every byte of a character beyond ASCII falls in the last range.
class CMotifNom
{
public:
    explicit CMotifNom(std::string_view sMotif) { m_clMotif.bCompile(sMotif); }
    bool bAccepte(TextView sNom) const { return m_clMotif.bCorrespondTout(std::string_view(os::toUtf8(sNom))); }

private:
    CRegExp m_clMotif;
};
}  // namespace

bool bNomIdentificateurValide(TextView sNom)
{
    return !sNom.empty() && bCaracteresIdentificateur(sNom);
}

bool bNomValide(TextView sNom)
{
    static const CMotifNom s_clMotif("[A-Za-z0-9_%#\x80-\xFF]+");
    return bNomIdentificateurValide(sNom) && s_clMotif.bAccepte(sNom);
}

bool bIdentificateurValide(TextView sNom)
{
    static const CMotifNom s_clMotif("[A-Za-z_%\x80-\xFF][A-Za-z0-9_%#\x80-\xFF]*");
    return s_clMotif.bAccepte(sNom);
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
    sSansBlancs.SupprimeEspacesFin();
    return NormaliseNomIdentificateur(sSansBlancs);
}

stNomRubrique SepareNomRubrique(TextView sNomComplet)
{
    const std::size_t nPoint = sNomComplet.find(u'.');
    if (nPoint == TextView::npos)
        return {{}, sNomComplet};
    return {sNomComplet.substr(0, nPoint), sNomComplet.substr(nPoint + 1)};
}

CTString sGetAvantCrochet(TextView sNom)
{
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
    return u'_' + sSansPointsNiBlancs(sFichier).Left(2);
}
