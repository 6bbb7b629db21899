/*
 * Keeps settings in a text file of bracketed sections and key=value lines, held in memory as a
 * list of lines. The constructor loads the lines, the methods search or change them, and the
 * destructor writes the whole file back if something changed. The integer and string methods add
 * the object's suffix to the section name through GetSection, so that several suffixes can share
 * one file. Section titles and keys are compared without regard to case.
 */
#include "framework/document/environnement.h"

#include "platform/os/file.h"
#include "platform/os/path.h"

#include <algorithm>

namespace
{

constexpr char16_t MARQUE_ORDRE = u'\uFEFF';
constexpr TextView SECTION_FORMAT = u"FORMAT";
constexpr TextView CLE_UNICODE = u"UNICODE";

// A key may open with a bracket too, as the title of a query named "[A]" does; its value, quoted or a number, never
// ends with one.
bool bEstTitreDeSection(TextView sLigne)
{
    const TextView sTexte = os::trimmed(sLigne);
    return sTexte.starts_with(u'[') && sTexte.ends_with(u']');
}

// The lines of a section, from its title; an empty range at the end when there is no such section.
template <class Lignes>
auto tabSection(Lignes& tabLignes, TextView sSection)
{
    const Text sTitre = u"[" + Text(sSection) + u"]";
    const auto itDebut = std::ranges::find_if(tabLignes, [&](TextView sLigne)
                                              { return os::equal(os::trimmed(sLigne), sTitre, os::Ignore::Case); });
    // The search for the next title starts after the section's own title, which would otherwise
    // end the range at once. At the end of the list there is nothing to step over, and both
    // iterators stay there.
    const auto itSuite = itDebut == tabLignes.end() ? itDebut : itDebut + 1;
    return std::pair(itDebut, std::find_if(itSuite, tabLignes.end(), bEstTitreDeSection));
}

bool bEstLigneDe(TextView sLigne, TextView sCle)
{
    // The first equals sign ends the key: "A=B=1" is key "A" with value "B=1". A line without the
    // sign matches no key.
    const std::size_t nEgal = sLigne.find(u'=');
    return nEgal != TextView::npos && os::equal(os::trimmed(sLigne.substr(0, nEgal)), sCle, os::Ignore::Case);
}

TextView sSansGuillemets(TextView sValeur)
{
    // The size test keeps a lone quote from counting as both the opening and the closing one. Only
    // the outer pair is removed.
    const bool bEntreGuillemets = sValeur.size() >= 2 && sValeur.front() == u'"' && sValeur.back() == u'"';
    return bEntreGuillemets ? sValeur.substr(1, sValeur.size() - 2) : sValeur;
}

}  // namespace

CFileEnv::CFileEnv(TextView sNom, TextView sDossier, TextView sSuffixe)
    : m_sChemin(os::joinPath(sDossier, Text(sNom) + u".env")), m_sSuffixe(sSuffixe)
{
    // An unreadable file does not stop the object from working in memory; the flag only keeps the
    // destructor from writing.
    m_bIllisible = sNom.empty() || sDossier.empty() || !bCharge();
    if (os::leadingInteger(sLitValeur(SECTION_FORMAT, CLE_UNICODE).value_or(CTString())) == 0)
        EcritValeur(SECTION_FORMAT, CLE_UNICODE, u"1");
}

// The environment is a convenience: a failure to write it is not reported.
CFileEnv::~CFileEnv()
{
    if (!m_bModifie || m_bIllisible)
        return;

    Text sContenu(1, MARQUE_ORDRE);
    for (const CTString& sLigne : m_tabLignes)
        sContenu += sLigne + u"\r\n";
    os::writeOwnFile(m_sChemin, os::toUtf16Bytes(sContenu));
}

