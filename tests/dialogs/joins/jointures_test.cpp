/*
 * Drives the join windows of the query editor with scripted gestures, then checks what the windows
 * show and the rows or SQL that the query gives. A test hands its gestures to user.expect under a
 * window's name before the call that opens that window, and nests a further user.expect for a
 * window opened from inside the first. The fixtures prepare the query and, where several links
 * must compete, a small SQLite schema whose foreign keys offer two ways to reach the same table.
 * Where a number of rows is expected, SQLite works it out from a join written by hand.
 */
#include "../requete_ouverte.h"
#include "analysis/jointures/determine_jointure_requete.h"
#include "commands/requete/requete_entiere.h"
#include "dialogs/joins/choix_detection.h"
#include "dialogs/joins/choix_jointure.h"
#include "dialogs/joins/jauge_jointure.h"
#include "dialogs/joins/jointure_ajoute.h"
#include "dialogs/joins/liste_jointures.h"
#include "editor/diagram/diagramme_requete.h"
#include "lib/buffer/buffer.h"
#include "platform/os/clock.h"

#include <QApplication>
#include <QTableView>
#include <QWidget>

namespace
{

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

// Customers and their orders.
class Jointures : public RequeteOuverte
{
protected:
    // The added column brings Commande into the query, which gives the join windows a condition
    // between two files to work on.
    Jointures() { editor.run("AjouteRubriqueResultat(0, \"Numero\", \"Commande.IDCommande\")\nGenereGraphique()"); }

    // Opens the join list on the document and plays fnGestes in it. The result is true only when
    // the window is left by validation, so a test of OK expects true and a test of ANNULER expects
    // false. The joins are read from the document on each call, so a second call in the same test
    // starts from what the first one left.
    bool bEdite(const std::function<void(test::Window&)>& fnGestes, bool bModifiable = true)
    {
        user.expect("ListeJointureEx", fnGestes);
        CRequeteAccessMultiJointure clJointures(clDocument());
        CFenListeJointureEx clFenetre(clJointures, bModifiable, {});
        return clDocument().nExecuteDialogueRequete(clFenetre, clFenetre.pclGetContremaitre()) == CTQDialog::nVALIDE;
    }

    // Counts rows without going through the SQL that the editor generates, so the expected figure
    // does not depend on the code under test. sSuite is whatever follows FROM, join included.
    std::size_t nCompte(const std::string& sSuite) { return editor.sqlite("SELECT 1 FROM " + sSuite).size(); }

