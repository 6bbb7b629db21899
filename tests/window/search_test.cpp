/*
 * Two queries are saved, a fragment of a name is typed in the search window, and Return must open
 * the query that holds it. Both helpers, the one for the description window and the typing timer,
 * are in place before the shortcut is pressed, because the shortcut may not return until the
 * windows close.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

TEST_F(InTheWindow, SearchingOpensTheQueryThatHoldsTheName)
{
    // The script closes Produits and leaves Clients open, so finding Produits active at the end is
    // the search's doing.
    editor.run(R"(CreeRequeteSimple("Produits", "Produit.Designation", "Désignation")
                  SauveRequete()
                  FermeRequete()
                  CreeRequeteSimple("Clients", "Client.Nom", "Nom")
                  SauveRequete())");
    start();

    bool described = false;
    user.expect("ReqSelectEdit",
                [&](test::Window& description)
                {
                    described = true;
                    description.click("ANNULER");
                });
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout,
                     [&]
                     {
                         auto* search = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                         if (!search)
                             return;
                         typist.stop();
                         QTest::keyClicks(search->findChild<QLineEdit*>(), "design");
                         EXPECT_EQ(search->findChild<QTreeWidget*>()->topLevelItemCount(), 2);
                         test::Window(*search).screenshot("search");
                         QTest::keyClick(search, Qt::Key_Return);
                     });
    typist.start(1);
    press("Ctrl+Shift+F");

    EXPECT_TRUE(described);
    EXPECT_EQ(document().clGetRequete().GetNom(), u"Produits");
}
