#pragma once

#include "platform/os/text.h"

#include <memory>

struct re_pattern_buffer;

// A GNU regular expression over bytes, with classes, intervals and unescaped "( ) { } |". UTF-16 patterns and texts
// are converted to code page 1252 first. The process locale plays no part.
class CRegExp
{
public:
    static constexpr int nSansCorrespondance = -1;
    static constexpr int nNonCompilee = -2;

    CRegExp();
    ~CRegExp();

    bool bCompile(std::string_view sMotif);
    // A character outside the code page would become a '?', an operator: such a pattern is refused.
    bool bCompile(TextView sMotif);

    // The length of the match that starts exactly at nDebut, or one of the two constants.
    int nCorrespond(std::string_view sTexte, int nDebut = 0) const;

    bool bCorrespondTout(std::string_view sTexte) const { return nCorrespond(sTexte) >= std::ssize(sTexte); }
    bool bCorrespondTout(TextView sTexte) const { return bCorrespondTout(os::toCodePage(sTexte, os::codePage1252)); }

private:
    void LiberePattern();

    std::unique_ptr<re_pattern_buffer> m_pstMotif;
};
