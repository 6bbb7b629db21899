#include "lib/regexp.h"

#include "platform/os/classic_locale.h"

#include <regex.h>

#include <climits>
#include <mutex>
#include <vector>

namespace
{

constexpr reg_syntax_t nSyntaxe = RE_CHAR_CLASSES | RE_DOT_NEWLINE | RE_INTERVALS | RE_NO_BK_BRACES | RE_NO_BK_PARENS |
                                  RE_NO_BK_VBAR | RE_UNMATCHED_RIGHT_PAREN_ORD;
static_assert(nSyntaxe == 0x2B244);

// The C library keeps the syntax in a global.
std::mutex gclVerrouSyntaxe;

// The library parses groups by recursion and copies a repeated part once per repetition, then matches over every copy:
// a deep or much repeated pattern would exhaust the stack or run for hours. Such patterns are refused.
constexpr std::size_t nProfondeurMax = 100;
constexpr double dTailleDeplieeMax = 2000;

// Weighs a pattern as the library will unfold it: each element counts 1, a group the sum of its content, a repetition
// the weight of what it repeats times its largest count.
class CPeseeMotif
{
public:
    explicit CPeseeMotif(std::string_view sMotif) : m_sMotif(sMotif), m_tabGroupes(1) {}

    // False for a pattern that is too large or too deep, or that refers back to a group: matching those takes time
    // that grows as a power of the text's length.
    bool bAcceptable()
    {
        while (m_nIndice < m_sMotif.size())
        {
            if (!bPeseElement())
                return false;
            if (m_tabGroupes.front().dTotal + dGroupe() > dTailleDeplieeMax)
                return false;
        }
        return true;
    }

private:
    struct stGroupe
    {
        double dTotal = 0;
        double dDernier = 0;  // what a repetition that follows applies to
    };

    double dGroupe() const
    {
        double dTotal = 0;
        for (std::size_t i = 1; i < m_tabGroupes.size(); ++i)
            dTotal += m_tabGroupes[i].dTotal;
        return dTotal;
    }

    void Ajoute(double dPoids)
    {
        m_tabGroupes.back().dTotal += dPoids;
        m_tabGroupes.back().dDernier = dPoids;
    }

    void Repete(double dFois)
    {
        stGroupe& stCourant = m_tabGroupes.back();
        stCourant.dTotal += stCourant.dDernier * (dFois - 1);
        stCourant.dDernier *= dFois;
    }

    bool bPeseElement()
    {
        const char cCaractere = m_sMotif[m_nIndice++];
        switch (cCaractere)
        {
        case '\\':
            return bPeseEchappement();
        case '[':
            SauteCrochets();
            Ajoute(1);
            return true;
        case '(':
            m_tabGroupes.emplace_back();
            return m_tabGroupes.size() <= nProfondeurMax + 1;  // the pattern itself comes first
        case ')':
            FermeGroupe();
            return true;
        case '|':
            m_tabGroupes.back().dDernier = 0;
            return true;
        case '+':
            Repete(2);
            return true;
        case '*':
        case '?':
            Ajoute(1);
            return true;
        case '{':
            PeseIntervalle();
            return true;
        default:
            Ajoute(1);
            return true;
        }
    }

    bool bPeseEchappement()
    {
        if (m_nIndice == m_sMotif.size())
            return true;
        const char cSuivant = m_sMotif[m_nIndice++];
        Ajoute(1);
        return cSuivant < '1' || cSuivant > '9';
    }

    // A "]" right after the opening, or after its "^", belongs to the set; so do "[:alpha:]" and its kin.
    void SauteCrochets()
    {
        const std::size_t nDebut =
            m_nIndice < m_sMotif.size() && m_sMotif[m_nIndice] == '^' ? m_nIndice + 1 : m_nIndice;
        for (std::size_t i = nDebut; i < m_sMotif.size(); ++i)
        {
            if (m_sMotif[i] == ']' && i > nDebut)
            {
                m_nIndice = i + 1;
                return;
            }
            const std::size_t nClasse = m_sMotif[i] == '[' && i + 1 < m_sMotif.size()
                                            ? std::string_view(":=.").find(m_sMotif[i + 1])
                                            : std::string_view::npos;
            if (nClasse != std::string_view::npos)
            {
                const std::size_t nFin = m_sMotif.find(std::string{m_sMotif[i + 1], ']'}, i + 2);
                i = nFin == std::string_view::npos ? m_sMotif.size() : nFin + 1;
            }
        }
        m_nIndice = m_sMotif.size();
    }

