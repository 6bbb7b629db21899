/*
 * Checks conversions, comparison, number reading, formatting and the clock by fixed inputs and
 * their exact results. Much of the weight is on input that does not fit: broken encodings, numbers
 * out of range, patterns that do not match their arguments. These must give a defined result or an
 * empty one. The clock test swaps in a manual clock that the free time functions then read.
 */
#include "platform/os/text.h"

#include "platform/os/clock.h"
#include "platform/os/file.h"

#include <gtest/gtest.h>

namespace
{

using os::Ignore;

TEST(Encoding, Utf8ReplacesWhatItCannotCarry)
{
    EXPECT_EQ(os::toUtf8(u"é€😀"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(os::fromUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), u"é€😀");
    // Half of a surrogate pair has no UTF-8 form and becomes U+FFFD, as does a byte that cannot
    // occur in UTF-8.
    EXPECT_EQ(os::toUtf8(Text{u'a', 0xD800}), "a\xEF\xBF\xBD");
    EXPECT_EQ(os::fromUtf8("a\xFF"), u"a\uFFFD");
    EXPECT_FALSE(os::isValidUtf8("\xC3"));
    EXPECT_TRUE(os::isValidUtf8(""));
}

TEST(Encoding, CodePage1252CarriesEveryByte)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    const Text text = os::fromCodePage(bytes, os::codePage1252);

    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(text[0x80], u'€');
    // The page assigns these five bytes no character. They become the code points of the same
    // value, so that all 256 bytes survive the way there and back.
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text[undefined], undefined);
    EXPECT_EQ(os::toCodePage(text, os::codePage1252), bytes);
    EXPECT_EQ(os::toCodePage(u"aЖ", os::codePage1252), "a?");
    EXPECT_EQ(os::fromCodePage("\xC6", 1251), u"Ж");
}

TEST(Folding, ComparisonAndHashingAgree)
{
    // One row per rule: letters are folded one for one, so œ does not equal oe, nor ß ss, and a
    // control character still counts.
    const struct
    {
        TextView a, b;
        Ignore ignore;
        bool same;
    } cases[] = {
        {u"Société", u"SOCIETE", Ignore::CaseAndAccents, true},
        {u"Société", u"SOCIÉTÉ", Ignore::Case, true},
        {u"Société", u"SOCIETE", Ignore::Case, false},
        {u"Société", u"Societe", Ignore::Accents, true},
        {u"Société", u"société", Ignore::Nothing, false},
        {u"œuf", u"oeuf", Ignore::CaseAndAccents, false},
        {u"straße", u"STRASSE", Ignore::CaseAndAccents, false},
        {u"a\u0001b", u"ab", Ignore::CaseAndAccents, false},
        {u"가", u"각", Ignore::CaseAndAccents, false},
        {u"Rue", u"RUE", Ignore::Accents, false},
        // Each side of the letters: '`' and '{' are no letters, nor are '@' and '['.
        {u"az`x by", u"AZ@X BY", Ignore::Case, false},
        {u"az{x by", u"AZ[X BY", Ignore::Case, false},
        {u"az`{ by", u"AZ`{ BY", Ignore::Case, true},
        {u"Été 1", u"ETE 1", Ignore::CaseAndAccents, true},
        // Longer than the names that are folded on the stack.
        {u"Société des écoles de la région, des collèges et des lycées de l'académie",
         u"SOCIETE DES ECOLES DE LA REGION, DES COLLEGES ET DES LYCEES DE L'ACADEMIE", Ignore::CaseAndAccents, true},
    };
    for (const auto& [a, b, ignore, same] : cases)
    {
        SCOPED_TRACE(os::toUtf8(a) + " / " + os::toUtf8(b));
        EXPECT_EQ(os::equal(a, b, ignore), same);
        // Tested both ways: equal texts must share a hash, and the unequal ones in this table must
        // not.
        EXPECT_EQ(os::hash(a, ignore) == os::hash(b, ignore), same);
        EXPECT_EQ(os::compare(a, b, ignore) == 0, same);
        // Swapping the sides must flip the sign and keep the size of the result.
        EXPECT_EQ(os::compare(a, b, ignore), -os::compare(b, a, ignore));
    }
}

