/*
 * Checks how the optimiser proposes and writes indexes, through the window of the open query, the
 * window of the whole project, the static audit, scripts and the engine called directly. The
 * fixture saves queries whose equality conditions call for keys on Client; the tests then compare
 * the proposals shown, the messages and the indexes found in the database. Accepting proposals
 * opens a second window, so its gestures have to be queued before the button is clicked. Some
 * tests damage, protect or alter the database on purpose to see how the windows react.
 */
#include "../requete_ouverte.h"
#include "commandes/editeur.h"
#include "contract/analyse.h"
#include "dialogs/optimiseur/audit.h"
#include "editor/document/commandes_requete.h"
#include "host/project/documentation.h"
#include "lib/verrou_base.h"
#include "platform/gui/data_package.h"
#include "platform/os/file.h"

#include <QProgressBar>

#include <thread>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string sCLE_VILLE = "Modification de la rubrique <Ville> du fichier <Client> en clé avec doublon.";
const std::string sCLE_COMPOSEE =
    "Création d'une clé composée, composée de <Pays> et <Prenom> dans le fichier <Client>.";

// Besides opening a query, the fixture plays the host of the static audit:
// AjouteAuditStatique(*this) hands back an entry through ajoute(), and the tests run that entry
// themselves.
class Optimiseur : public RequeteOuverte, public IAuditStatique
{
protected:
    // Adds one equality condition per column before saving. An empty list leaves a query without a
    // condition, for which no key is proposed.
    void CreeRequete(const std::string& sNom, const std::vector<std::string>& tabRubriquesEgales)
    {
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"Client.Nom\", \"Nom\")");
        for (const std::string& sRubrique : tabRubriquesEgales)
            editor.run("AjouteCondition(0, 1, 0, \"Client." + sRubrique + "\", 0, 0, \"x\")");
        editor.run("SauveRequete()");
    }

    // R2 and R3 ask for the same composed key, so three queries to optimise give only two distinct
    // proposals. Several tests rest on that difference.
    void CreeTroisRequetes()
    {
        CreeRequete("R1", {"Ville"});
        CreeRequete("R2", {"Pays", "Prenom"});
        CreeRequete("R3", {"Pays", "Prenom"});
    }

    test::Rows tabClesAjoutees() { return editor.sqlite("SELECT name FROM sqlite_schema WHERE name LIKE 'Optim%'"); }

    void ajoute(std::unique_ptr<IInfoAuditStatique> piNouvelle) override { piEntree = std::move(piNouvelle); }
    std::vector<Text> elements(eTypeElement eType) const override { return m_iProjet.elements(eType); }

    std::unique_ptr<IInfoAuditStatique> piEntree;

private:
    IProjet& m_iProjet = editor.project();
};

TEST_F(Optimiseur, EcritLaCleAccepteePuisNeProposePlusRien)
{
    CreeRequete("R", {"Pays", "Prenom"});
    user.expect("OptimRequete",
                [&](test::Window& fenetre)
                {
                    EXPECT_THAT(fenetre.entries("TABLE_MODIFCLE"), ElementsAre(HasSubstr(sCLE_COMPOSEE)));
                    // Which query it serves, on which columns, and what it spares: here, reading every client.
                    EXPECT_THAT(fenetre.text("LIB_INFORMATION"),
                                HasSubstr("La clé sur <Pays> et <Prenom> de la table Client sert la requête <R> : "
                                          "sans elle, SQLite doit lire toute la table à chaque exécution."));
                    // Queued from inside the first window's gestures: the second window opens
                    // during the click that follows.
                    user.expect("OptimModifAnalyse", [](test::Window& ecriture) { ecriture.click("OK"); });
                    fenetre.click("BTN_MODIFANALYSE");
                });
    editor.command(eCommandeRequete::Optimiser);
    EXPECT_EQ(tabClesAjoutees(), test::Rows{{"OptimCleComp_Pays_Preno"}});
    EXPECT_THAT(editor.sqlite("SELECT sql FROM sqlite_schema WHERE name = 'OptimCleComp_Pays_Preno'").at(0).at(0),
                HasSubstr("/* Clé composée ajoutée par l'optimiseur de performance des requêtes. */"));
    ASSERT_GE(editor.messages.size(), 2u);
    EXPECT_THAT(
        os::toUtf8(editor.messages.end()[-2]),
        HasSubstr("Index créé dans la base de données : « OptimCleComp_Pays_Preno » sur Client (Pays, Prenom)."));
    EXPECT_THAT(sDernierMessage(), HasSubstr("générer l'analyse maintenant"));
    EXPECT_EQ(editor.analysis().piGetFichierParNom(u"Client")->tabCles().size(), 3u);

    // Run again on the same query: the key just written satisfies it, so the window has nothing
    // left to offer.
    user.expect("OptimRequete",
                [](test::Window& fenetre)
                {
                    fenetre.screenshot("OptimRequete_rien");
                    EXPECT_TRUE(fenetre.isVisible("LIB_AUCUNE"));
                    fenetre.press("Escape");
                });
    editor.command(eCommandeRequete::Optimiser);
}