    void FermeGroupe()
    {
        if (m_tabGroupes.size() == 1)
        {
            Ajoute(1);  // an unmatched ")" stands for itself
            return;
        }
        const double dPoids = m_tabGroupes.back().dTotal;
        m_tabGroupes.pop_back();
        Ajoute(std::max(dPoids, 1.0));
    }

    // "{m}", "{m,}" or "{m,n}"; anything else is left to the library to judge.
    void PeseIntervalle()
    {
        const std::size_t nFin = m_sMotif.find('}', m_nIndice);
        if (nFin == std::string_view::npos)
            return;
        const std::string_view sBornes = m_sMotif.substr(m_nIndice, nFin - m_nIndice);
        if (sBornes.empty() || sBornes.find_first_not_of("0123456789,") != std::string_view::npos)
            return;
        const std::size_t nVirgule = sBornes.find(',');
        const std::string_view sMax = nVirgule == std::string_view::npos ? sBornes : sBornes.substr(nVirgule + 1);
        const double dMin = dNombre(sBornes.substr(0, nVirgule));
        const double dFois = sMax.empty() ? dMin + 1 : dNombre(sMax);
        m_nIndice = nFin + 1;
        Repete(std::max(dFois, 1.0));
    }

    // A count of more digits is already far beyond what is accepted.
    static double dNombre(std::string_view sChiffres)
    {
        constexpr std::size_t nChiffresLus = 9;
        double dValeur = 0;
        for (const char cChiffre : sChiffres.substr(0, nChiffresLus))
            dValeur = dValeur * 10 + (cChiffre - '0');
        return dValeur;
    }

    std::string_view m_sMotif;
    std::size_t m_nIndice = 0;
    std::vector<stGroupe> m_tabGroupes;  // the whole pattern, then each group that is open
};

}  // namespace

CRegExp::CRegExp() = default;

CRegExp::~CRegExp()
{
    LiberePattern();
}

bool CRegExp::bCompile(std::string_view sMotif)
{
    LiberePattern();
    if (!CPeseeMotif(sMotif).bAcceptable())
        return false;
    m_pstMotif = std::make_unique<re_pattern_buffer>();

    const os::ClassicLocale clLocale;
    const std::lock_guard clVerrou(gclVerrouSyntaxe);
    const reg_syntax_t nAncienne = re_set_syntax(nSyntaxe);
    const bool bCompile = re_compile_pattern(std::string(sMotif).c_str(), sMotif.size(), m_pstMotif.get()) == nullptr;
    re_set_syntax(nAncienne);

    if (!bCompile)
        LiberePattern();
    return bCompile;
}

bool CRegExp::bCompile(TextView sMotif)
{
    const std::string sOctets = os::toCodePage(sMotif, os::codePage1252);
    if (os::fromCodePage(sOctets, os::codePage1252) == sMotif)
        return bCompile(std::string_view(sOctets));
    LiberePattern();
    return false;
}

int CRegExp::nCorrespond(std::string_view sTexte, int nDebut) const
{
    if (!m_pstMotif)
        return nNonCompilee;
    if (sTexte.size() > INT_MAX)
        return nSansCorrespondance;
    const os::ClassicLocale clLocale;
    const int nLongueur =
        re_match(m_pstMotif.get(), std::string(sTexte).c_str(), static_cast<int>(sTexte.size()), nDebut, nullptr);
    return std::max(nLongueur, nSansCorrespondance);
}

void CRegExp::LiberePattern()
{
    if (m_pstMotif)
        regfree(m_pstMotif.get());
    m_pstMotif.reset();
}
