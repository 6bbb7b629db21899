/*
 * Tables of typed text and RTF go through input masks and setRichText, and the results are
 * compared exactly. The masks are shared constants; toStored and toShown convert in opposite
 * directions, and both hand back unchanged a text that does not fit. RTF is loaded into a
 * QTextDocument, then read back as plain text or, for its formatting, through a cursor.
 */
#include "host/engine/text/input_mask.h"
#include "host/engine/text/rich_text.h"
#include "platform/gui/application.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace
{

using host::engine::InputMask;

const InputMask date{eTypeSaisie::Date, "JJ/MM/AAAA", "AAAAMMJJ"};
const InputMask shortDate{eTypeSaisie::Date, "JJ/MM/AA", ""};
const InputMask dateTime{eTypeSaisie::Date, "JJ/MM/AAAA HH:mm:SS", "AAAAMMJJHHmmSS"};
const InputMask clockTime{eTypeSaisie::Heure, "HH:MM", "HHMM"};

TEST(InputMask, ReadsWhatFitsAndNeverGuesses)
{
    // 31/02/2024 is no real day and 31/01/24 lacks two digits of the year, so both come back as
    // typed. Missing parts of a time become zeros: 9:05 is stored as 090500.
    const std::tuple<const InputMask&, const char*, const char*> cases[] = {
        {date, "31/01/2024", "20240131"},
        {date, " 1.2.2024", "20240201"},
        {date, "2024-01-31", "20240131"},
        {date, "31012024", "20240131"},
        {date, "20240131", "20240131"},
        {date, "31/02/2024", "31/02/2024"},
        {date, "31/01/24", "31/01/24"},
        {date, "2024", "2024"},
        {date, "", ""},
        {shortDate, "29/02/24", "240229"},
        {dateTime, "31/01/2024", "20240131000000"},
        {dateTime, "31/01/2024 9:05", "20240131090500"},
        {clockTime, "9h30", "0930"},
        {clockTime, "25:00", "25:00"},
    };
    for (const auto& [mask, typed, stored] : cases)
        EXPECT_EQ(mask.toStored(typed).toStdString(), stored) << typed;
}

TEST(InputMask, ShowsAStoredValueAndLeavesAnyOtherText)
{
    EXPECT_EQ(date.toShown("20240131"), "31/01/2024");
    EXPECT_EQ(dateTime.toShown("20240131090500"), "31/01/2024 09:05:00");
    EXPECT_EQ(clockTime.toShown("0930"), "09:30");
    EXPECT_EQ(date.toShown("202401"), "202401");
    EXPECT_EQ(date.toShown("SYSDATE"), "SYSDATE");
}

TEST(RichText, KeepsTheTextItsEmphasisAndItsColours)
{
    gui::ensureApplication();
    QTextDocument document;
    host::engine::setRichText(
        document,
        R"({\rtf1\ansi{\fonttbl {\f0\froman Arial;}}{\colortbl ; \red0\green0\blue0;\red0\green150\blue0;})"
        R"(\uc1\cf1 a{\b\cf2 b}c\PAR \{C:\\temp\}{\uc0\u233}\u8364?\'e8)"
        "\r\n}}}",
        [](const QColor& color) { return color; });

    EXPECT_EQ(document.toPlainText().toStdString(), "abc\n{C:\\temp}é€è");
    QTextCursor cursor(&document);
    // charFormat describes the character before the cursor, so position 2 reads the b and position
    // 3 the c after the group.
    cursor.setPosition(2);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 150, 0));
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Normal);
}

TEST(RichText, ShowsASentenceMadeOfPiecesAsATypesetOne)
{
    gui::ensureApplication();
    // Runs of spaces shrink to one and "de le" becomes "du", but text between quotes keeps both as
    // written.
    const std::pair<const char*, const char*> cases[] = {
        {R"({\rtf1 Faire la \b somme \b0 des  amount  par name.})", "Faire la somme des amount par name."},
        {R"({\rtf1 \i et tels que name  est \'e9gal \'e0 'a  b' \i0 .})", "et tels que name est égal à 'a  b'."},
        {R"({\rtf1 tri\'e9 selon la valeur de le nombre de x, et de les Nom})",
         "trié selon la valeur du nombre de x, et des Nom"},
        {R"({\rtf1 n'est  pas 'l''a  vu' ni  'de le '\par  fin})", "n'est pas 'l''a  vu' ni 'de le '\nfin"},
    };
    for (const auto& [rtf, shown] : cases)
    {
        QTextDocument document;
        host::engine::setRichText(document, rtf, [](const QColor& color) { return color; });
        EXPECT_EQ(document.toPlainText().toStdString(), shown) << rtf;
    }
}

}  // namespace