// Each reason why nothing is proposed is told as it is.
TEST_F(Optimiseur, DitPourquoiIlNeProposeRien)
{
    // sRaison is the one label to be visible: a query without a condition needs no key, a deletion
    // is not studied, and a database that cannot be read is a failure. The unreadable case comes
    // last because it ruins the file for good.
    const struct
    {
        std::string sScript;
        std::string sRaison;
    } tabCas[] = {
        {"CreeRequeteSimple(\"R\", \"Client.Nom\", \"Nom\")", "LIB_AUCUNE"},
        {"CreeRequeteSuppression(\"S\", \"Commande\")", "LIB_NONETUDIEE"},
        {"CreeRequeteSimple(\"Illisible\", \"Client.Nom\", \"Nom\")", "LIB_ECHEC"},
    };
    for (const auto& [sScript, sRaison] : tabCas)
    {
        editor.run(sScript);
        if (sRaison == "LIB_ECHEC")
            test::writeFile(editor.databasePath(), "pas une base");
        user.expect("OptimRequete",
                    [&](test::Window& fenetre)
                    {
                        for (const char* sLibelle : {"LIB_AUCUNE", "LIB_NONETUDIEE", "LIB_ECHEC"})
                            EXPECT_EQ(fenetre.isVisible(sLibelle), sLibelle == sRaison) << sLibelle;
                        fenetre.press("Escape");
                    });
        editor.command(eCommandeRequete::Optimiser);
    }
}

// Queries that could not be read are not queries that no key would help.
TEST_F(Optimiseur, DitQuellesRequetesDuProjetNOntPasPuEtreEtudiees)
{
    // Without a condition no proposal comes in either round, and only the labels tell a real
    // answer from a failed reading. The readable round has to come first, as the file is not
    // restored.
    CreeRequete("R", {});
    for (const bool bLisible : {true, false})
    {
        if (!bLisible)
            test::writeFile(editor.databasePath(), "pas une base");
        user.expect("OptimRequeteProjet",
                    [&](test::Window& fenetre)
                    {
                        EXPECT_FALSE(fenetre.isVisible("LIB_ECHECS"));
                        fenetre.click("BTN_ANALYSER");
                        EXPECT_EQ(fenetre.isVisible("LIB_ECHECS"), !bLisible);
                        EXPECT_EQ(fenetre.isVisible("LIB_AUCUNEPROPOSITION"), bLisible);
                        EXPECT_EQ(fenetre.isVisible("LIB_NONETUDIEES"), !bLisible);
                        EXPECT_FALSE(fenetre.isVisible("LIB_CONSIGNE"));
                        fenetre.press("Escape");
                    });
        editor.command(eCommandeEditeur::OptimiserProjet);
    }
}

