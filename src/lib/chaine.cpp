#include "lib/chaine.h"

namespace
{

int nIndiceDe(std::size_t nPosition)
{
    return nPosition == Text::npos ? -1 : static_cast<int>(nPosition);
}

std::size_t nBorne(int nValeur, std::size_t nMaximum)
{
    return std::min<std::size_t>(std::max(nValeur, 0), nMaximum);
}

}  // namespace

CTString::CTString(std::string_view sOctets, unsigned nCodePage) : Text(os::fromCodePage(sOctets, nCodePage)) {}

int CTString::nChercheCar(char16_t cCherche, int nDebut) const
{
    return nIndiceDe(find(cCherche, nBorne(nDebut, size())));
}

int CTString::nChercheCarInverse(char16_t cCherche) const
{
    return nIndiceDe(rfind(cCherche));
}

int CTString::nCherche(TextView sCherche, int nDebut) const
{
    return empty() ? -1 : nIndiceDe(find(sCherche, std::max(nDebut, 0)));
}

int CTString::nChercheSansCasse(TextView sCherche, int nDebut) const
{
    return CTString(os::toUpper(*this)).nCherche(os::toUpper(sCherche), nDebut);
}

bool CTString::bEgalSansCasse(TextView sAutre) const
{
    return bMemeNom(*this, sAutre);
}

bool CTString::bGetMot(int nIndice, TextView sSeparateur, CTString& sMot) const
{
    if (empty() || nIndice < 0)
        return false;

    const auto nFinDuMot = [&](std::size_t nDebut) { return sSeparateur.empty() ? npos : find(sSeparateur, nDebut); };
    std::size_t nDebut = 0;
    for (int i = 0; i < nIndice; ++i)
    {
        const std::size_t nFin = nFinDuMot(nDebut);
        if (nFin == npos)
            return false;
        nDebut = nFin + sSeparateur.size();
    }
    sMot = substr(nDebut, nFinDuMot(nDebut) - nDebut);
    return true;
}

CTString CTString::Mid(int nDebut, int nNombre) const
{
    return substr(nBorne(nDebut, size()), nBorne(nNombre, size()));
}

CTString CTString::Left(int nNombre) const
{
    return Mid(0, nNombre);
}

CTString CTString::Depuis(int nDebut) const
{
    return substr(nBorne(nDebut, size()));
}

CTString CTString::Avant(TextView sCaracteres) const
{
    return substr(0, find_first_of(sCaracteres));
}

void CTString::Remplace(TextView sAncien, TextView sNouveau, int nDebut)
{
    RemplaceEx(sAncien, sNouveau, false, nDebut);
}

void CTString::RemplaceEx(TextView sAncien, TextView sNouveau, bool bSansCasse, int nDebut)
{
    if (sAncien.empty())
        return;

    // Folding keeps positions, so a hit in the folded text is a hit in this one.
    const Text sMajuscules = bSansCasse ? os::toUpper(*this) : Text();
    const Text sMotif = bSansCasse ? os::toUpper(sAncien) : Text(sAncien);
    const Text& sFouille = bSansCasse ? sMajuscules : *this;

    Text sResultat;
    std::size_t nCopie = 0;
    for (std::size_t nTrouve = sFouille.find(sMotif, std::max(nDebut, 0)); nTrouve != npos;
         nTrouve = sFouille.find(sMotif, nCopie))
    {
        if (nCopie == 0)
            sResultat.reserve(size());
        sResultat.append(*this, nCopie, nTrouve - nCopie).append(sNouveau);
        nCopie = nTrouve + sMotif.size();
    }
    if (nCopie > 0)
        swap(sResultat.append(*this, nCopie));
}

void CTString::Tronque(int nLongueur)
{
    if (nLongueur >= 0 && nLongueur <= std::ssize(*this))
        resize(nLongueur);
}

void CTString::SupprimeDebut(int nNombre)
{
    erase(0, nBorne(nNombre, size()));
}

void CTString::SupprimeEspacesFin()
{
    SupprimeCarFin(u' ');
}

void CTString::SupprimeEspaces()
{
    assign(os::trimmed(*this));
}

void CTString::SupprimeCarDebut(char16_t cSupprime)
{
    erase(0, find_first_not_of(cSupprime));
}

void CTString::SupprimeCarFin(char16_t cSupprime)
{
    resize(nIndiceDe(find_last_not_of(cSupprime)) + 1);
}

void CTString::SupprimeCarBords(char16_t cSupprime)
{
    SupprimeCarFin(cSupprime);
    SupprimeCarDebut(cSupprime);
}

int CTStringArray::nCherche(TextView sTexte, bool bCasse, int nDebut) const
{
    for (int i = std::max(nDebut, 0); i < std::ssize(*this); ++i)
    {
        if (bCasse ? (*this)[i] == sTexte : (*this)[i].bEgalSansCasse(sTexte))
            return i;
    }
    return -1;
}

void CTStringArray::TrieSansCasse()
{
    Trie([](TextView sA, TextView sB) { return os::toLower(sA) < os::toLower(sB); });
}

CTString CTStringArray::sJoint(TextView sSeparateur) const
{
    CTString sResultat;
    std::size_t nLongueur = empty() ? 0 : sSeparateur.size() * (size() - 1);
    for (const CTString& sElement : *this)
        nLongueur += sElement.size();
    sResultat.reserve(nLongueur);
    for (std::size_t i = 0; i < size(); ++i)
    {
        if (i > 0)
            sResultat += sSeparateur;
        sResultat += (*this)[i];
    }
    return sResultat;
}

CTStringArray tabDecoupe(TextView sSource, TextView sSeparateur)
{
    CTStringArray tabMots;
    if (sSource.empty())
        return tabMots;

    std::size_t nFin = 0;
    while (!sSeparateur.empty() && (nFin = sSource.find(sSeparateur)) != TextView::npos)
    {
        tabMots.push_back(sSource.substr(0, nFin));
        sSource.remove_prefix(nFin + sSeparateur.size());
    }
    tabMots.push_back(sSource);
    return tabMots;
}
