#include "description.h"

namespace
{

class Tris : public Description
{
protected:
    Tris()
    {
        editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                      AjouteRubriqueResultat(0, "Pays", "Client.Pays"))");
    }
};

// The item has left the result while its sort was being set: OK says why it cannot sort on it, and stays.
TEST_F(Tris, ARefusedSortSaysWhyAndTheWindowStaysOpen)
{
    Decrit(
        [&](Window& window)
        {
            user.expect("ReqSelectAjouteTriEx",
                        [&](Window& tri)
                        {
                            editor.run(R"(SupprimeRubriqueResultat("Pays"))");
                            tri.click("OK");
                            EXPECT_EQ(sDernierMessage(), "Seules les rubriques du résultat et les rubriques "
                                                         "paramètres peuvent être triées.");
                            EXPECT_TRUE(tri.isOpen());
                            tri.press("Escape");
                        });
            window.clickCell("TABLE_REQUETE", 2);
            window.pickFromButton("BTN_TRIER", "MENU_AddTriRubrique");
            window.press("Escape");
        });
    EXPECT_TRUE(clRequete().tabGetRubriquesTri().empty());
}

}  // namespace