// Uses a bare editor instead of the fixture: the commands come from a script and no window is
// expected. Run that way, they must neither report nor write anything.
TEST(OptimiseurPilote, NEcritRienDeLuiMeme)
{
    test::Editor editor;
    editor.run(R"(CreeRequeteSimple("R", "Client.Nom", "Nom")
                  AjouteRubriqueTri("Nom", 0)
                  OptimiseRequete()
                  OptimiseRequeteProjet())");
    EXPECT_THAT(editor.messages, IsEmpty());
    EXPECT_THAT(editor.sqlite("SELECT name FROM sqlite_schema WHERE name LIKE 'Optim%'"), IsEmpty());
}

TEST_F(Optimiseur, NeTouchePasUneBaseProtegee)
{
    CreeRequete("R", {"Ville"});
    // Protected before the window opens, yet the proposals are still shown; the refusal comes at
    // the click, and the window stays open.
    os::setReadOnly(editor.project().cheminAnalyse(), true);
    user.expect("OptimRequete",
                [&](test::Window& fenetre)
                {
                    fenetre.click("BTN_MODIFANALYSE");
                    EXPECT_TRUE(fenetre.isOpen());
                    fenetre.press("Escape");
                });
    editor.command(eCommandeRequete::Optimiser);
    EXPECT_THAT(sDernierMessage(), HasSubstr("ne peut pas être modifiée"));
    EXPECT_THAT(tabClesAjoutees(), IsEmpty());
}

TEST_F(Optimiseur, UneCleEcriteEntreTempsNEstPasUneModification)
{
    CreeRequete("R", {"Ville"});
    user.expect("OptimRequete",
                [&](test::Window& fenetre)
                {
                    // Covers the same column under another name after the proposals were worked
                    // out. The writing step then finds nothing to add, so no message claims a
                    // change, and the window has to be closed by hand.
                    editor.sqlite("CREATE INDEX Autre ON Client (Ville)");
                    user.expect("OptimModifAnalyse", [](test::Window& ecriture) { ecriture.click("OK"); });
                    fenetre.click("BTN_MODIFANALYSE");
                    fenetre.press("Escape");
                });
    editor.command(eCommandeRequete::Optimiser);
    EXPECT_THAT(editor.messages, IsEmpty());
}

TEST_F(Optimiseur, FusionneLesPropositionsDuProjetEtGardeLesCoches)
{
    CreeTroisRequetes();
    user.expect(
        "OptimRequeteProjet",
        [&](test::Window& fenetre)
        {
            fenetre.click("BTN_ANALYSER");
            EXPECT_FALSE(fenetre.isVisible("LIB_ECHECS"));
            fenetre.screenshot("OptimRequeteProjet_pertinence");
            // R2 and R3 are merged into one line with a score of 4, ahead of the key for Ville
            // that R1 alone asks for.
            EXPECT_THAT(fenetre.entries("TABLE_MODIFCLE_SCORE"),
                        ElementsAre(HasSubstr("4 | " + sCLE_COMPOSEE), HasSubstr("1 | " + sCLE_VILLE)));

            fenetre.choose("SEL_AFFICHAGE", 2);
            // Unticks the composed key in the view by query. The tick belongs to the proposal, not
            // to the view: the copy made from the view by file has an X only before Ville.
            fenetre.clickCell("TABLE_MODIFCLE_OBJET", 2, 1);
            fenetre.screenshot("OptimRequeteProjet_requete");
            // By file, a file's proposals come in the order the queries asked for them, whatever their score.
            fenetre.choose("SEL_AFFICHAGE", 3);
            fenetre.click("BTN_COPIER");
            EXPECT_EQ(
                os::toUtf8(gui::clipboard().text.value()),
                "X\tClient\tModification de la rubrique <Ville> du fichier Client en clé avec doublon.\r\n"
                "\tClient\tCréation d'une clé composée, composée de <Pays> et <Prenom> dans le fichier Client.\r\n");

            user.expect("OptimModifAnalyse", [](test::Window& ecriture) { ecriture.click("OK"); });
            fenetre.click("BTN_MODIFANALYSE");
        });
    editor.command(eCommandeEditeur::OptimiserProjet);
    EXPECT_EQ(tabClesAjoutees(), test::Rows{{"OptimCle_Client_Ville"}});
}