TEST(Folding, OrderIsThatOfADictionary)
{
    // By bare code values é would come after F, and a after A: the base letters have to be
    // compared first, even with nothing ignored.
    EXPECT_LT(os::compare(u"école", u"Fable", Ignore::Nothing), 0);
    EXPECT_LT(os::compare(u"abc", u"Abd", Ignore::Nothing), 0);
}

TEST(Numbers, AreReadStrictlyOrFromTheStart)
{
    EXPECT_EQ(os::parseInteger(u"+12"), 12);
    EXPECT_EQ(os::parseInteger(u"0C", 16), 12);
    EXPECT_EQ(os::parseDouble(u"-1.5e2"), -150);
    // The strict readers take the whole text or nothing. The optional itself is tested, so even a
    // zero read from one of these would fail.
    for (const TextView bad : {u"", u"+-1", u"1 ", u"1,5", u"nan", u"inf"})
        EXPECT_FALSE(os::parseDouble(bad) || os::parseInteger(bad)) << os::toUtf8(bad);
    EXPECT_EQ(os::leadingInteger(u" -42abc"), -42);
    // Too large for 32 bits: held at the maximum instead of wrapping around.
    EXPECT_EQ(os::leadingInteger(u"99999999999"), 2147483647);
    EXPECT_EQ(os::leadingDouble(u"2.5 kg"), 2.5);
    // Begins with "inf", which must not be read as infinity.
    EXPECT_EQ(os::leadingDouble(u"information"), 0);
}

TEST(Format, FollowsPrintf)
{
    EXPECT_EQ(os::format(u"%s|%5s|%-5s|%.2s", u"é", Text(u"ab"), TextView(u"cd"), "xyz"), u"é|   ab|cd   |xy");
    EXPECT_EQ(os::format(u"%d %03u %x %ld %I64d %c", -1, 7u, -1, 5, -5'000'000'000, u'é'),
              u"-1 007 ffffffff 5 -5000000000 é");
    // The star takes its width, 3, from the arguments before the value 7.
    EXPECT_EQ(os::format(u"%g %.2f %*d 100%%", 1e-5, 2.5, 3, 7), u"1e-05 2.50   7 100%");
    // The width comes from the argument's own type: a plain %u or %d must not cut 64 bits to 32.
    EXPECT_EQ(os::format(u"%u %d", UINT64_MAX, INT64_MIN), u"18446744073709551615 -9223372036854775808");
}

TEST(Format, SurvivesAPatternThatDoesNotMatchItsArguments)
{
    // Each argument is printed by its own type, whatever the letter asks. %n writes nowhere and
    // uses up no argument, and a specifier left without one stays in the text.
    EXPECT_EQ(os::format(u"%d %s %n %s %", u"text", 12), u"text 12 %n %s %");
    EXPECT_LE(os::format(u"%999999999999d", 1).size(), 4096u);
}

TEST(Format, NumberedInsertsAreNotExpandedTwice)
{
    // The first insert is itself "%2" and must appear as such: inserted text is not searched
    // again.
    EXPECT_EQ(os::formatMessage(u"%2!s! %1 %2 %3!02d!%%", u"%2", u"b", 5), u"b %2 b 05%");
    // With one argument, %2 stays as written, and the exclamation mark after %1 is plain text, not
    // the start of a format.
    EXPECT_EQ(os::formatMessage(u"%1! Et %2!s! à 50 % !", u"Stop"), u"Stop! Et %2!s! à 50 % !");
}

TEST(Clock, CanBeDrivenByATest)
{
    os::ManualClock clock(1'000'000);
    const std::uint64_t start = os::tickCount();
    clock.advance(2500);
    // The clock starts at 1,000,000 seconds and advances in milliseconds: 2500 makes 1,000,002.5
    // seconds, read as 1,000,002 whole seconds and 500 milliseconds.
    EXPECT_EQ(os::tickCount() - start, 2500u);
    EXPECT_EQ(os::nowSeconds(), 1'000'002);
    EXPECT_EQ(os::localTime(os::nowMilliseconds()).millisecond, 500);
}

}  // namespace
