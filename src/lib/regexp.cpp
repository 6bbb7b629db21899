#include "lib/regexp.h"

#include "platform/os/classic_locale.h"

#include <regex.h>

#include <mutex>

namespace
{

constexpr reg_syntax_t nSyntaxe = RE_CHAR_CLASSES | RE_DOT_NEWLINE | RE_INTERVALS | RE_NO_BK_BRACES | RE_NO_BK_PARENS |
                                  RE_NO_BK_VBAR | RE_UNMATCHED_RIGHT_PAREN_ORD;
static_assert(nSyntaxe == 0x2B244);

// The C library keeps the syntax in a global.
std::mutex gclVerrouSyntaxe;

}  // namespace

CRegExp::CRegExp() = default;

CRegExp::~CRegExp()
{
    LiberePattern();
}

bool CRegExp::bCompile(std::string_view sMotif)
{
    LiberePattern();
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

int CRegExp::nCorrespond(std::string_view sTexte, int nDebut) const
{
    if (!m_pstMotif)
        return nNonCompilee;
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
