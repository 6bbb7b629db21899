#include "host/app/help/help_window.h"
#include "support/common/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gmock/gmock.h>

namespace
{

using host::help::Guide;

// The guide that ships beside the program, not the one in the sources.
const Guide& shipped()
{
    static const Guide guide(host::help::folder());
    return guide;
}

// Every window of the library, every window of the host's own and every topic of the Aide menu has its part, and
// that part is a heading of its file, the only one of that text: the help window turns to the first that it finds.
TEST(Help, EveryWindowThatAsksForHelpHasItsPartInTheGuide)
{
    QStringList windows =
        QDir(QString::fromStdString(test::sourcePath("resources/windows"))).entryList({"*.ui"}, QDir::Files);
    windows.replaceInStrings(".ui", "");
    ASSERT_GT(windows.size(), 50);
    windows << "FenetrePrincipale"
            << "ImpressionDossier"
            << "RechercheRequetes"
            << "SynchronisationSchema"
            << "AuditProjet"
            << "Raccourcis"
            << "Parametres"
            << "Scripts";
    for (const QString& window : windows)
    {
        const auto place = shipped().placeOf(window);
        ASSERT_TRUE(place) << window.toStdString() << " has no part in the guide";
        QFile file(place->file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << place->file.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpression heading("^#+ " + QRegularExpression::escape(place->heading) + "$",
                                         QRegularExpression::MultilineOption);
        EXPECT_TRUE(place->heading.isEmpty() || text.count(heading) == 1)
            << window.toStdString() << ": " << place->heading.toStdString();
    }
}

// A key names its window and then a control or a plane; either may hold "_". A key that names no known window opens
// the guide at its start.
TEST(Help, AKeyFindsThePartOfItsWindow)
{
    const struct
    {
        const char16_t* key;
        const char* file;
        const char* heading;
    } cases[] = {
        {u"Korvan_TQReq_ReqUNION_", "guide.md", "Unions"},
        {u"Korvan_TQReq_Assistant_Condition_SAI_VALEUR", "guide.md", "Conditions"},
        {u"Korvan_TQReq_Assistant_2", "guide.md", "Description de la requête"},
        {u"Korvan_TQReq_reqselecttrisex_TABLE_TRIS", "guide.md", "Tris, limites et options"},
        {u"Korvan_TQReq_SynchronisationSchema_", "guide.md", "Synchronisation avec la base"},
        {u"Korvan_TQReq_Inconnue_", "guide.md", ""},
        {u"", "guide.md", ""},
    };
    for (const auto& [key, file, heading] : cases)
    {
        const auto place = shipped().placeOfKey(key);
        ASSERT_TRUE(place);
        EXPECT_EQ(QFileInfo(place->file).fileName().toStdString(), file) << os::toUtf8(key);
        EXPECT_EQ(place->heading.toStdString(), heading) << os::toUtf8(key);
    }
}

// Every link and picture of the shipped guide leads somewhere: a file beside it and, after "#", one of its headings.
TEST(Help, EveryLinkOfTheGuideLeadsToAHeading)
{
    const QDir folder(host::help::folder());
    const QRegularExpression link(R"re(\]\(([^)\s]+)\))re");
    int links = 0;
    for (const QString& name : folder.entryList({"*.md"}, QDir::Files))
    {
        QFile page(folder.filePath(name));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        for (const QRegularExpressionMatch& match : link.globalMatch(QString::fromUtf8(page.readAll())))
        {
            const QString target = match.captured(1);
            const QString file = target.section('#', 0, 0).isEmpty() ? name : target.section('#', 0, 0);
            const QString anchor = target.section('#', 1);
            ASSERT_TRUE(folder.exists(file)) << name.toStdString() << ": " << target.toStdString();
            EXPECT_TRUE(Guide::headingOfAnchor(folder.filePath(file), anchor))
                << name.toStdString() << ": " << target.toStdString();
            ++links;
        }
    }
    EXPECT_GT(links, 0);
}

TEST(Help, TheCommentsThatNameWindowsAreNotShown)
{
    EXPECT_EQ(Guide::readable("## Unions\n<!-- fenêtres : ReqUNION -->\n\nTexte.\n").toStdString(),
              "## Unions\n\nTexte.\n");
}

}  // namespace