    // The box whose sentence starts with that file.
    static std::string sCaseDe(const test::Window& window, const std::string& sFichier)
    {
        // The side that each box stands for is read from its sentence, not assumed. The closing
        // quote is left out of the search, so a file whose name merely begins with sFichier
        // matches too. When the first box does not match, the second is returned without being
        // looked at.
        return window.text("INT_OUTER1").find("les \"" + sFichier) != std::string::npos ? "INT_OUTER1" : "INT_OUTER2";
    }
};

TEST_F(Jointures, UneJointureExterneGardeLesClientsSansCommandeEnUneEtape)
{
    const test::Names tabAvant = tabLignes();
    EXPECT_TRUE(bEdite(
        [](test::Window& window)
        {
            EXPECT_EQ(window.text(sCaseDe(window, "Client")),
                      R"(Inclure également les "Client" qui n'ont pas de "Commande".)");
            window.click(sCaseDe(window, "Client"));
            // The list shows the outer join as soon as the box is ticked, before OK.
            EXPECT_THAT(window.entries("TABLE_Jointures"), ElementsAre(HasSubstr("Externe")));
            window.screenshot("ListeJointureEx_externe");
            window.click("OK");
        }));
    // A LEFT JOIN from Client gives one row per order, plus one for each customer who has none.
    EXPECT_THAT(tabLignes(), SizeIs(nCompte("Client LEFT JOIN Commande USING (IDClient)")));
    // Without this check the test would also pass on data where every customer has an order, since
    // the inner and outer joins would then give the same count.
    EXPECT_GT(tabLignes().size(), tabAvant.size());

    // A single Undo has to bring back the former rows, so whatever the window changed must count
    // as one step.
    editor.run("Undo()");
    EXPECT_EQ(tabLignes(), tabAvant);
}

TEST_F(Jointures, UneConditionAjouteeNeFaitPasPerdreLeChoixExterne)
{
    EXPECT_TRUE(bEdite(
        [this](test::Window& window)
        {
            // The outer choice is made before the condition is added, because the test is about
            // that choice surviving the addition.
            window.click(sCaseDe(window, "Client"));
            user.expect(
                "AjouteJointure",
                [this](test::Window& ajout)
                {
                    ajout.choose("COMBO_RUBRIQUE1", "Client.IDClient");
                    EXPECT_THAT(ajout.entries("COMBO_RUBRIQUE2"),
                                ElementsAre("Commande.IDClient", "Commande.IDCommande"));
                    // Positions count from 1, so this takes Commande.IDClient. With
                    // Client.IDClient on the other side it repeats the condition that the join
                    // already has, and OK is refused.
                    ajout.choose("COMBO_RUBRIQUE2", 1);
                    ajout.click("OK");
                    EXPECT_EQ(sDernierMessage(), "La condition de jointure existe déjà.");

                    // The refusal left the window open, so the same gestures carry on in it. The
                    // item picker is announced before the click on BTN_RUBRIQUE2 that opens it.
                    user.expect(
                        "SelRub",
                        [](test::Window& choix)
                        {
                            choix.clickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Commande", "IDVendeur"});
                            choix.click("OK");
                        });
                    ajout.click("BTN_RUBRIQUE2");
                    ajout.click("OK");
                });
            window.click("BTN_AJOUTER");
            // The new condition is listed as outer too: both belong to one join, which has a
            // single outer choice.
            EXPECT_THAT(window.entries("TABLE_Jointures"), ElementsAre(HasSubstr("Externe"), HasSubstr("Externe")));
            window.click("OK");
        }));
    // Both conditions must sit in the ON clause. If the second one filtered the rows after the
    // join, the customers without a matching order would disappear and the count would drop.
    EXPECT_THAT(
        tabLignes(),
        SizeIs(nCompte("Client c LEFT JOIN Commande o ON c.IDClient = o.IDClient AND c.IDClient = o.IDVendeur")));
}

// A condition moved onto a file that its join does not relate is refused with the reason, and the window stays open.
TEST_F(Jointures, UneConditionHorsDeSaJointureDitPourquoi)
{
    // A third file gives the query a second join, so there is now a file that the edited join does
    // not relate.
    editor.run("AjouteRubriqueResultat(0, \"Vendeur\", \"Vendeur.Nom\")\nGenereGraphique()");
    EXPECT_FALSE(bEdite(
        [this](test::Window& window)
        {
            // In these gestures the name tabLignes hides the fixture's method: it holds the lines
            // of the join table, not the rows of the query.
            const test::Names tabLignes = window.entries("TABLE_Jointures");
            // The order of the joins in the table is not assumed; the line to edit is the one that
            // mentions IDClient.
            const auto itClient = std::ranges::find_if(tabLignes, [](const std::string& sLigne)
                                                       { return sLigne.find("IDClient") != std::string::npos; });
            ASSERT_NE(itClient, tabLignes.end());
            // Iterators count from 0 and table rows from 1, hence the + 1: a match in the first
            // line is at distance 0 and gives row 1.
            window.clickCell("TABLE_Jointures", static_cast<int>(itClient - tabLignes.begin()) + 1);
            user.expect("AjouteJointure",
                        [this](test::Window& modification)
                        {
                            modification.choose("COMBO_RUBRIQUE1", "Client.IDClient");
                            // The other end moves from Commande to Vendeur, which this join does
                            // not relate.
                            modification.choose("COMBO_RUBRIQUE2", "Vendeur.IDVendeur");
                            modification.click("OK");
                            EXPECT_EQ(sDernierMessage(),
                                      "« Vendeur » n'est d'aucun des fichiers que cette jointure relie.");
                            // Being still visible after OK is what lets the user correct the
                            // choice. ANNULER then has to close this window before the list below
                            // it can be used again.
                            EXPECT_TRUE(modification.widget().isVisible());
                            modification.click("ANNULER");
                        });
            window.click("BTN_MODIFIER");
            window.click("ANNULER");
        }));
}

TEST_F(Jointures, UneConditionModifieeTientJusquALaReinitialisation)
{
    const test::Names tabAvant = tabLignes();
    EXPECT_TRUE(bEdite(
        [this](test::Window& window)
        {
            user.expect("AjouteJointure",
                        [](test::Window& modification)
                        {
                            EXPECT_EQ(modification.text("RADTITRE"), "Modification d'une jointure");
                            modification.choose("COMBO_RUBRIQUE1", "Client.IDClient");
                            modification.choose("COMBO_RUBRIQUE2", "Commande.IDCommande");
                            modification.click("OK");
                        });
            window.click("BTN_MODIFIER");
            // With the confirmation left at No, the reset must do nothing, so the condition
            // modified just above is still there when OK is clicked.
            window.click("BTN_REINIT");  // No is the default
            window.click("OK");
        }));
    // Comparing IDClient with IDCommande makes little sense as data, but it gives a join that is
    // easily told from the detected one.
    EXPECT_THAT(tabLignes(), SizeIs(nCompte("Client c JOIN Commande o ON c.IDClient = o.IDCommande")));

    // This time the confirmation is answered Yes, so the reset goes through and the detected join
    // replaces the modified one.
    editor.answers = {gui::Answer::Yes};
    EXPECT_TRUE(bEdite(
        [](test::Window& window)
        {
            window.click("BTN_REINIT");
            window.click("OK");
        }));
    // The rows are compared as a set, since the rebuilt join may deliver them in another order.
    EXPECT_THAT(tabLignes(), testing::UnorderedElementsAreArray(tabAvant));
}

TEST_F(Jointures, NiAnnulerNiUneRequeteEnLectureSeuleNeChangentRien)
{
    // The SQL text is compared instead of the rows, so a change that happens to give the same rows
    // is caught as well.
    const CTString sAvant = clRequete().GenereSQL();
    EXPECT_FALSE(bEdite(
        [](test::Window& window)
        {
            // Two changes are made before cancelling, an outer choice and a deletion, and neither
            // may reach the query.
            window.click("INT_OUTER1");
            window.click("BTN_SUPPRIMER");
            EXPECT_THAT(window.entries("TABLE_Jointures"), SizeIs(0));
            // Once the only join is deleted there is nothing left to modify, so the button goes
            // grey.
            EXPECT_FALSE(window.isEnabled("BTN_MODIFIER"));
            window.click("ANNULER");
        }));
    // In a read-only window even OK does not count as validation, so bEdite gives false here
    // although ANNULER is not used.
    EXPECT_FALSE(bEdite(
        [](test::Window& window)
        {
            // Negating the "or" requires both controls to be disabled; one of them still enabled
            // is enough to fail.
            EXPECT_FALSE(window.isEnabled("BTN_SUPPRIMER") || window.isEnabled("INT_OUTER1"));
            // A double click is another way to act on a line, which the state of the buttons says
            // nothing about.
            window.doubleClickCell("TABLE_Jointures", 1);
            window.click("OK");
        },
        false));
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);
}

