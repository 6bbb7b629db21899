/*
 * Checks the editor's smaller windows: options, choice of a project, alias of a file and full-text
 * search. Gestures are registered with user.expect before the window opens, then the test reads
 * what the window returns, what was stored or which rows the query gives. The plain tests share
 * the ordinary open query, while the full-text ones build their own FTS5 table.
 */
#include "../requete_ouverte.h"
#include "commandes/editeur.h"
#include "dialogs/misc/alias_fichier.h"
#include "dialogs/misc/ouvre_projet.h"
#include "dialogs/misc/recherche_full_text.h"
#include "model/config_editeur.h"
#include "platform/gui/file_chooser.h"

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;
using testing::StartsWith;

using FenetresDiverses = RequeteOuverte;

TEST_F(FenetresDiverses, LesOptionsSontGardeesEtRetrouvees)
{
    user.expect("ConfigurationRequete",
                [](test::Window& window)
                {
                    window.choose("CBX_AFFICHAGEANALYSE", 4);
                    window.click("INT_NOWARNING");
                    window.click("OK");
                });
    editor.command(eCommandeEditeur::Options);

    // A fresh object filled by Charge shows that the options were really stored, not just kept in
    // the memory of the running editor.
    CConfigEditeurRequete clRelue;
    clRelue.Charge();
    EXPECT_EQ(clRelue.eGetModeAffichage(), eModeAffichageAnalyse::Table);
    // Asking for one fixed display means that the last one used is no longer remembered, so a
    // single choice in the list settles both values.
    EXPECT_FALSE(clRelue.bMemoriseModeAffichage());
    EXPECT_TRUE(clRelue.bSansAvertissement());

    user.expect("ConfigurationRequete",
                [](test::Window& window)
                {
                    EXPECT_EQ(window.text("CBX_AFFICHAGEANALYSE"), "Toujours en table");
                    window.click("ANNULER");
                });
    // The second command leads to the same window, which must show the choice stored through the
    // first.
    editor.command(eCommandeEditeur::OptionsBarreOutils);
}

TEST_F(FenetresDiverses, LeProjetSeChoisitParmiLesRecentsOuSurLeDisque)
{
    // Stands in for the system's file chooser while it is in scope and answers with a fixed path,
    // so no real dialog opens.
    const gui::FileChooserReplacement clChoix([](const gui::FileRequest&) { return u"/ailleurs/autre.tqp"; });
    user.expect("OuvrePRJ",
                [this](test::Window& window)
                {
                    EXPECT_EQ(window.text("PRJ"), os::toUtf8(editor.project().chemin()));
                    window.click("BTN_PARCOURIR");
                    // The browsed project joins the list after the recent one, under a name taken
                    // from its path: /ailleurs/autre.tqp becomes autre.
                    EXPECT_THAT(window.entries("TABLEPRJ"),
                                ElementsAre(StartsWith("boutique"), "autre | /ailleurs/autre.tqp"));
                    // Going back to the first row checks that the selected line decides, not the
                    // last file browsed.
                    window.clickCell("TABLEPRJ", 1);
                    window.click("OUI");
                });
    COuvrePRJ clFenetre({});
    ASSERT_TRUE(clFenetre.bOuvre());
    EXPECT_EQ(clFenetre.sGetChemin(), editor.project().chemin());
}

TEST_F(FenetresDiverses, UnAliasDoitEtreLibre)
{
    clAcces().bAjouteFichierSource(u"Vendeur", u"Chef");
    user.expect("AliasFichier",
                [this](test::Window& window)
                {
                    EXPECT_THAT(window.entries("COMBO_ALIAS"), ElementsAre("Chef"));
                    // Choice 3 is the alias typed by hand. OK is first clicked with nothing typed,
                    // which is refused.
                    window.choose("SEL_ALIAS", 3);
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), StartsWith("Vous devez saisir"));
                    window.type("SAISIE_ALIAS", "Nom");
                    window.click("OK");
                    EXPECT_THAT(sDernierMessage(), HasSubstr("<Nom>"));
                    // Each refusal keeps the window open, so one set of gestures covers the empty
                    // entry, the refused name and finally a free one.
                    window.type("SAISIE_ALIAS", "Adjoint");
                    window.click("OK");
                });
    CTQSaisieAliasFichier clFenetre(clAcces(), u"Vendeur", {}, true, {}, true, true);
    ASSERT_TRUE(clFenetre.bOuvre());
    EXPECT_EQ(clFenetre.sGetAlias(), u"Adjoint");
}

