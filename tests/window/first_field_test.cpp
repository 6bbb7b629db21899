/*
 * Opens the editor's windows by command, types as a user would, and checks which field received
 * the text. Each window is handled by a callback given to user.expect before the command or click
 * that opens it, and a window opened from another gets its callback from inside the outer one. The
 * callbacks leave through ANNULER. The last test turns the check round: on a read-only query,
 * typing must leave the fields as they were.
 */
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "main_window_fixture.h"

namespace
{

// A window that opens for the user to fill in a field has that field take the keys: typed elsewhere, they are lost.
class FirstField : public InTheWindow
{
protected:
    FirstField() { start(); }

    // Types into the window as the user would, once it has shown.
    std::string typedInto(test::Window& window, const std::string& field, const QString& text)
    {
        // The keys are not directed at the field, which is only read afterwards: if the focus is
        // elsewhere, the text returned differs from the text typed.
        Typist typist;
        typist.type(text);
        return window.text(field);
    }

    // Columns of TABLE_MODREQUETE: a click in this one opens Assistant_ValParam, a click in the
    // next one Assistant_Condition.
    static constexpr int valueColumn = 5;
    static constexpr int conditionsColumn = 4;
};

TEST_F(FirstField, TheTestValueOfAParameterTakesTheKeys)
{
    // The condition names a parameter, pays, so testing the query has a value to ask for in
    // LISTEPARAM.
    editor.run(R"(CreeRequeteSimple("Clients", "Client.Nom", "Nom")
                  AjouteCondition(0, 1, 0, "Client.Pays", 0, 1, "pays"))");
    user.expect("LISTEPARAM",
                [&](test::Window& parameters)
                {
                    EXPECT_EQ(typedInto(parameters, "SAI_VALTEST", "0"), "0");
                    parameters.click("ANNULER");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::Tester));
}

TEST_F(FirstField, TheValueAndTheConditionOfAnItemToChangeTakeTheKeys)
{
    editor.run(R"(CreeRequeteModification("Change", "Client"))");
    user.expect("RequeteModifEdit",
                [&](test::Window& description)
                {
                    description.choose("ONGLET_REQUETE", 2);
                    // The row is looked up once and serves both clicks below, as the value window
                    // is cancelled in between.
                    const int row = description.findRow("TABLE_MODREQUETE", "Client.Pays");
                    user.expect("Assistant_ValParam",
                                [&](test::Window& value)
                                {
                                    EXPECT_TRUE(value.hasFocus("CBX_PARAM"));  // each item starts as a parameter
                                    value.choose("SEL_CHOIX", 2);              // "Une valeur"
                                    EXPECT_EQ(typedInto(value, "SAI_VALEUR", "Suisse"), "Suisse");
                                    value.click("ANNULER");
                                });
                    description.clickCell("TABLE_MODREQUETE", row, valueColumn);
                    user.expect("Assistant_Condition",
                                [&](test::Window& condition)
                                {
                                    EXPECT_EQ(typedInto(condition, "SAISIE_VALEUR", "France"), "France");
                                    // The focus has to follow the choice in both directions, not
                                    // just be right when the window opens.
                                    condition.choose("SELECT_VALEUR", 2);  // "Paramètre"
                                    EXPECT_TRUE(condition.hasFocus("SAISIE_PARAM"));
                                    condition.choose("SELECT_VALEUR", 1);
                                    EXPECT_TRUE(condition.hasFocus("SAISIE_VALEUR"));
                                    condition.click("ANNULER");
                                });
                    description.clickCell("TABLE_MODREQUETE", row, conditionsColumn);
                    description.click("ANNULER");
                });
    ASSERT_TRUE(editor.command(eCommandeRequete::Description));
}

// What cannot be kept cannot be typed: the fields of a query open read-only take no keys.
TEST_F(FirstField, AQueryOpenReadOnlyTakesNoTextInItsDescription)
{
    struct Case
    {
        std::string name, creation, window, label;
    };
    for (const Case& query :
         {Case{"Lue", "CreeRequeteSimple(\"Lue\", \"Client.Nom\", \"Nom\")", "ReqSelectEdit", "SAI_LIBELLE"},
          Case{"Changee", "CreeRequeteModification(\"Changee\", \"Client\")", "RequeteModifEdit",
               "SAI_LIBELLEREQUETE"}})
    {
        SCOPED_TRACE(query.window);
        // Saved and closed first, so that the query can be opened again by its name, this time
        // read-only.
        editor.run(query.creation + "\nSauveRequete()\nFermeRequete()");
        ASSERT_TRUE(clGetTemplateRequete().OuvreParNomLogique(os::fromUtf8(query.name), true, false));
        ASSERT_FALSE(document().bEstModifiable());
        settle();
        user.expect(
            query.window,
            [&](test::Window& description)
            {
                for (const std::string& field : {std::string("SAI_NOMLOGIQUE"), query.label})
                {
                    // Where no text is, it shows the window's colour, not that of a field to fill.
                    QWidget& widget = description.widget(field);
                    const QImage look = widget.grab().toImage();
                    // Samples a point 6 pixels from the right edge at mid-height: in an image of
                    // 200 by 24, that is (194, 12).
                    EXPECT_EQ(look.pixelColor(look.width() - 6, look.height() / 2).name().toStdString(),
                              widget.palette().color(QPalette::Window).name().toStdString())
                        << field;
                    // The focus is given explicitly here, so that text left unchanged comes from
                    // the field refusing the keys and not from their going elsewhere.
                    description.widget(field).setFocus();
                    // For the first case, SAI_NOMLOGIQUE must still read "Lue" and SAI_LIBELLE
                    // must still be empty.
                    EXPECT_EQ(typedInto(description, field, "Autre"), field == "SAI_NOMLOGIQUE" ? query.name : "")
                        << field;
                }
                description.click("ANNULER");
            });
        ASSERT_TRUE(editor.command(eCommandeRequete::Description));
        editor.run("FermeRequete()");
    }
}
}  // namespace
