#include "description.h"

#include "commands/facades/requete_access.h"
#include "dialogs/select/refus.h"

namespace
{

// What the window works on changes under it, as another user's script could: OK says why it cannot be done, the
// window stays open, and Cancel undoes all that was done meanwhile.
TEST_F(Description, ARefusedChangeSaysWhyAndTheWindowStaysOpen)
{
    struct stCas
    {
        const char* pszFenetre;
        Gestes fnOuvre;
        Gestes fnChange;
        const char* pszEntreTemps;
        const char* pszRaison;
    };
    const stCas tabCas[] = {
        {"ReqSelectSaisieAlias", [](Window& w) { w.click("BTN_AFFICHER"); },
         [](Window& w) { w.type("SAI_ALIAS", "Origine"); }, R"(SupprimeRubriqueResultat("Pays"))",
         "Le résultat de la requête n'a pas de rubrique « Pays »."},
        {"ReqModifGroupe",
         [](Window& w) { w.doubleClickCell("TABLE_DETAIL", w.findRow("TABLE_DETAIL", "Regroupement :")); },
         [](Window& w) { w.choose("SEL_GROUPE", 2); }, R"(FSupprimeRubriqueGroupe("Pays"))",
         "La rubrique « Pays » n'est pas regroupée."},
    };
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom")
                  AjouteRubriqueResultat(0, "Pays", "Client.Pays")
                  AjouteRubriqueGroupe(1, "Pays"))");
    const CTString sAvant = clRequete().GenereSQL();
    for (const stCas& stUn : tabCas)
    {
        Decrit(
            [&](Window& window)
            {
                user.expect(stUn.pszFenetre,
                            [&](Window& fenetre)
                            {
                                stUn.fnChange(fenetre);
                                editor.run(stUn.pszEntreTemps);
                                fenetre.click("OK");
                                EXPECT_EQ(sDernierMessage(), stUn.pszRaison);
                                EXPECT_TRUE(fenetre.isOpen());
                                fenetre.press("Escape");
                            });
                window.clickCell("TABLE_REQUETE", 2);
                stUn.fnOuvre(window);
                window.press("Escape");
            });
        EXPECT_EQ(clRequete().GenereSQL(), sAvant) << stUn.pszFenetre;
    }
}

// OK goes by the facade's one outcome: what it turns down before any command is a refusal with its reason, what is so
// already closes the window, and an answer of no with nothing said is no success either.
TEST_F(Description, WhatTheFacadeTurnsDownItselfIsNoSuccess)
{
    editor.run(R"(CreeRequeteSimple("Essai", "Client.Nom", "Nom"))");
    CRequeteAccess clAcces(clDocument());
    clAcces.Charge();
    struct stCas
    {
        std::function<bool()> fnOperation;
        bool bAccepte;
        const char* pszMessage;
    };
    const stCas tabCas[] = {
        {[&] { return clAcces.bAfficheRubrique(u"Autre"); }, false, "Choisissez d'abord une rubrique dans la liste."},
        {[&] { return clAcces.bAgregat(eAgregat::Aucun, false); }, false, "Choisissez l'agrégat à calculer."},
        {[&] { return clAcces.bSelectionne(0) && clAcces.bAfficheRubrique(u"Nom"); }, true, ""},
        {[] { return false; }, false, "Cette modification n'a pas pu être faite."},
    };
    for (const stCas& stUn : tabCas)
    {
        SCOPED_TRACE(stUn.pszMessage);
        clAcces.AnnuleSelection();
        editor.messages.clear();
        EXPECT_EQ(bAccepte(clAcces, stUn.fnOperation), stUn.bAccepte);
        EXPECT_EQ(sDernierMessage(), stUn.pszMessage);
    }
}

}  // namespace

namespace
{

// Nothing is refused when the only item of the result becomes its sum: OK closes the window without a word.
TEST_F(Description, AnUnsortedItemBecomesAnAggregateWithoutAWord)
{
    editor.run(R"(CreeRequeteSimple("Essai", "Produit.Prix", "Prix"))");
    Decrit(
        [&](Window& window)
        {
            user.expect("ReqSelectComptage",
                        [&](Window& comptage)
                        {
                            comptage.click("OK");
                            EXPECT_EQ(sDernierMessage(), "");
                            EXPECT_FALSE(comptage.isOpen());
                            if (comptage.isOpen())
                                comptage.press("Escape");
                        });
            window.clickCell("TABLE_REQUETE", window.findRow("TABLE_REQUETE", "Produit.Prix"));
            window.click("BTN_SOMME");
            window.click("OK");
        });
    EXPECT_THAT(os::toUtf8(clRequete().GenereSQL()), testing::HasSubstr("SUM(Produit.Prix)"));
}

}  // namespace
