// What docs/windows.md asks of every window of the library.

#include "essai.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>

namespace
{

using Fenetres = AvecMoteur;

QFileInfoList tabDescriptions()
{
    return QDir(QString::fromStdString(test::sourcePath("resources/windows"))).entryInfoList({"*.ui"});
}

// The captions that show now and have the same mnemonic.
void CollecteDoublons(const QWidget& clFenetre, std::set<std::string>& setDoublons)
{
    QHash<QKeySequence, QString> clLibelles;
    for (const QWidget* pclChamp : clFenetre.findChildren<QWidget*>())
    {
        // A widget without a text property gives an empty string here, hence no mnemonic, and is
        // skipped below.
        const QString sLibelle = pclChamp->property("text").toString();
        // Other widgets can have a text too, such as a line edit, where an ampersand is content
        // and not a mnemonic.
        const bool bAUnLibelle =
            qobject_cast<const QAbstractButton*>(pclChamp) || qobject_cast<const QLabel*>(pclChamp);
        // "&Fermer" gives Alt+F; a caption without an ampersand gives an empty sequence.
        const QKeySequence clTouche = QKeySequence::mnemonic(sLibelle);
        if (!bAUnLibelle || !pclChamp->isVisible() || clTouche.isEmpty())
            continue;
        // A caption is paired with the last one seen for its key: A, B and C on one key give "A /
        // B" and "B / C".
        if (clLibelles.contains(clTouche))
            setDoublons.insert((clLibelles[clTouche] + " / " + sLibelle).toStdString());
        clLibelles.insert(clTouche, sLibelle);
    }
}

TEST_F(Fenetres, EachOpensWithoutErrorFitsASmallScreenAndHasDistinctMnemonics)
{
    constexpr int nDERNIER_PLAN = 20;
    // With no description found, the loop would pass without having checked a window.
    ASSERT_FALSE(tabDescriptions().isEmpty());
    for (const QFileInfo& clDescription : tabDescriptions())
    {
        const std::string sNom = clDescription.completeBaseName().toStdString();
        // Registered before nOuvre, which gives its result once this callback has closed the
        // window.
        user.expect(sNom,
                    [](test::Window& window)
                    {
                        EXPECT_LE(window.widget().minimumSizeHint().width(), 1280);
                        EXPECT_LE(window.widget().minimumSizeHint().height(), 720);
                        std::set<std::string> setDoublons;
                        // The set outlives the plans, so a pair that shows on several of them is
                        // reported once.
                        for (int nPlan = 1; nPlan <= nDERNIER_PLAN; ++nPlan)
                        {
                            SetPlanFenetre(nPlan);
                            CollecteDoublons(window.widget(), setDoublons);
                        }
                        EXPECT_THAT(setDoublons, testing::IsEmpty());
                        window.widget().close();
                    });
        EXPECT_EQ(CTQDialog(os::fromUtf8(sNom)).nOuvre(), CTQDialog::nANNULE) << sNom;
    }
}

TEST_F(Fenetres, NoneFixesItsOwnLook)
{
    // The closing quote is part of the match: name="font" is refused, name="fontSize" is not.
    const QRegularExpression clInterdites(R"re(name="(geometry|font|palette|styleSheet)")re");
    for (const QFileInfo& clDescription : tabDescriptions())
    {
        const QString sTexte = QString::fromStdString(test::readFile(clDescription.filePath().toStdString()));
        EXPECT_FALSE(sTexte.contains(clInterdites)) << clDescription.fileName().toStdString();
    }
}

}  // namespace
