/*
 * Checks the window that receives dropped items, the one that asks for the index of an array item,
 * and the choice of a picture for a type. The first two are driven by gestures registered before
 * bOuvre, and the first also changes the query, as one step that a single undo takes back. The
 * pictures need neither window nor query.
 */
#include "../requete_ouverte.h"
#include "analysis/icones_types.h"
#include "dialogs/base/drop_rubrique.h"
#include "dialogs/base/sel_rub_tableau.h"
#include "platform/gui/pictures.h"

namespace
{

using test::Names;
using test::Window;
using testing::HasSubstr;
using Base = RequeteOuverte;

TEST_F(Base, DroppedItemsAreAddedAsTickedInOneStep)
{
    TListe<CRubAnalyse> tabDeposees;
    // Nom is already in the query and Absente is not in the analysis, so three of the five are
    // listed at first: Ville, Pays and Prenom.
    for (const TextView sRubrique : {u"Nom", u"Ville", u"Absente", u"Pays", u"Prenom"})
        tabDeposees.push_back(pclCreeRubAnalyseNom(u"Client", {}, sRubrique));
    user.expect("DropRubrique",
                [](Window& window)
                {
                    EXPECT_EQ(window.entries("TBL_RUBRIQUE").size(), 3U);
                    // Row 2 is Pays at this moment; it must be unticked before the next click,
                    // which brings Nom back and moves the rows.
                    window.clickCell("TBL_RUBRIQUE", 2, 1);
                    // Lets the items that the query already has be listed: Nom appears, unticked,
                    // and the ticks of the other rows are kept.
                    window.click("INT_SANSDOUBLON");
                    EXPECT_EQ(window.entries("TBL_RUBRIQUE"),
                              (Names{"[ ] | Client.Nom | Nom", "[x] | Client.Ville | Ville", "[ ] | Client.Pays | Pays",
                                     "[x] | Client.Prenom | Prenom"}));
                    window.click("OK");
                });
    EXPECT_TRUE(CTQDropRubrique(tabDeposees, clDocument(), {}).bOuvre());
    EXPECT_THAT(tabLignes(), testing::Contains("Roux|Paris|Léa"));

    clDocument().bUndo();
    EXPECT_EQ(clRequete().nGetNbRubriquesResultat(), 1);
}

TEST_F(Base, AnIndexStaysWithinItsArray)
{
    // Opened with 0, below the first index, the window proposes 1.
    CTQSelRubTableau clChoix(u"Vente.Mois", 0, 12, true, {});
    user.expect("SelRubTableau",
                [&](Window& window)
                {
                    EXPECT_EQ(window.text("CBX_INDICE"), "1");
                    window.type("CBX_INDICE", "13");
                    // 13 is refused at OK, not while it is typed, and the window stays open for
                    // another choice.
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("entre 1 et 12"));
                    window.choose("CBX_INDICE", "7");
                    window.click("OK");
                });
    EXPECT_TRUE(clChoix.bOuvre());
    EXPECT_EQ(clChoix.nGetIndice(), 7);
}

TEST(Icones, EachTypeHasThePictureOfItsFamily)
{
    EXPECT_EQ(IQBIcon::eGetIcone(eQBTYPES::Reel8), eIconeType::Reel);
    EXPECT_EQ(IQBIcon::eGetIcone(eQBTYPES::Entier8), eIconeType::Entier);
    EXPECT_EQ(IQBIcon::eGetIcone(eQBTYPES::MemoBinaire, eContenuMemo::Son), eIconeType::Son);
    // A content without a family of its own falls back to Chaine, while an unknown type gives
    // Inconnu.
    EXPECT_EQ(IQBIcon::eGetIcone(eQBTYPES::MemoBinaire, static_cast<eContenuMemo>(5)), eIconeType::Chaine);
    EXPECT_EQ(IQBIcon::eGetIcone(static_cast<eQBTYPES>(99)), eIconeType::Inconnu);
    // Goes one past the last picture: 0 to 12 must have one, 13 must not.
    for (int nIcone = 0; nIcone <= 13; ++nIcone)
        EXPECT_EQ(gui::hasPicture(IQBIcon::sGetImage(static_cast<eIconeType>(nIcone))), nIcone < 13) << nIcone;
}

}  // namespace
