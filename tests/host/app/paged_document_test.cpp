#include "host/app/print/paged_document.h"
#include "platform/gui/application.h"

#include <QImage>
#include <QPainter>

#include <functional>
#include <gmock/gmock.h>

namespace
{

Text codeOf(int lines)
{
    Text code;
    for (int line = 1; line <= lines; ++line)
        code += os::format(u"SELECT %d\n", line);
    return code;
}

// Above its foot.
QImage bodyOf(host::PagedDocument& document, int page)
{
    QImage picture(794, 1123, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    document.paintPage(painter, page);
    painter.end();
    return picture.copy(0, 0, picture.width(), 1050);
}

bool holds(const QImage& picture, const std::function<bool(QRgb)>& isSought)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (isSought(picture.pixel(x, y)))
                return true;
    return false;
}

// The page is drawn on white: anything else is content.
bool hasContent(host::PagedDocument& document, int page)
{
    return holds(bodyOf(document, page), [](QRgb pixel) { return pixel != QColor(Qt::white).rgb(); });
}

// The shade behind code and the headers of tables.
bool holdsShade(host::PagedDocument& document, int page)
{
    return holds(bodyOf(document, page), [](QRgb pixel) { return qRed(pixel) == 0xF1 && qBlue(pixel) == 0xF8; });
}

// Whatever the length of the code a chapter ends with, the next one starts on the following page, and no page is
// blank. Around 75 lines the code's box overruns the first page by its padding alone.
TEST(PagedDocument, NoPageIsLeftBlank)
{
    gui::ensureApplication();
    for (int lines = 40; lines <= 90; ++lines)
    {
        int pagesOfFirst = 0;
        for (const bool withNextChapter : {false, true})
        {
            host::PagedDocument document(u"Essai");
            document.debuteChapitre(u"Première");
            document.ecritTitre(u"Code");
            document.ecritCode(codeOf(lines));
            if (withNextChapter)
            {
                document.debuteChapitre(u"Seconde");
                document.ecritTexte(u"Fin.");
            }
            const int pages = document.pageCount();
            for (int page = 0; page < pages; ++page)
                EXPECT_TRUE(hasContent(document, page)) << lines << " lines, page " << page + 1 << " of " << pages;
            if (withNextChapter)
            {
                EXPECT_EQ(pages, pagesOfFirst + 1) << lines << " lines";
            }
            pagesOfFirst = pages;
        }
    }
}

// Short code that would straddle two pages goes whole to the second, with its heading.
TEST(PagedDocument, ShortCodeIsNotSplit)
{
    gui::ensureApplication();
    for (const int paragraphs : {30, 45, 50})
    {
        host::PagedDocument document(u"Essai");
        document.debuteChapitre(u"Première");
        for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
            document.ecritTexte(u"Texte.");
        document.ecritTitre(u"Code");
        document.ecritCode(codeOf(20));
        const int pages = document.pageCount();
        int pagesWithCode = 0;
        for (int page = 0; page < pages; ++page)
            pagesWithCode += holdsShade(document, page);
        EXPECT_EQ(pagesWithCode, 1) << paragraphs << " paragraphs, " << pages << " pages";
    }
}

// A short table goes whole to the next page rather than be cut after a few rows; a long one is cut, and its header
// heads each of its pages.
TEST(PagedDocument, ShortTablesAreNotSplit)
{
    gui::ensureApplication();
    const auto tableOf = [](int rows)
    {
        stTableDossier table{{{u"Rubrique", 30}, {u"Origine", 70}}};
        for (int row = 1; row <= rows; ++row)
            table.tabLignes.push_back({{os::format(u"R%d", row)}, {u"Client.Nom"}});
        return table;
    };
    for (const auto& [rows, pagesWithHeader] : {std::pair{6, 1}, std::pair{30, 2}})
        for (const int paragraphs : {40, 48, 51})
        {
            host::PagedDocument document(u"Essai");
            document.debuteChapitre(u"Première");
            for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
                document.ecritTexte(u"Texte.");
            document.ecritTable(tableOf(rows));
            document.ecritTexte(u"Fin.");
            const int pages = document.pageCount();
            int pagesWithShade = 0;
            for (int page = 0; page < pages; ++page)
                pagesWithShade += holdsShade(document, page);
            EXPECT_EQ(pagesWithShade, pagesWithHeader) << rows << " rows after " << paragraphs << " paragraphs";
        }
}

}  // namespace