// Vol refers to Ville twice, so adding the town leaves two possible joins. The single flight goes
// from Lyon to Rome, which makes the result tell which link was used: Depart gives V1|Lyon and
// Arrivee gives V1|Rome.
class DeuxChemins : public RequeteOuverte
{
protected:
    DeuxChemins()
        : RequeteOuverte("Vol.Numero", {.schema = R"(
              CREATE TABLE Ville (ID INTEGER PRIMARY KEY, Nom TEXT);
              CREATE TABLE Vol (Numero TEXT, Depart REFERENCES Ville (ID), Arrivee REFERENCES Ville (ID));
              INSERT INTO Ville VALUES (1, 'Lyon'), (2, 'Rome');
              INSERT INTO Vol VALUES ('V1', 1, 2);)"})
    {
    }

    // Adds the town's name to the query, then has the files checked, which finds two ways to link
    // them and opens the choice window. The column has to come first, because until then Vol is
    // alone and there is nothing to link. A failed ASSERT_TRUE leaves this method only, and the
    // calling test goes on.
    void Relie(const std::function<void(test::Window&)>& fnGestes)
    {
        ASSERT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Ville", {}, u"Nom"));
        user.expect("TQChoixJoin", fnGestes);
        clRequete().bVerifieFichiers(clDocument().piGetAnalyse());
    }

    static int nLigneDe(const test::Window& window, const std::string& sRubrique)
    {
        // Looks at the first line only and takes the second for granted otherwise, which holds
        // while there are exactly two proposals. The table must not be empty, since front() needs
        // an element.
        return window.entries("TABLE_LIAISON").front().find(sRubrique) != std::string::npos ? 1 : 2;
    }
};

TEST_F(DeuxChemins, LaPropositionChoisieEstAppliquee)
{
    Relie(
        [](test::Window& window)
        {
            EXPECT_THAT(window.text("LIB_FICHIERS"), HasSubstr("Vol et Ville peuvent être reliés de 2 façons"));
            // Going back from the first proposal wraps round to the last, so the counter reads 2.
            window.click("BTN_PRECEDENT");
            EXPECT_EQ(window.text("SAI_CHOIXCOURANT"), "2");
            // The row is looked up by its column name, because the ranking of the two proposals is
            // not what this test checks.
            window.clickCell("TABLE_LIAISON", nLigneDe(window, "Arrivee"));
            window.click("BTN_LISTE");
            // The list follows the selected proposal: it holds the one join on Arrivee, not those
            // of both proposals.
            EXPECT_THAT(window.entries("TABLE_JOINTURE"), ElementsAre(HasSubstr("Arrivee")));
            window.click("OK");
        });
    // Arrivee of V1 is 2, which is Rome. Joining on Depart would have given Lyon.
    EXPECT_THAT(tabLignes(), ElementsAre("V1|Rome"));
}

TEST_F(DeuxChemins, AnnulerDonneLaMeilleureEtNonLaDerniereVue)
{
    std::string sMeilleure;
    Relie(
        [&](test::Window& window)
        {
            // The best proposal is the one in row 1, and the expected row is derived from it: if
            // Depart comes first the town is number 1, Lyon, otherwise it is number 2, Rome.
            sMeilleure = nLigneDe(window, "Depart") == 1 ? "V1|Lyon" : "V1|Rome";
            // The window tells which proposal its way out keeps.
            EXPECT_THAT(window.text("ANNULER"), HasSubstr("meilleure"));
            EXPECT_THAT(window.entries("TABLE_LIAISON"),
                        ElementsAre(HasSubstr("(la meilleure selon l'éditeur)"), Not(HasSubstr("meilleure"))));
            // Moving on makes the last proposal seen differ from the best one; without this step
            // the test could not tell which of the two ANNULER keeps.
            window.click("BTN_SUIVANT");
            window.click("ANNULER");
        });
    EXPECT_THAT(tabLignes(), ElementsAre(sMeilleure));
}

// A proposal that cannot be drawn keeps the last picture, its label and the switch to it; the list of its joins is
// still its own. Without a view, there is only the list.
TEST_F(DeuxChemins, UnePropositionQuiNeSeDessinePasGardeLeDernierDessin)
{
    using Dessin = std::optional<CTQChoixJointure::stDessin>;
    // The column is added without having the files checked, so the two proposals are still open
    // when the determination below looks for them.
    ASSERT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Ville", {}, u"Nom"));
    CTQBuffer clImage;
    ASSERT_TRUE(clDocument().clGetDiagramme().bDessinePlanBMP(clImage));
    // A real drawing of the diagram, copied byte by byte, serves as the picture of the first
    // proposal.
    const Dessin tabImage =
        CTQChoixJointure::stDessin{{clImage.tabGetDonnees().begin(), clImage.tabGetDonnees().end()}};

    // Two cases follow the first picture: a drawing that exists but holds no image, then no
    // drawing at all, as when there is no view.
    for (const Dessin& tabEnsuite : {Dessin(CTQChoixJointure::stDessin{}), Dessin()})
    {
        // Each pass gets its own determination, so the window of the second case does not start
        // from what the first one left.
        CDetermineJointureRequete clDetermination(clRequete(), *clDocument().piGetAnalyse());
        clDetermination.CherchePropositions(true);
        ASSERT_THAT(clDetermination.tabGetPropositions(), SizeIs(2));
        user.expect("TQChoixJoin",
                    [&](test::Window& window)
                    {
                        const std::string sLiaison = window.text("LIB_LIAISON");
                        const std::vector<std::string> tabJointures = window.entries("TABLE_JOINTURE");
                        window.click("BTN_SUIVANT");
                        // The label belongs to the picture that is still displayed, so it must not
                        // move on to the second proposal, unlike the list of joins checked below.
                        EXPECT_EQ(window.text("LIB_LIAISON"), sLiaison);
                        // With an empty drawing the last picture stays and the user can still
                        // switch between it and the list. With no drawing at all, the button that
                        // leads to the picture is disabled.
                        if (tabEnsuite)
                            EXPECT_TRUE(window.isVisible("BTN_LISTE") && window.isEnabled("BTN_LISTE"));
                        else
                            EXPECT_FALSE(window.isEnabled("BTN_DESSIN"));
                        EXPECT_NE(window.entries("TABLE_JOINTURE"), tabJointures);
                        window.click("ANNULER");
                    });
        // Declared before the window because the drawing callback changes it through a reference.
        // std::exchange returns true once and leaves false behind, so the first call gets the real
        // picture and later calls get tabEnsuite.
        bool bPremier = true;
        CTQChoixJointure clFenetre(
            clDetermination,
            [&](const CTStringArray&) { return std::exchange(bPremier, false) ? tabImage : tabEnsuite; }, {});
        clFenetre.nOuvre();
    }
}

// Both ways to reach the town share the link from the airline to its flights.
class ParUnVol : public RequeteOuverte
{
protected:
    // No rows are inserted, because the test looks at the window and not at the result. The
    // airline reaches the town through Vol, by Depart or by Arrivee, and Vol.Compagnie is needed
    // either way.
    ParUnVol()
        : RequeteOuverte("Compagnie.Nom", {.schema = R"(
              CREATE TABLE Compagnie (ID INTEGER PRIMARY KEY, Nom TEXT);
              CREATE TABLE Ville (ID INTEGER PRIMARY KEY, Nom TEXT);
              CREATE TABLE Vol (Numero TEXT, Compagnie REFERENCES Compagnie (ID),
                                Depart REFERENCES Ville (ID), Arrivee REFERENCES Ville (ID));)"})
    {
    }
};

TEST_F(ParUnVol, ChaquePropositionMontreCeQuElleAjouteEtSonDiagrammeSeLit)
{
    ASSERT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Ville", {}, u"Nom"));
    user.expect("TQChoixJoin",
                [this](test::Window& window)
                {
                    // The shared link is stated once, apart from the proposals, so each line below
                    // is left with the link that sets it apart.
                    EXPECT_THAT(window.text("LIB_COMMUNES"), HasSubstr("Vol.Compagnie"));
                    EXPECT_THAT(
                        window.entries("TABLE_LIAISON"),
                        testing::UnorderedElementsAre(AllOf(HasSubstr("Depart"), Not(HasSubstr("Compagnie"))),
                                                      AllOf(HasSubstr("Arrivee"), Not(HasSubstr("Compagnie")))));

                    // A small window scrolls the diagram rather than shrink it past reading.
                    window.widget().window()->resize(420, 520);
                    // Lets Qt carry out the resize; the widths read below would otherwise still be
                    // those of the larger window.
                    QApplication::processEvents();
                    CTQBuffer clImage;
                    const std::optional<gui::Size> clTaille = clDocument().clGetDiagramme().bDessinePlanBMP(clImage);
                    ASSERT_TRUE(clTaille);
                    // The picture may shrink to three quarters of its natural width and no
                    // further. For a drawing 800 pixels wide the floor is 800 * 3 / 4 = 600, more
                    // than the 420 of the window, so it has to scroll.
                    EXPECT_GE(window.widget("IMG_REQUETE").width(), clTaille->width * 3 / 4);
                    window.screenshot("TQChoixJoin_petite");
                    window.click("OK");
                });
    clRequete().bVerifieFichiers(clDocument().piGetAnalyse());
}

// The two ways to the town differ only in a long link, and the town's box lies past the other files.
class ParUnVolAuxLongsNoms : public RequeteOuverte
{
protected:
    // The names of the two links to Ville are long words without a space, which a cell cannot
    // simply wrap between words. Alliance, Compagnie and Avion are there to widen the diagram.
    ParUnVolAuxLongsNoms()
        : RequeteOuverte("Ville.Nom", {.schema = R"(
              CREATE TABLE Alliance (ID INTEGER PRIMARY KEY, Nom TEXT);
              CREATE TABLE Compagnie (ID INTEGER PRIMARY KEY, Nom TEXT,
                                      AllianceDeRattachement REFERENCES Alliance (ID));
              CREATE TABLE Avion (ID INTEGER PRIMARY KEY, Modele TEXT);
              CREATE TABLE Ville (ID INTEGER PRIMARY KEY, Nom TEXT);
              CREATE TABLE Vol (Numero TEXT, CompagnieQuiAssureLeVol REFERENCES Compagnie (ID),
                                AvionAffecte REFERENCES Avion (ID),
                                VilleDeDepartInscriteAuPlanDeVolDuJourParLaTour REFERENCES Ville (ID),
                                VilleDArriveeInscriteAuPlanDeVolDuJourParLaTour REFERENCES Ville (ID));)"})
    {
    }

    // The part of the picture, in its own pixels, that its scroll area shows.
    static QRectF rMontre(const test::Window& window, QSize clImage)
    {
        const QWidget& clImageVue = window.widget("IMG_REQUETE");
        // The parent stays in place while the picture slides behind it, so its rectangle is what
        // the user sees.
        const QWidget& clVue = *clImageVue.parentWidget();
        // The picture is fitted whole into its widget and never enlarged, hence the 1.0. For a
        // 1000 x 400 picture in a 500 x 300 widget, the smallest of 1, 0.5 and 0.75 gives a scale
        // of 0.5.
        const double dEchelle = std::min(
            {1.0, double(clImageVue.width()) / clImage.width(), double(clImageVue.height()) / clImage.height()});
        // What the scaled picture leaves free is shared equally on both sides. In the same example
        // it covers 500 x 200, so it starts at (0, 50) in the widget.
        const QPointF ptImage((clImageVue.width() - clImage.width() * dEchelle) / 2,
                              (clImageVue.height() - clImage.height() * dEchelle) / 2);
        // The corner of the visible part, expressed in the picture widget's coordinates, which
        // takes the scrolling into account.
        const QRectF rVue(clImageVue.mapFrom(&clVue, QPoint()), QSizeF(clVue.size()));
        // Undoes the centring first, then the scale. With the visible part at (100, 50) and 200 x
        // 250 in size, the example gives the point (200, 0) and the size 400 x 500 in picture
        // pixels.
        return {(rVue.topLeft() - ptImage) / dEchelle, rVue.size() / dEchelle};
    }
};

TEST_F(ParUnVolAuxLongsNoms, ChaqueLigneSeLitEntiereEtLApercuMontreCeQuiDiffere)
{
    // More files than the two ends of the link push the town's box to the right, out of what a
    // narrow window shows without scrolling.
    editor.run("AjouteRubriqueResultat(0, \"Avion\", \"Avion.Modele\")\nAjouteRubriqueResultat(0, \"Alliance\", "
               "\"Alliance.Nom\")");
    ASSERT_TRUE(clAcces().bAjouteRubriqueAnalyse(u"Compagnie", {}, u"Nom"));
    user.expect("TQChoixJoin",
                [this](test::Window& window)
                {
                    window.widget().window()->resize(400, 560);
                    QApplication::processEvents();
                    auto& clListe = static_cast<QTableView&>(window.widget("TABLE_LIAISON"));
                    const QAbstractItemModel& clLignes = *clListe.model();
                    ASSERT_EQ(clLignes.rowCount(), 2);
                    for (int nLigne = 0; nLigne < clLignes.rowCount(); ++nLigne)
                    {
                        // The last column carries the text of the link, the part that has to stay
                        // readable.
                        const int nColonne = clLignes.columnCount() - 1;
                        const QModelIndex clCase = clLignes.index(nLigne, nColonne);
                        const QString sTexte = clCase.data().toString();
                        EXPECT_THAT(sTexte.toStdString(), HasSubstr("InscriteAuPlanDeVolDuJour"));
                        const QRect rCase = clListe.visualRect(clCase);
                        // Measures the text as wrapped in the cell with 4 pixels kept free on each
                        // side: a cell 200 wide leaves 192.
                        const QRect rTexte =
                            clListe.fontMetrics().boundingRect(rCase.adjusted(4, 0, -4, 0), Qt::TextWordWrap, sTexte);
                        EXPECT_LE(rTexte.height(), rCase.height()) << sTexte.toStdString();
                        // Qt wraps here at word boundaries only, so a long name that cannot be
                        // broken shows up as excess width while its height still fits.
                        EXPECT_LE(rTexte.width(), rCase.width()) << sTexte.toStdString();
                    }

                    // What the shown proposal adds is the town's box, at the right of the others.
                    for (const int nLigne : {1, 2})
                    {
                        window.clickCell("TABLE_LIAISON", nLigne);
                        // The selection may scroll the preview, and that has to be done before the
                        // visible part is measured.
                        QApplication::processEvents();
                        CTQBuffer clImage;
                        const std::optional<gui::Size> clTaille =
                            clDocument().clGetDiagramme().bDessinePlanBMP(clImage);
                        ASSERT_TRUE(clTaille);
                        // The place of the box is given in the pixels of the drawing, the same
                        // unit that rMontre returns, so the two can be compared directly.
                        const std::vector<gui::Rect> tabVille =
                            clDocument().clGetDiagramme().tabGetPlacesFichiers({u"Ville"});
                        ASSERT_THAT(tabVille, SizeIs(1));
                        const gui::Rect rVille = tabVille.front();
                        window.screenshot("TQChoixJoin_longs_noms_" + std::to_string(nLigne));
                        // The whole box must be in view; contains fails if it is cut at an edge.
                        EXPECT_TRUE(rMontre(window, {clTaille->width, clTaille->height})
                                        .contains(QRectF(rVille.left, rVille.top, rVille.width(), rVille.height())));
                    }
                    window.screenshot("TQChoixJoin_longs_noms");
                    window.click("OK");
                });
    clRequete().bVerifieFichiers(clDocument().piGetAnalyse());
}

TEST_F(Jointures, LaJaugeNeSeMontreQuePourUneLongueRechercheEtPeutLArreter)
{
    // Gives null as long as no modal window is open, which is how the test sees that the gauge
    // stays hidden.
    const auto pclFenetre = [] { return QApplication::activeModalWidget(); };
    // Time moves only when the test advances this clock, so the delay before the gauge appears
    // needs no real waiting.
    os::ManualClock clHorloge(0);
    {
        CTQJaugeJointure clJauge({});
        const auto Avance = [&]
        {
            for (int nPas = 0; nPas < 10; ++nPas)
                clJauge.AvanceJauge();
        };
        clJauge.SetNbGroupes(3);
        Avance();
        // Ten steps have been made but no time has passed: the number of steps alone does not show
        // the gauge.
        EXPECT_FALSE(pclFenetre());

        clHorloge.advance(1000);
        Avance();
        clJauge.AjouteProposition();
        ASSERT_TRUE(pclFenetre());
        test::Window window(*pclFenetre());
        window.screenshot("JaugeJointure");
        // The two texts are joined, so "31" reads as 3 groups followed by 1 proposal.
        EXPECT_EQ(window.text("LIB_NBGROUPETOTAL") + window.text("LIB_NBPROPOSITION"), "31");
        // The button does not interrupt anything by itself; it raises a request that the search
        // can read through bArretDemande.
        window.click("BTN_STOP");
        EXPECT_TRUE(clJauge.bArretDemande());
    }
    // The gauge went out of scope with the block, and its window must go with it.
    EXPECT_FALSE(pclFenetre());
}

TEST_F(Jointures, SupprimerLesFichiersInutilesImposeLaDetection)
{
    // The choice about additions is 2 in both passes, so the deletion choice alone decides: 1
    // leads to a detection, 2 does not.
    for (const auto& [nSuppression, bDetecte] : {std::pair{1, true}, {2, false}})
    {
        user.expect("FENChoixDetectionJointure",
                    [nChoix = nSuppression](test::Window& window)
                    {
                        // The wording follows the number given with the names: 2 files take the
                        // plural "des fichiers", 1 file takes "du fichier".
                        EXPECT_THAT(window.text("LIB_Suppression"), HasSubstr("des fichiers A et B"));
                        EXPECT_THAT(window.text("LIB_Ajout"), HasSubstr("du fichier C"));
                        window.choose("SEL_ChoixSuppression", nChoix);
                        window.choose("SEL_ChoixAjout", 2);
                        window.click("OK");
                    });
        CFenChoixDetectionJointure clFenetre({}, {2, u"A et B"}, {1, u"C"});
        ASSERT_TRUE(clFenetre.bOuvre());
        EXPECT_EQ(clFenetre.bDetecte(), bDetecte);
        // Keeping the present joins is the reverse of detecting them again, so the two answers
        // must stay opposite.
        EXPECT_EQ(clFenetre.stGetOptions().bGardeJointures, !bDetecte);
    }
}

// A customer and its sponsor: the same table twice, each under an alias.
class AutoJointure : public RequeteOuverte
{
protected:
    // Replaces the fixture's query by SQL text that names Client twice, then has RetroAnalyse turn
    // that text back into a graphical query, the form in which the join windows can edit it.
    AutoJointure()
    {
        clDocument().nExecute<CFoncChangeModeRequete>(
            u"SELECT a.Nom AS Nom, b.Nom AS Parrain FROM Client a JOIN Client b ON a.IDClient = b.IDClient");
        clDocument().MiseAJour();
        editor.run("RetroAnalyse()");
    }
};

// The picker names the table only: which of its two readings is meant, the user says.
TEST_F(AutoJointure, AnItemPickedForAJoinIsReadThroughTheAliasThatTheUserChooses)
{
    // If the SQL could not be read back, there would be no graphical joins to edit, so the test
    // stops here.
    ASSERT_TRUE(clRequete().bEstGraphique());
    user.expect(
        "ListeJointureEx",
        [this](test::Window& window)
        {
            user.expect(
                "AjouteJointure",
                [this](test::Window& ajout)
                {
                    // The left side asks for b and the right side for a. A window that settled for
                    // the first alias would show a.Ville on the left and fail.
                    for (const auto& [sBouton, sListe, sAlias] : {std::tuple{"BTN_RUBRIQUE1", "COMBO_RUBRIQUE1", "b"},
                                                                  {"BTN_RUBRIQUE2", "COMBO_RUBRIQUE2", "a"}})
                    {
                        user.expect("SelRub",
                                    [](test::Window& choix)
                                    {
                                        choix.clickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables", "Client", "Ville"});
                                        choix.click("OK");
                                    });
                        // This window follows the item picker, so both are announced before the
                        // one click that sets off the sequence.
                        user.expect("AliasFichier",
                                    [sAlias](test::Window& alias)
                                    {
                                        alias.choose("SEL_ALIAS", 2);
                                        alias.choose("COMBO_ALIAS", sAlias);
                                        alias.click("OK");
                                    });
                        ajout.click(sBouton);
                        // The item comes back under the chosen alias, b.Ville then a.Ville, and
                        // not under the table name that the picker showed.
                        EXPECT_EQ(ajout.text(sListe), std::string(sAlias) + ".Ville");
                    }
                    ajout.press("Escape");
                });
            window.click("BTN_AJOUTER");
            window.press("Escape");
        });
    // The outcome of the dialog is not used: both windows are left with Escape, and the checks are
    // made inside the gestures.
    CRequeteAccessMultiJointure clJointures(clDocument());
    CFenListeJointureEx clFenetre(clJointures, true, {});
    clDocument().nExecuteDialogueRequete(clFenetre, clFenetre.pclGetContremaitre());
}

}  // namespace
