#include "host/sql/syntax/lexer.h"

#include <gtest/gtest.h>

namespace
{

using host::sql::TokenKind;

// Each token as "kind:text", without the End token.
std::string tokens(TextView text)
{
    constexpr const char* kinds[] = {"word", "quoted", "double", "string", "blob",
                                     "int",  "real",   "param",  "sym",    "invalid"};
    std::string shown;
    for (const host::sql::Token& token : host::sql::tokenize(text))
        if (token.kind != TokenKind::End)
            shown += (shown.empty() ? "" : " ") + std::string(kinds[static_cast<int>(token.kind)]) + ":" +
                     os::toUtf8(token.text);
    return shown;
}

TEST(Lexer, CutsTheLongestSymbolAndSkipsOnlyRealComments)
{
    const std::pair<TextView, const char*> cases[] = {
        {u"a->>b->c||d<<e>>f<=g>=h<>i!=j==k",
         "word:a sym:->> word:b sym:-> word:c sym:|| word:d sym:<< word:e sym:>> word:f sym:<= word:g sym:>= "
         "word:h sym:<> word:i sym:!= word:j sym:== word:k"},
        {u"(),.;+-*/%= < >&|~", "sym:( sym:) sym:, sym:. sym:; sym:+ sym:- sym:* sym:/ sym:% sym:= sym:< sym:> "
                                "sym:& sym:| sym:~"},
        {u"!a ? $b", "invalid:! word:a invalid:? invalid:$ word:b"},
        {u"1-*2 3/-4", "int:1 sym:- sym:* int:2 int:3 sym:/ sym:- int:4"},
        {u"a -- one\nb // two\nc /* three */ d --", "word:a word:b word:c word:d"},
        {u"a /* never closed", "word:a"},
        {u"a$1 _b é2 x'0A' X'0' 1.5e-3 .5 0x1F 12ab 1e", "word:a$1 word:_b word:é2 blob:x'0A' invalid:X'0' "
                                                         "real:1.5e-3 real:.5 int:0x1F invalid:12ab invalid:1e"},
        {u"{p} :q [r]]s] `t` \"u\" 'v''w' 'x", "param:{p} param::q quoted:[r]]s] quoted:`t` double:\"u\" "
                                               "string:'v''w' invalid:'x"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(tokens(text), expected) << os::toUtf8(text);
}

}  // namespace