// The gauge counts the queries done, and a run that went to its end leaves it full, unchecked queries included.
TEST_F(Optimiseur, LaJaugeFinitPleine)
{
    CreeTroisRequetes();
    user.expect("OptimRequeteProjet",
                [&](test::Window& fenetre)
                {
                    // Unticks R3: two queries are studied, yet the gauge must reach 3 out of 3.
                    fenetre.clickCell("TABLE_OBJET", 3, 0);
                    fenetre.click("BTN_ANALYSER");
                    const auto& clJauge = dynamic_cast<QProgressBar&>(fenetre.widget("JAUGE_PROGRESSION"));
                    EXPECT_EQ(clJauge.maximum(), 3);
                    EXPECT_EQ(clJauge.value(), 3);
                    fenetre.press("Escape");
                });
    editor.command(eCommandeEditeur::OptimiserProjet);
}

TEST_F(Optimiseur, ReprendApresUneAnnulationEtIgnoreLesRequetesDecochees)
{
    CreeTroisRequetes();
    COptimiseRequete clMoteur;
    for (const TextView sNom : {u"R1", u"R2", u"R3"})
        clMoteur.bAjouteObjet(&editor.project(), sNom);

    // Cancels at the first progress call. R1 counts as analysed all the same and R2 does not, and
    // the interrupted run returns false.
    EXPECT_FALSE(clMoteur.bLance([&](TextView, int) { clMoteur.Annule(); }));
    EXPECT_TRUE(clMoteur.tabGetObjets()[0].bAnalyse && !clMoteur.tabGetObjets()[1].bAnalyse);
    EXPECT_THAT(clMoteur.tabGetListeTriee(), IsEmpty());
    EXPECT_EQ(clMoteur.tabGetVue(eVueOptim::Objet).size(), 1u);

    // The second run takes up R2 and R3 and drops R1, now unticked. That leaves two lines by query
    // but one by file, as both ask for the same key.
    clMoteur.tabGetObjets()[0].bSelectionne = false;
    EXPECT_TRUE(clMoteur.bLance());
    EXPECT_EQ(clMoteur.tabGetVue(eVueOptim::Objet).size(), 2u);
    EXPECT_EQ(clMoteur.tabGetVue(eVueOptim::Fichier).size(), 1u);
}

// Keeps, of each table printed, the check of each row.
class CImprimante final : public host::Printer, ISortieDossier
{
public:
    // The job writes into this same object through its private output interface, so the print is
    // captured in memory.
    void print(const Job& stTravail) override { stTravail.write(*this); }

    std::vector<std::vector<bool>> tabCoches;

private:
    void debuteChapitre(TextView) override {}
    void ecritTitre(TextView) override {}
    void ecritTexte(TextView) override {}
    void ecritCode(TextView) override {}
    void ecritImage(const gui::VectorPicture&) override {}
    // Starts one list per table, then reads the first cell of each row; a row must therefore have
    // at least one cell, as front() on an empty container is undefined.
    void ecritTable(const stTableDossier& stTable) override
    {
        std::vector<bool>& tabTable = tabCoches.emplace_back();
        for (const auto& tabCellules : stTable.tabLignes)
            tabTable.push_back(tabCellules.front().ePictogramme == ePictogrammeDossier::Coche);
    }
};

