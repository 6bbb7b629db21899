/*
 * Drives the union query window with simulated gestures, then checks the parts kept, their order,
 * the messages and the rows or SQL that come out. The fixture prepares source queries over two
 * small tables and ends with an empty union as the current document. Each test hands its gestures
 * to a helper that queues them, runs the window and reports whether it was validated. Checks on
 * the window therefore sit inside the gestures, and checks on the query come after the helper
 * returns.
 */
#include "../requete_ouverte.h"
#include "dialogs/misc/union_edit.h"
#include "editor/document/template_requete.h"
#include "model/config_editeur.h"

#include <QTableView>

namespace
{

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class Union : public RequeteOuverte
{
protected:
    // The rows overlap on purpose: A holds a and c, B holds c and b, so only c can show whether
    // duplicates are kept.
    Union()
        : RequeteOuverte("A.Nom",
                         {.schema = "CREATE TABLE A (Nom TEXT, Rang INT); INSERT INTO A VALUES ('a', 1), ('c', 2);"
                                    "CREATE TABLE B (Nom TEXT); INSERT INTO B VALUES ('c'), ('b');"})
    {
        // The first SauveRequete stores the query the base fixture opened, listed later as Essai.
        // REUNION gives one column and Large two, which makes a mismatch possible. The compared
        // text holds braces, the word UNION and a backslash, which must all come through as plain
        // text; the script, not the raw string, reads the doubled backslash as one.
        editor.run(R"x(SauveRequete()
                       CreeRequeteSimple("REUNION", "B.Nom", "Autre")
                       AjouteCondition(0, 1, 0, "B.Nom", 1, 0, "{une} UNION C:\\temp")
                       SauveRequete()
                       CreeRequeteSimple("Large", "A.Nom", "Nom")
                       AjouteRubriqueResultat(0, "Rang", "A.Rang")
                       SauveRequete())x");
        // Made last so that the union is the query clDocument() hands to the tests. It has no
        // source yet, which is why the number of sources is compared with 0 after a cancel or an
        // undo.
        clGetTemplateRequete().pclCreeRequete(u"Tous",
                                              [](CDocRequete& clNouveau)
                                              {
                                                  clNouveau.clGetRequete().SetType(eTypeRequete::Union);
                                                  return true;
                                              });
    }

    // Gives true only when the window ends with nVALIDE, so ANNULER gives false, and so does OK on
    // a read-only union. The gestures are queued first because the dialogue call returns only once
    // the window is closed.
    bool bEdite(const std::function<void(test::Window&)>& fnGestes)
    {
        user.expect("ReqUNION", fnGestes);
        CTQReqUnionEdit clFenetre(clDocument(), {});
        return clDocument().nExecuteDialogueRequete(clFenetre, clFenetre.pclGetContremaitre()) == CTQDialog::nVALIDE;
    }

    // Double-clicks one source row per name, in the given order. A repeated name is double-clicked
    // again, which lets a test offer a part twice.
    static void Ajoute(test::Window& window, std::initializer_list<const char*> tabNoms)
    {
        for (const char* pszNom : tabNoms)
            window.doubleClickCell("TABLE_LISTEREQSRC", window.findRow("TABLE_LISTEREQSRC", pszNom));
    }
};

TEST_F(Union, DeuxRequetesTrieesAvecPuisSansDoublons)
{
    ASSERT_TRUE(bEdite(
        [](test::Window& window)
        {
            EXPECT_THAT(window.entries("TABLE_LISTEREQSRC"), ElementsAre("Essai", "Large", "REUNION"));
            // The third gesture offers a part already taken. Were it added, the union would return
            // six rows instead of the four checked below.
            Ajoute(window, {"Essai", "REUNION", "Essai"});
            window.pickFromCell("TABLE_RUB_RES", 1, 0, "MENUTRI_TRID");
            // The button's text names what a click would do, so this text means duplicates are
            // being dropped. Testing it first ends with duplicates kept whatever the starting
            // state.
            if (window.text("BTN_DOUBLONS") == "Conserver les doublons")
                window.click("BTN_DOUBLONS");
            EXPECT_EQ(window.text("BTN_TRIER"), "Trier (1)");
            window.choose("SEL_REQ_ENCLAIR", 2);
            EXPECT_THAT(window.text("REQUETE_EN_CLAIR"),
                        AllOf(HasSubstr("\nUNION ALL"), HasSubstr("'{une} UNION C:\\temp'")));
            window.screenshot("ReqUNION_remplie");
            window.click("OK");
        }));
    // Essai gives a, c and REUNION gives c, b; sorted downwards with duplicates kept, c comes
    // twice.
    EXPECT_THAT(tabLignes(), ElementsAre("c", "c", "b", "a"));

    ASSERT_TRUE(bEdite(
        [](test::Window& window)
        {
            window.click("BTN_DOUBLONS");
            window.click("OK");
        }));
    EXPECT_THAT(tabLignes(), ElementsAre("c", "b", "a"));

    // One undo for each validated window: the first brings the duplicates back, the second empties
    // the union.
    editor.run("Undo()\nUndo()");
    EXPECT_EQ(clRequete().nGetNbFichiersSource(), 0);
}

TEST_F(Union, DesPartiesQuiNeVontPasEnsembleSontExpliquees)
{
    EXPECT_FALSE(bEdite(
        [this](test::Window& window)
        {
            Ajoute(window, {"Essai"});
            window.click("OK");
            EXPECT_THAT(sDernierMessage(), StartsWith("Il faut deux requêtes"));

            Ajoute(window, {"Large", "REUNION"});
            window.click("BTN_CODE");
            EXPECT_THAT(sDernierMessage(), HasSubstr("le même nombre de rubriques"));

            // The last argument adds to the selection, so rows 1 and 3, Essai and REUNION, go
            // together and Large is left.
            window.clickCell("TABLE_REQUETE", 1);
            window.clickCell("TABLE_REQUETE", 3, 0, true);
            window.click("BTN_SUPPRIME");
            EXPECT_THAT(window.entries("TABLE_REQUETE"), ElementsAre("Large"));
            window.click("ANNULER");
        }));
    EXPECT_EQ(clRequete().nGetNbFichiersSource(), 0);
}

TEST_F(Union, LesPartiesSAjoutentSeRangentEtSeRetirent)
{
    EXPECT_FALSE(bEdite(
        [](test::Window& window)
        {
            Ajoute(window, {"Large"});
            // Adding stops at the first query that is a part already.
            for (int nLigne = 1; nLigne <= 3; ++nLigne)
                window.clickCell("TABLE_LISTEREQSRC", nLigne, 0, nLigne > 1);
            window.click("BTN_AJOUTE");
            EXPECT_THAT(window.entries("TABLE_REQUETE"), ElementsAre("Large", "Essai"));
            Ajoute(window, {"REUNION"});

            // Row 0 clicks nothing and so acts on whatever the previous move left selected, which
            // is how the checks below follow the selection.
            const auto Deplace = [&window](int nLigne, const char* pszBouton)
            {
                if (nLigne > 0)
                    window.clickCell("TABLE_REQUETE", nLigne);
                window.click(pszBouton);
                return window.entries("TABLE_REQUETE");
            };
            EXPECT_THAT(Deplace(1, "BTN_UP"), ElementsAre("Large", "Essai", "REUNION"));
            EXPECT_THAT(Deplace(3, "BTN_DOWN"), ElementsAre("Large", "Essai", "REUNION"));
            EXPECT_THAT(Deplace(3, "BTN_TOPUP"), ElementsAre("REUNION", "Large", "Essai"));
            // The part sent to the top is no longer selected: nothing follows it down.
            EXPECT_THAT(Deplace(0, "BTN_DOWN"), ElementsAre("REUNION", "Large", "Essai"));
            EXPECT_THAT(Deplace(2, "BTN_TOPDOWN"), ElementsAre("REUNION", "Essai", "Large"));
            // Large went to the bottom and is still selected, so without a click it climbs back
            // from 3 to 2.
            EXPECT_THAT(Deplace(0, "BTN_UP"), ElementsAre("REUNION", "Large", "Essai"));
            EXPECT_THAT(Deplace(2, "BTN_DOWN"), ElementsAre("REUNION", "Essai", "Large"));

            window.clickCell("TABLE_REQUETE", 2);
            window.clickCell("TABLE_REQUETE", 3, 0, true);
            window.click("BTN_SUPPRIME");
            EXPECT_THAT(window.entries("TABLE_REQUETE"), ElementsAre("REUNION"));
            window.click("ANNULER");
        }));
    EXPECT_EQ(clRequete().nGetNbFichiersSource(), 0);
}

TEST_F(Union, UneUnionEnLectureSeuleNeChangeJamais)
{
    ASSERT_TRUE(bEdite(
        [](test::Window& window)
        {
            Ajoute(window, {"Essai", "REUNION"});
            window.click("OK");
        }));
    editor.run("SauveRequete()\nFermeRequete()");
    // Closed and opened again because the last argument, false here, is what makes the union
    // read-only.
    ASSERT_TRUE(clGetTemplateRequete().OuvreParNomLogique(u"Tous", true, false));
    ASSERT_FALSE(clDocument().bEstModifiable());
    const CTString sAvant = clRequete().GenereSQL();

    EXPECT_FALSE(bEdite(
        [](test::Window& window)
        {
            EXPECT_FALSE(window.isEnabled("BTN_DOUBLONS") || window.isEnabled("BTN_TOPUP"));
            // Neither a double-click nor the Del key may touch the parts: these gestures do not go
            // through the buttons, so greying those would not stop them.
            Ajoute(window, {"Large"});
            window.clickCell("TABLE_REQUETE", 2);
            window.press("Del");
            EXPECT_THAT(window.entries("TABLE_REQUETE"), ElementsAre("Essai", "REUNION"));
            window.click("OK");
        }));
    EXPECT_EQ(clRequete().GenereSQL(), sAvant);
    EXPECT_FALSE(clDocument().IsModified());
}

// A query that is a part already is not taken twice, and the user is told so.
TEST_F(Union, UnePartieDejaPriseLeDit)
{
    EXPECT_FALSE(bEdite(
        [this](test::Window& window)
        {
            Ajoute(window, {"Essai", "Essai"});
            EXPECT_EQ(sDernierMessage(), "La requête « Essai » fait déjà partie de l'union.");
            EXPECT_THAT(window.entries("TABLE_REQUETE"), ElementsAre(HasSubstr("Essai")));
            window.click("ANNULER");
        }));
}

// A query that reads the union, even through another one, would make it read itself: it is not offered as a part.
TEST_F(Union, UneRequeteQuiLitLUnionNEnEstPasUnePartie)
{
    ASSERT_TRUE(bEdite(
        [](test::Window& window)
        {
            Ajoute(window, {"Essai", "REUNION"});
            window.click("OK");
        }));
    // SurTous reads the union directly, SurSurTous only through SurTous. Both are saved, then
    // everything is closed before the union is opened again for writing.
    editor.run(R"(SauveRequete()
                  FermeRequete()
                  CreeRequeteSimple("SurTous", "Tous.Nom", "Nom")
                  SauveRequete()
                  CreeRequeteSimple("SurSurTous", "SurTous.Nom", "Nom")
                  SauveRequete()
                  FermeRequete()
                  FermeRequete())");
    ASSERT_TRUE(clGetTemplateRequete().OuvreParNomLogique(u"Tous", true, true));

    EXPECT_TRUE(bEdite(
        [](test::Window& window)
        {
            EXPECT_THAT(window.entries("TABLE_LISTEREQSRC"), ElementsAre("Essai", "Large", "REUNION"));
            window.click("OK");
        }));
}

}  // namespace

