/*
 * Checks the query parameters window: which cells can be changed, how a test value is picked from
 * the data, what is asked before a test, and how values, renames and a new order reach the query.
 * The fixture starts from SQL text holding three parameters and brings it back to the graphical
 * form. Each test queues its gestures, opens the window by the command or directly, then looks at
 * the query, the messages or the host's events. Validating applies the changes; cancelling, or a
 * refused rename, leaves the query's parameters as they were.
 */
#include "../requete_ouverte.h"
#include "commands/conditions/conditions.h"
#include "commands/requete/requete_entiere.h"
#include "dialogs/parametres/param_edit.h"
#include "editor/document/commandes_requete.h"
#include "framework/dialog/moteur_rv.h"

#include <QWidget>

#include <filesystem>

namespace
{

using testing::ElementsAre;

// Builds a path such as TAB_PARAM.COL_OEIL[2] and reads the state of that cell. The first call
// leaves its result in the property engine and the second fetches it, so no other property may be
// read between the two.
eEtatChamp eEtatCellule(TextView sColonne, int nLigne)
{
    nLitProprieteRV(os::format(u"TAB_PARAM.%s[%d]", sColonne, nLigne), eProprieteRV::Etat);
    return static_cast<eEtatChamp>(nGetResultatEntierRV());
}

// A rate that a result item uses, and two values compared with items of the data.
class Parametres : public RequeteOuverte
{
protected:
    // The parameters take the order of the text: Taux is row 1, Ville row 2, Pays row 3. The tests
    // below count on these row numbers.
    Parametres()
    {
        clDocument().nExecute<CFoncChangeModeRequete>(
            u"SELECT Nom AS Nom, {Taux} * 2 AS Double FROM Client WHERE Ville = {Ville} AND Pays = {Pays}");
        editor.run("RetroAnalyse()");
    }
};

TEST_F(Parametres, WhatCannotBeChangedOrLookedAtIsGreyed)
{
    ASSERT_TRUE(clRequete().bEstGraphique());
    user.expect("LISTEPARAM",
                [](test::Window& window)
                {
                    // The same click is made on the rate and on the town: the rate stays ticked,
                    // the town loses its tick.
                    window.clickCell("TAB_PARAM", 1);
                    window.clickCell("TAB_PARAM", 2);
                    EXPECT_THAT(
                        window.entries("TAB_PARAM"),
                        ElementsAre("[x] | Taux |  | ", "[ ] | Ville |  | Oeil.bmp", "[x] | Pays |  | Oeil.bmp"));
                    // The rate is always active, and no data says what values it could take.
                    for (const TextView sColonne : {u"COL_ACTIVEPARAM", u"COL_OEIL"})
                        EXPECT_EQ(eEtatCellule(sColonne, 1), eEtatChamp::Grise) << os::toUtf8(sColonne);
                    EXPECT_EQ(eEtatCellule(u"COL_OEIL", 2), eEtatChamp::Actif);
                    window.click("ANNULER");
                });
    editor.command(eCommandeRequete::Parametres);
    // The tick was removed in the window only; cancelling leaves the parameter active in the
    // query.
    EXPECT_TRUE(clRequete().pclChercheParametre(u"Ville")->bEstActif());
}

TEST_F(Parametres, ATestValueIsPickedAmongTheValuesOfTheData)
{
    user.expect("LISTEPARAM",
                [this](test::Window& window)
                {
                    // Queued before the menu entry that opens it, because the choice happens
                    // inside that call.
                    user.expect("ReqSelectChoixValeur",
                                [](test::Window& choix)
                                {
                                    EXPECT_EQ(choix.entries("TABLE_VISU1").size(), 8) << "one row per town";
                                    choix.doubleClickCell("TABLE_VISU1", choix.findRow("TABLE_VISU1", "Genève"));
                                });
                    window.pickFromCell("TAB_PARAM", 2, 3, "MENUCTX_APERCU_VALPOSSIBLE");
                    EXPECT_EQ(window.text("SAI_VALTEST"), "Genève");

                    // The whole records, and cancelling keeps the value.
                    user.expect("ReqSelectChoixValeur",
                                [](test::Window& choix)
                                {
                                    EXPECT_THAT(choix.entries("TABLE_VISU1"),
                                                testing::Contains(testing::HasSubstr("Lyon | 6 | Martin")));
                                    choix.click("ANNULER");
                                });
                    window.pickFromCell("TAB_PARAM", 2, 3, "MENUCTX_APERCU_VALFICHIER");
                    window.click("OK");
                });
    editor.command(eCommandeRequete::Parametres);
    EXPECT_EQ(clRequete().pclChercheParametre(u"Ville")->sGetValeur(), u"Genève");
}

// As in the condition window, the user is told why no list of values comes.
TEST_F(Parametres, ValuesThatCannotBeReadAreSaidSo)
{
    // Each case breaks the data a little more.
    const auto fnSansVille = [this] { test::runSqlite(editor.databasePath(), "ALTER TABLE Client DROP COLUMN Ville"); };
    const auto fnSansBase = [this] { std::filesystem::remove(editor.databasePath()); };
    // The breakage adds up: the dropped column still serves the second case, which breaks nothing
    // more, and the file is removed only for the third. The order of the cases therefore matters.
    const std::tuple<const char*, std::function<void()>, const char*> cases[] = {
        {"MENUCTX_APERCU_VALPOSSIBLE", fnSansVille, "visualisation de cette rubrique"},
        {"MENUCTX_APERCU_VALFICHIER", [] {}, "visualisation de cette rubrique"},
        {"MENUCTX_APERCU_VALPOSSIBLE", fnSansBase, "Impossible d'initialiser les fichiers de données"},
    };
    for (const auto& [pszMenu, fnCasse, pszMessage] : cases)
    {
        fnCasse();
        // Cleared on each pass so that the check below means exactly one message for this case.
        editor.messages.clear();
        user.expect("LISTEPARAM",
                    [&](test::Window& window)
                    {
                        window.pickFromCell("TAB_PARAM", 2, 3, pszMenu);
                        window.click("ANNULER");
                    });
        editor.command(eCommandeRequete::Parametres);
        EXPECT_THAT(editor.messages,
                    ElementsAre(testing::Truly([&](const Text& sMessage)
                                               { return os::toUtf8(sMessage).find(pszMessage) != std::string::npos; })))
            << pszMenu << ", " << pszMessage;
    }
}

TEST_F(Parametres, BeforeATestAnActiveValueLeftEmptyIsConfirmed)
{
    // Answers are used in order. No sends the first OK back to the window for Taux; after 2 is
    // typed, the second OK asks about Ville and Pays, and both Yes let the window close.
    editor.answers = {gui::Answer::No, gui::Answer::Yes, gui::Answer::Yes};
    bool bEncoreOuverte = false;
    user.expect("LISTEPARAM",
                [&](test::Window& window)
                {
                    window.click("OK");
                    bEncoreOuverte = window.widget().isVisible();
                    // No row is clicked first: Taux is the current row after the refusal, so the 2
                    // goes to it.
                    window.type("SAI_VALTEST", "2");
                    window.click("OK");
                });
    // Built directly so that Test mode can be given; the other tests go through the command.
    CTQParamEdit clFenetre(clDocument(), CTQParamEdit::eMode::Test, {});
    EXPECT_EQ(clDocument().nExecuteDialogueRequete(clFenetre), CTQDialog::nVALIDE);
    EXPECT_TRUE(bEncoreOuverte);
    // The rate first, given a value on the way back; then the town and the country, run empty as the user said.
    ASSERT_THAT(editor.messages, testing::SizeIs(3));
    for (const auto& [sMessage, sNom] :
         {std::pair{editor.messages[0], "Taux"}, {editor.messages[1], "Ville"}, {editor.messages[2], "Pays"}})
        EXPECT_THAT(os::toUtf8(sMessage), testing::StartsWith(std::string("Le paramètre « ") + sNom + " » n'a pas"));
}

// The country leaves the query while the window renames it: OK says why, takes back the rate's new value, which came
// first, and stays open.
TEST_F(Parametres, UnRenommageRefuseNeLaisseRienEtDitPourquoi)
{
    user.expect("LISTEPARAM",
                [this](test::Window& window)
                {
                    window.clickCell("TAB_PARAM", 1);
                    window.type("SAI_VALTEST", "3");
                    window.typeInCell("TAB_PARAM", 3, 4, "Lieu");
                    // The condition is found by the identity of its value, not by name. pclPays
                    // serves only for this comparison and the name is looked up anew afterwards,
                    // because removing the condition takes the parameter out of the query.
                    const CParam* pclPays = clRequete().pclChercheParametre(u"Pays");
                    for (CCondSel* pclFeuille : clRequete().tabToutesFeuilles())
                        if (pclFeuille->pclGetValeur() == pclPays)
                            clDocument().nExecute<CFoncSupprimeCondition>(pclFeuille);
                    ASSERT_EQ(clRequete().pclChercheParametre(u"Pays"), nullptr);
                    // The window stays open, so the undone value can be read at once: 3 was typed,
                    // an empty text comes back.
                    window.click("OK");
                    EXPECT_EQ(sDernierMessage(), "La requête n'a pas de paramètre « Pays ».");
                    EXPECT_TRUE(window.widget().isVisible());
                    EXPECT_EQ(clRequete().pclChercheParametre(u"Taux")->sGetValeur(), u"");
                    window.click("ANNULER");
                });
    editor.command(eCommandeRequete::Parametres);
    EXPECT_EQ(clRequete().pclChercheParametre(u"Taux")->sGetValeur(), u"");
}

}  // namespace