// What is printed is what the window shows, even before the checks were taken for a copy or another view.
TEST_F(Optimiseur, ImprimeLesCochesQueMontreLaFenetre)
{
    CreeTroisRequetes();
    editor.module().editor().AjouteAuditStatique(*this);
    piEntree->Execute();
    CImprimante clImprimante;
    editor.documentation().setPrinter(&clImprimante);
    user.expect("OptimRequeteAudit",
                [&](test::Window& fenetre)
                {
                    fenetre.clickCell("TABLE_MODIFCLE_SCORE", 1, 1);
                    fenetre.click("BTN_IMPRIMER");
                    fenetre.press("Escape");
                });
    piEntree->bAfficheDetails({});
    // The printer is a local object, so the documentation has to let go of it before it is
    // destroyed.
    editor.documentation().setPrinter(nullptr);
    using tabLignes = std::vector<bool>;
    // Three tables, by score, by query and by file, printed after the composed key was unticked.
    // By score: composed key off, Ville on. By query: R1 on, R2 and R3 off since they share the
    // unticked key. By file: Ville on, composed key off.
    EXPECT_THAT(clImprimante.tabCoches,
                ElementsAre(tabLignes{false, true}, tabLignes{true, false, false}, tabLignes{true, false}));
}

// The summary counts the queries, not the keys: two queries may ask for one key.
TEST_F(Optimiseur, LeResumeDeLAuditCompteLesRequetesAOptimiser)
{
    // Queries pile up from one case to the next. R3 repeats the key of R2 and still brings the
    // count to 2; R4 has no condition and leaves it at 2; R1 makes it 3.
    const struct
    {
        std::string sRequete;
        std::vector<std::string> tabRubriques;
        std::u16string sResume;
    } tabCas[] = {
        {"R2", {"Pays", "Prenom"}, u"L'analyseur a détecté qu'une requête peut être optimisée."},
        {"R3", {"Pays", "Prenom"}, u"L'analyseur a détecté que 2 requêtes peuvent être optimisées."},
        {"R4", {}, u"L'analyseur a détecté que 2 requêtes peuvent être optimisées."},
        {"R1", {"Ville"}, u"L'analyseur a détecté que 3 requêtes peuvent être optimisées."},
    };
    for (const auto& [sRequete, tabRubriques, sResume] : tabCas)
    {
        CreeRequete(sRequete, tabRubriques);
        editor.module().editor().AjouteAuditStatique(*this);
        piEntree->Execute();
        EXPECT_EQ(piEntree->sGetResume(), sResume) << sRequete;
    }
}

TEST_F(Optimiseur, LAuditResumeEtMeneAuxDetails)
{
    CreeTroisRequetes();
    editor.module().editor().AjouteAuditStatique(*this);
    piEntree->Execute();
    EXPECT_EQ(piEntree->sGetResume(), u"L'analyseur a détecté que 3 requêtes peuvent être optimisées.");

    user.expect("OptimRequeteAudit",
                [&](test::Window& fenetre)
                {
                    user.expect("OptimModifAnalyse", [](test::Window& ecriture) { ecriture.click("OK"); });
                    fenetre.click("BTN_MODIFANALYSE");
                });
    EXPECT_TRUE(piEntree->bAfficheDetails({}));
    // Execute has to run again to see the keys just written; with both in place nothing is left to
    // report.
    piEntree->Execute();
    EXPECT_TRUE(piEntree->bRienASignaler());
}

}  // namespace

namespace
{

// Whether another thread could take the database's context now.
bool bContexteLibre()
{
    bool bLibre = false;
    std::thread(
        [&]
        {
            const CVerrouContexteBase clEssai(false);
            bLibre = static_cast<bool>(clEssai);
        })
        .join();
    return bLibre;
}

// What the engine proposes must still hold when the keys are written: it keeps the database's context until then.
TEST_F(Optimiseur, TientLeContexteDeLaBaseJusquALEcriture)
{
    CreeRequete("R", {"Pays", "Prenom"});
    user.expect("OptimRequete",
                [&](test::Window& fenetre)
                {
                    EXPECT_FALSE(bContexteLibre());
                    user.expect("OptimModifAnalyse",
                                [](test::Window& ecriture)
                                {
                                    // The context is free as soon as the writing window is done,
                                    // while the optimiser window is still in its click.
                                    ecriture.click("OK");
                                    EXPECT_TRUE(bContexteLibre());
                                });
                    fenetre.click("BTN_MODIFANALYSE");
                });
    editor.command(eCommandeRequete::Optimiser);
    EXPECT_TRUE(bContexteLibre());
}

}  // namespace