// Alt+F1 in the union window turns its help bubbles off or on for good, where the SELECT window's lasts the session.
TEST_F(Union, AltF1TurnsTheHelpOffForGood)
{
    CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    const bool bAvant = clConfig.bSansAideTrans();
    bEdite(
        [](test::Window& window)
        {
            window.press("Alt+F1");
            window.click("ANNULER");
        });
    // Loading into a fresh object shows what was stored, not just the value in memory. The window
    // was cancelled, so the option does not wait for OK.
    CConfigEditeurRequete clRelue;
    clRelue.Charge();
    EXPECT_EQ(clConfig.bSansAideTrans(), !bAvant);
    EXPECT_EQ(clRelue.bSansAideTrans(), !bAvant) << "the option is saved";

    clConfig.SetSansAideTrans(bAvant);
    clConfig.Sauve();
}

namespace
{

// A query whose name is longer than the list is wide can still be read there whole: the list scrolls.
TEST_F(Union, UnNomLongSeLitEnEntier)
{
    constexpr const char* pszLong = "Ventes_par_region_et_par_trimestre_avec_les_retours_deduits";
    editor.run(std::string("CreeRequeteSimple(\"") + pszLong + "\", \"A.Nom\", \"Nom\")\nSauveRequete()");
    clGetTemplateRequete().pclCreeRequete(u"Toutes",
                                          [](CDocRequete& clNouveau)
                                          {
                                              clNouveau.clGetRequete().SetType(eTypeRequete::Union);
                                              return true;
                                          });
    bEdite(
        [&](test::Window& window)
        {
            auto* pclTable = window.widget().findChild<QTableView*>("TABLE_LISTEREQSRC");
            ASSERT_TRUE(pclTable);
            const int nLigne = window.findRow("TABLE_LISTEREQSRC", pszLong);
            // findRow counts from 1, the Qt model from 0.
            const QModelIndex clCellule = pclTable->model()->index(nLigne - 1, 0);
            EXPECT_GE(pclTable->columnWidth(0),
                      pclTable->fontMetrics().horizontalAdvance(pclTable->model()->data(clCellule).toString()));
            // Wide enough for the text and wider than the viewport: both are needed, since a
            // column that fitted the view would have no reason to scroll.
            EXPECT_GT(pclTable->columnWidth(0), pclTable->viewport()->width());
            window.click("ANNULER");
        });
}

}  // namespace