namespace
{

test::Names parameterNames(const CRequete& clRequete)
{
    test::Names tabNoms;
    for (int i = 0; i < clRequete.nGetNbParametres(); ++i)
        tabNoms.push_back(os::toUtf8(clRequete.pclGetParametre(i)->sGetNom()));
    return tabNoms;
}

TEST_F(Parametres, ANewOrderIsOneStepAndSaidSo)
{
    user.expect("LISTEPARAM",
                [](test::Window& window)
                {
                    window.clickCell("TAB_PARAM", 3);
                    // Each click moves the row by one and the selection follows it, so two clicks
                    // take Pays from 3 to 1.
                    window.click("MONTER");
                    window.click("MONTER");
                    window.click("OK");
                });
    editor.command(eCommandeRequete::Parametres);
    EXPECT_THAT(parameterNames(clRequete()), ElementsAre("Pays", "Taux", "Ville"));
    EXPECT_THAT(sDernierMessage(), testing::HasSubstr("ordre des paramètres"));

    // A single undo is enough to get the first order back, although the row moved twice.
    clDocument().bUndo();
    EXPECT_THAT(parameterNames(clRequete()), ElementsAre("Taux", "Ville", "Pays"));
}

// A rename in the window reaches the host with the options of an edit, as a script's does.
TEST_F(Parametres, ARenameTellsTheHostWithTheOptionsOfAnEdit)
{
    editor.run("SauveRequete()");
    std::vector<std::string> tabNouvelles;
    const auto clAbonnement = editor.events().abonne(
        eEvenement::ParametreRenomme,
        [&](const stEvenement& stNouvelle)
        {
            // Writes each event as old name, new name and options, so one comparison covers all
            // three and the number of events as well.
            tabNouvelles.push_back(os::toUtf8(stNouvelle.sMembre) + ">" + os::toUtf8(stNouvelle.sNouveauNom) + " " +
                                   std::to_string(stNouvelle.nOptions));
        });
    user.expect("LISTEPARAM",
                [](test::Window& window)
                {
                    window.typeInCell("TAB_PARAM", 3, 4, "Lieu");
                    window.click("OK");
                });
    editor.command(eCommandeRequete::Parametres);
    EXPECT_THAT(tabNouvelles, ElementsAre("Pays>Lieu 48"));
}

}  // namespace