// An older file is 8-bit text. It is converted by being written back.
bool CFileEnv::bCharge()
{
    Bytes tabOctets;
    // readFile gives an error on failure. A file that does not exist is a valid empty start, but
    // one that exists and cannot be read returns false, so that its content is not overwritten
    // later.
    if (os::readFile(m_sChemin, tabOctets))
        return !os::exists(m_sChemin);

    const Text sUnicode = os::fromUtf16Bytes(tabOctets);
    const bool bUnicode = sUnicode.starts_with(MARQUE_ORDRE);
    m_bModifie = !bUnicode;
    const Text sContenu = bUnicode ? sUnicode.substr(1) : os::fromCodePage(os::asChars(tabOctets), os::codePage1252);

    // Splitting on the line feed alone accepts both kinds of line ending. Blank lines are dropped
    // and so do not come back when the file is written.
    for (CTString& sLigne : tabDecoupe(sContenu, u"\n"))
    {
        sLigne.SupprimeCarFin(u'\r');
        if (!sLigne.empty())
            m_tabLignes.push_back(std::move(sLigne));
    }
    return true;
}

CTString CFileEnv::GetSection(TextView sSection) const
{
    // Section "Vue" with suffix "12" is stored as "Vue_12".
    return Text(sSection) + u"_" + m_sSuffixe;
}

std::optional<CTString> CFileEnv::sLitValeur(TextView sSection, TextView sCle) const
{
    const auto [itDebut, itFin] = tabSection(m_tabLignes, sSection);
    const auto itLigne = std::find_if(itDebut, itFin, [&](TextView sLigne) { return bEstLigneDe(sLigne, sCle); });
    if (itLigne == itFin)
        return std::nullopt;
    // Spaces are trimmed before the quotes come off, so spaces inside the quotes survive. A key
    // with nothing after its sign gives an empty text, not a missing value.
    return sSansGuillemets(os::trimmed(TextView(*itLigne).substr(itLigne->find(u'=') + 1)));
}

void CFileEnv::EcritValeur(TextView sSection, TextView sCle, TextView sValeur)
{
    const CTString sLigne = Text(sCle) + u"=" + Text(sValeur);
    m_bModifie = true;

    const auto [itDebut, itFin] = tabSection(m_tabLignes, sSection);
    const auto itLigne = std::find_if(itDebut, itFin, [&](TextView sLue) { return bEstLigneDe(sLue, sCle); });
    // A section that exists holds at least its title, so an empty range means that it is missing:
    // title and line then go to the end. A new key goes just before the next title, and a known
    // key has its line replaced in place.
    if (itDebut == itFin)
        m_tabLignes.insert(m_tabLignes.end(), {u"[" + Text(sSection) + u"]", sLigne});
    else if (itLigne == itFin)
        m_tabLignes.insert(itFin, sLigne);
    else
        *itLigne = sLigne;
}

int CFileEnv::LitEntier(TextView sSection, TextView sCle, int nDefaut) const
{
    const std::optional<CTString> sValeur = sLitValeur(GetSection(sSection), sCle);
    // The default serves only when the key is missing, not when its value is no number.
    return sValeur ? os::leadingInteger(*sValeur) : nDefaut;
}

CTString CFileEnv::LitChaine(TextView sSection, TextView sCle, TextView sDefaut) const
{
    return sLitValeur(GetSection(sSection), sCle).value_or(CTString(sDefaut));
}

void CFileEnv::EcritEntier(TextView sSection, TextView sCle, int nValeur)
{
    EcritValeur(GetSection(sSection), sCle, os::toText(nValeur));
}

void CFileEnv::EcritChaine(TextView sSection, TextView sCle, TextView sValeur)
{
    EcritValeur(GetSection(sSection), sCle, u"\"" + Text(sValeur) + u"\"");
}

void CFileEnv::SupprimeSection(TextView sSection)
{
    // The range begins at the title, so the title goes with its keys. For an unknown section it is
    // empty: nothing is erased and the file is not marked as changed.
    const auto [itDebut, itFin] = tabSection(m_tabLignes, GetSection(sSection));
    m_bModifie |= itDebut != itFin;
    m_tabLignes.erase(itDebut, itFin);
}