// The aliases the query gives the file are offered in the order of its files; the current one is chosen again.
TEST_F(FenetresDiverses, LAliasCourantEstRepropose)
{
    clAcces().bAjouteFichierSource(u"Vendeur", u"Chef");
    clAcces().bAjouteFichierSource(u"Vendeur", u"Adjoint");
    // An empty alias selects 1, one that the query already gives the file selects 2, and an
    // unknown one falls to 3, the typed alias.
    const std::pair<Text, int> cases[] = {{u"", 1}, {u"Adjoint", 2}, {u"Autre", 3}};
    for (const auto& [sAlias, nChoix] : cases)
    {
        user.expect("AliasFichier",
                    [nChoix](test::Window& window)
                    {
                        EXPECT_THAT(window.entries("COMBO_ALIAS"), ElementsAre("Chef", "Adjoint"));
                        EXPECT_EQ(nLitChampEntier(u"SEL_ALIAS"), nChoix);
                        window.click("OK");
                    });
        CTQSaisieAliasFichier clFenetre(clAcces(), u"Vendeur", sAlias, true, {}, false, true);
        ASSERT_TRUE(clFenetre.bOuvre());
        // Validating without touching anything must give back the alias received, including Autre,
        // which the list does not offer.
        EXPECT_EQ(clFenetre.sGetAlias(), sAlias);
    }
}

class FullText : public RequeteOuverte
{
protected:
    // Two rows out of five contain café: once in a long text for "peu", twice in a short one for
    // "beaucoup". FTS5 ranks the second higher, yet it is inserted last, so insertion order cannot
    // pass for order of relevance.
    FullText()
        : RequeteOuverte("Note.Titre", {.schema = R"(
              CREATE VIRTUAL TABLE Note USING fts5 (Titre, Texte);
              INSERT INTO Note VALUES ('peu', 'un long texte qui ne parle de café qu''une fois, et de thé'),
                  ('rien', 'eau'), ('vide', 'lait'), ('autre', 'sel'), ('beaucoup', 'café café');)"})
    {
    }

    // nLigne is the line of an existing search, or nNOUVELLE to create one. The result is true
    // when the window is validated.
    bool bEdite(int nLigne, const std::function<void(test::Window&)>& fnGestes)
    {
        user.expect("ReqSelectSetRechFullText", fnGestes);
        return CTQReqSelectSetRechFullText(clAcces(), nLigne, {}).bOuvre();
    }

    // Makes the full-text index of Note the selected item, from which a new search starts. The
    // table must exist and have at least one index, as neither is checked before use.
    void TientIndex()
    {
        const Text sIndex = editor.analysis().piGetFichierParNom(u"Note")->tabIndexFullText().front().sNom;
        clAcces().SelectionneRubrique(pclCreeRubAnalyseNom(u"Note", {}, sIndex));
    }
};

TEST_F(FullText, UneRechercheGardeLesLignesQuiRepondentLesMeilleuresDAbord)
{
    // Its row comes after that of the search, which must not take it for its own.
    AjouteCondition(u"Note", u"Texte", eOperateur::Different, u"x");
    TientIndex();
    ASSERT_TRUE(bEdite(CTQReqSelectSetRechFullText::nNOUVELLE,
                       [](test::Window& window)
                       {
                           window.type("SAI_VALEUR", "café");
                           window.click("OK");
                       }));
    // The other condition, Texte different from x, holds for all five rows, so the search alone
    // reduces them to two.
    EXPECT_THAT(tabLignes(), ElementsAre(StartsWith("beaucoup|"), StartsWith("peu|")));

    // The current line must be that of the search and not of the condition after it; finding café
    // again in the window proves it.
    ASSERT_TRUE(bEdite(clAcces().nGetLigneCourante(),
                       [](test::Window& window)
                       {
                           EXPECT_EQ(window.text("SAI_VALEUR"), "café");
                           window.type("SAI_VALEUR", "café thé");
                           window.click("Int_DistinctALL");
                           window.click("Int_TRI");
                           window.click("OK");
                       }));
    // Only "peu" contains both café and thé. The sort has been switched off too, so no sort item
    // may remain in the query.
    EXPECT_THAT(tabLignes(), ElementsAre(StartsWith("peu|")));
    EXPECT_THAT(clRequete().tabGetRubriquesTri(), SizeIs(0));
}

TEST_F(FullText, LIndexSeChoisitEtLesMotsPeuventVenirDUnParametre)
{
    TientIndex();
    ASSERT_TRUE(
        bEdite(CTQReqSelectSetRechFullText::nNOUVELLE,
               [this](test::Window& window)
               {
                   user.expect(
                       "ReqSelectSelIndexFullText",
                       [this](test::Window& choix)
                       {
                           // The table itself is not an index, so OK is refused and the picker
                           // stays open. The index is the node of the same name below it.
                           choix.clickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables virtuelles", "Note"});
                           choix.click("OK");
                           EXPECT_EQ(sDernierMessage(), "Vous devez sélectionner un index full-text.");
                           choix.doubleClickNode("TV_ANALYSEDOSSIER", {"Analyse", "Tables virtuelles", "Note", "Note"});
                       });
                   window.click("BTN_AUTREINDEX");
                   window.choose("SEL_VALEUR", 2);
                   window.type("SAI_PARAM", "Mots");
                   window.click("OK");
               }));
    // The value is set after the window has closed, which requires validation to have created the
    // parameter Mots. With lait, only the row "vide" matches.
    clRequete().pclChercheParametre(u"Mots")->SetValeur(u"lait");
    EXPECT_THAT(tabLignes(), ElementsAre(StartsWith("vide|")));
}

}  // namespace
