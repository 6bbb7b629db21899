// The strings of a CTQBuffer.

#include "lib/buffer/buffer.h"

namespace
{

constexpr std::uint32_t dwMarqueDebut = 0xF188CEFF;
constexpr std::uint32_t dwMarqueFin = 0xE198EDFE;
constexpr std::size_t nDebutTexte = 8;        // after the start mark and the length
constexpr std::size_t nTailleEnveloppe = 13;  // those, the text's zero and the end mark

// A string as it lies in the data.
struct stChaineStockee
{
    std::string_view sOctets;
    std::size_t nTaille;
};

std::uint32_t dwLitA(ByteView tabOctets, std::size_t nPosition)
{
    return CTQBuffer(tabOctets.subspan(nPosition, sizeof(std::uint32_t))).dwLitDWord();
}

std::optional<stChaineStockee> stChercheTexteTermine(ByteView tabOctets)
{
    const std::size_t nLongueur = os::asChars(tabOctets).find('\0');
    if (nLongueur == std::string_view::npos)
        return std::nullopt;
    return stChaineStockee{os::asChars(tabOctets.first(nLongueur)), nLongueur + 1};
}

// Where the empty text is a single zero byte, an empty record is not one of ours.
std::optional<stChaineStockee> stChercheMarque(ByteView tabOctets, bool bVideEnOctet)
{
    if (bVideEnOctet && !tabOctets.empty() && tabOctets[0] == 0)
        return stChaineStockee{{}, 1};

    const std::size_t nTailleMin = nTailleEnveloppe + (bVideEnOctet ? 1 : 0);
    if (tabOctets.size() < nTailleMin || dwLitA(tabOctets, 0) != dwMarqueDebut)
        return std::nullopt;
    const std::size_t nTaille = dwLitA(tabOctets, sizeof dwMarqueDebut);
    if (nTaille < nTailleMin || nTaille > tabOctets.size() ||
        dwLitA(tabOctets, nTaille - sizeof dwMarqueFin) != dwMarqueFin)
        return std::nullopt;

    const std::optional<stChaineStockee> stTexte = stChercheTexteTermine(tabOctets.first(nTaille).subspan(nDebutTexte));
    if (!stTexte || stTexte->sOctets.size() != nTaille - nTailleEnveloppe)
        return std::nullopt;
    return stChaineStockee{stTexte->sOctets, nTaille};
}

}  // namespace

// The stored text ends at its first NUL: a text that holds one would come back cut, so it is not written at all and
// the buffer fails, for its writer to refuse the whole save.
bool CTQBuffer::bRefuseNul(TextView sTexte)
{
    if (sTexte.find(u'\0') == TextView::npos)
        return false;
    SignaleEchec();
    return true;
}

void CTQBuffer::EcritChaine(TextView sTexte, bool bVideEnOctet)
{
    if (bRefuseNul(sTexte))
        return;
    const std::string sOctets = os::toUtf8(sTexte);
    if (sOctets.empty() && bVideEnOctet)
    {
        EcritByte(0);
        return;
    }
    EcritDWord(dwMarqueDebut);
    EcritDWord(static_cast<std::uint32_t>(sOctets.size() + nTailleEnveloppe));
    Ecrit(sOctets.c_str(), sOctets.size() + 1);
    EcritDWord(dwMarqueFin);
}

void CTQBuffer::EcritChaineCodePage(TextView sTexte, unsigned nCodePage)
{
    if (bRefuseNul(sTexte))
        return;
    const std::string sOctets = os::toCodePage(sTexte, nCodePage);
    Ecrit(sOctets.c_str(), sOctets.size() + 1);
}

bool CTQBuffer::bLitChaine(Text& sTexte, eModeChaine eMode, unsigned nCodePage)
{
    if (!bDecode())
        return false;

    const bool bMarquePermise = eMode != eModeChaine::CodePage && eMode != eModeChaine::UTF8;
    const bool bMarqueExigee = eMode == eModeChaine::Marque || eMode == eModeChaine::MarqueSansOctetVide;

    std::optional<stChaineStockee> stChaine;
    if (bMarquePermise)
        stChaine = stChercheMarque(tabGetSuite(), eMode != eModeChaine::MarqueSansOctetVide);
    if (stChaine || eMode == eModeChaine::UTF8)
        nCodePage = os::codePageUtf8;
    // Bytes that open with the start mark but make no record are a plain text like any other.
    if (!stChaine && !bMarqueExigee)
        stChaine = stChercheTexteTermine(tabGetSuite());
    if (!stChaine)
        return bEchoue();

    sTexte = os::fromCodePage(stChaine->sOctets, nCodePage);
    m_nPosition += stChaine->nTaille;
    return true;
}

CTString CTQBuffer::sLitChaine()
{
    CTString sTexte;
    *this >> sTexte;
    return sTexte;
}

CTQBuffer& CTQBuffer::operator<<(TextView sTexte)
{
    EcritChaine(sTexte);
    return *this;
}

CTQBuffer& CTQBuffer::operator>>(Text& sTexte)
{
    bLitChaine(sTexte, m_eModeChaine);
    return *this;
}
