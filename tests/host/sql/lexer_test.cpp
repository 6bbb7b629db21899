/*
 * Checks how a text is cut into tokens and which words are taken for keywords. The first test
 * shows the token list as one line, such as "word:a sym:->> word:b", so that the kind and the
 * exact text are compared together. The second walks the table of keyword spellings itself, so a
 * keyword added to the table is tested without a change here.
 */
#include "host/sql/syntax/lexer.h"

#include "platform/os/text.h"

#include <gtest/gtest.h>

namespace
{

using host::sql::Keyword;
using host::sql::keywordSpellings;
using host::sql::TokenKind;

// Each token as "kind:text", without the End token.
std::string tokens(TextView text)
{
    // Indexed by the number of the TokenKind, so the order must follow that of the enumeration.
    // End has no name here and must be skipped before the lookup.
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
    // The token text keeps its delimiters and doubled quotes, as in string:'v''w'. A minus is a
    // symbol even before a digit, and a number that runs into letters, such as 12ab, is one
    // invalid token rather than a number and a word.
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

// Every keyword is known in any case, in the middle of a text or at its very end; a word or name that only looks like
// one is not a keyword.
TEST(Lexer, KnowsEveryKeywordAndNoLookalike)
{
    // Takes the first token whose text is exactly the word, delimiters included. If the lexer cuts
    // the word up, nothing matches and the failure is recorded here; without it, a lookalike would
    // pass on the Keyword{} returned below.
    const auto keywordOf = [](TextView text, TextView word)
    {
        for (const host::sql::Token& token : host::sql::tokenize(text))
            if (token.text == word)
                return token.keyword;
        ADD_FAILURE() << os::toUtf8(word) << " not found in " << os::toUtf8(text);
        return Keyword{};
    };
    // Starts at 1 because 0 is the value of Keyword{}, the answer for a word that is no keyword.
    for (std::size_t id = 1; id < keywordSpellings.size(); ++id)
    {
        const Text spelling(keywordSpellings[id]);
        const Keyword expected{static_cast<std::uint8_t>(id)};
        const Text small = os::toLower(spelling);
        Text mixed = spelling;
        // Lowers every second letter, starting with the first: SELECT becomes sElEcT.
        for (std::size_t i = 0; i < mixed.size(); i += 2)
            mixed[i] = small[i];
        for (const Text& word : {spelling, small, mixed})
        {
            EXPECT_EQ(keywordOf(word, word), expected) << os::toUtf8(word);
            EXPECT_EQ(keywordOf(u"x " + word + u" yyyyyyyyyy", word), expected) << os::toUtf8(word);
        }
        // Lookalikes are made from spellings that begin with a letter. SELECT would give SELEC9,
        // ÉELECT, SELECT_ and _select.
        if (spelling.front() >= u'A' && spelling.front() <= u'Z')
        {
            const Text lastChanged = spelling.substr(0, spelling.size() - 1) + u"9";
            const Text firstChanged = u"\u00c9" + spelling.substr(1);
            for (const Text& lookalike : {lastChanged, firstChanged, spelling + u"_", u"_" + small})
            {
                EXPECT_EQ(keywordOf(lookalike, lookalike), Keyword{}) << os::toUtf8(lookalike);
                EXPECT_EQ(keywordOf(lookalike + u" yyyyyyyyyy", lookalike), Keyword{}) << os::toUtf8(lookalike);
            }
            // The quoted token keeps its delimiters, so the search is for the whole of it, not for
            // the spelling inside.
            for (const Text& quoted : {u"[" + spelling + u"]", u"\"" + spelling + u"\"", u"'" + spelling + u"'"})
                EXPECT_EQ(keywordOf(quoted, quoted), Keyword{}) << os::toUtf8(quoted);
        }
    }
}

}  // namespace
