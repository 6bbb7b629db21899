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
// that part is a heading of its file.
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
        EXPECT_TRUE(place->heading.isEmpty() ||
                    text.contains(QRegularExpression("^#+ " + QRegularExpression::escape(place->heading) + "$",
                                                     QRegularExpression::MultilineOption)))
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
        {u"Korvan_TQReq_Assistant_2", "guide.md", "Describing a query"},
        {u"Korvan_TQReq_reqselecttrisex_TABLE_TRIS", "guide.md", "Sorts, limits and options"},
        {u"Korvan_TQReq_SynchronisationSchema_", "synchronisation.md", ""},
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

TEST(Help, TheCommentsThatNameWindowsAreNotShown)
{
    EXPECT_EQ(Guide::readable("## Unions\n<!-- fenêtres : ReqUNION -->\n\nTexte.\n").toStdString(),
              "## Unions\n\nTexte.\n");
}

}  // namespace
