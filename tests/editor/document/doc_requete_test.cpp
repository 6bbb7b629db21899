/*
 * Drives query documents through scripts run in a test editor, then checks the outcome in the
 * model, the messages shown, the code editor or the bytes of the query files. Queries are usually
 * created, saved and closed first, so that the step under test starts from what a file holds.
 * Commands are executed directly on the active document where a test needs their result or has no
 * script for the step. The document template is reached through a free function, not through the
 * editor object, so both must belong to the one editor alive at that moment.
 */
#include "commands/requete/requete_entiere.h"
#include "commands/requete/unions.h"
#include "contract/projet/service_code.h"
#include "editor/document/lecture_seule_sql.h"
#include "editor/document/template_requete.h"
#include "host/project/code_service.h"
#include "model/chargement.h"
#include "platform/os/path.h"
#include "support/editor/test_editor.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{

// GoogleTest builds a new fixture for each test, so each one starts with its own editor and no
// query left by another.
class DocRequete : public testing::Test
{
protected:
    // Looked up again at each call: after a script opens or creates another query, the same
    // expression gives another document. Keep a reference where a test must go on with the earlier
    // one.
    CDocRequete& clActif() { return editor.active<CDocRequete>(); }

    // Leaves the query on disk and closed. The names are pasted into the script between quotes, so
    // they must hold no quote or backslash.
    void CreeSimple(const std::string& sNom, const std::string& sRubrique)
    {
        editor.run("CreeRequeteSimple(\"" + sNom + "\", \"" + sRubrique +
                   "\", \"Nom\")\nSauveRequete()\nFermeRequete()");
    }

    // Builds the union through the template's callback, adding the parts in the order given, and
    // leaves it saved and closed. A part that is itself a union must have been created before.
    void CreeUnion(TextView sNom, std::initializer_list<TextView> tabParties)
    {
        const auto bRemplit = [&](CDocRequete& clDocument)
        {
            clDocument.clGetRequete().SetType(eTypeRequete::Union);
            // Stops at the first part that is refused; the callback then returns false and the
            // creation is expected to fail with it.
            return std::ranges::all_of(
                tabParties, [&](TextView sPartie)
                { return clDocument.nExecute<CFAjouteRequeteUNION>(sPartie) == eExecution::Faite; });
        };
        // A fatal assertion returns from the function that holds it, which is why this helper
        // returns void. It ends the helper, not the calling test.
        ASSERT_TRUE(clGetTemplateRequete().pclCreeRequete(sNom, bRemplit));
        editor.run("SauveRequete()\nFermeRequete()");
    }

    // As its file has it, without the adjustments of an open.
    static CTString sPremiereColonne(TextView sRequete)
    {
        return pclChargeRequete(nullptr, sRequete)->pclGetRubriqueResultat(0)->sGetNom();
    }

    test::Editor editor;
};

TEST_F(DocRequete, ASavedChangeReachesUnionsOfUnions)
{
    CreeSimple("Clients", "Client.Nom");
    CreeSimple("Vendeurs", "Vendeur.Nom");
    CreeUnion(u"Personnes", {u"Clients", u"Vendeurs"});
    // Tous reaches Clients only through Personnes, so the rename has to travel two levels: Clients
    // to Personnes, then Personnes to Tous.
    CreeUnion(u"Tous", {u"Personnes", u"Vendeurs"});

    editor.run(R"(OuvreRequete("Clients")
                  RenommeRubriqueResultat("Nom", "Patronyme")
                  SauveRequete())");
    EXPECT_EQ(sPremiereColonne(u"Personnes"), u"Patronyme");
    EXPECT_EQ(sPremiereColonne(u"Tous"), u"Patronyme");
    // Only Clients is still open: the two unions were brought up to date in their files without
    // leaving a document behind.
    EXPECT_EQ(clGetTemplateRequete().documents().size(), 1U);
}

TEST_F(DocRequete, AUnionThatCannotFollowIsReportedAndCatchesUpWhenOpened)
{
    CreeSimple("Clients", "Client.Nom");
    CreeUnion(u"Personnes", {u"Clients"});
    // With the owner's read right alone, the union can still be loaded but its file can't be
    // rewritten when Clients is saved.
    std::filesystem::permissions(editor.queryPath(u"Personnes"), std::filesystem::perms::owner_read);

    editor.run("OuvreRequete(\"Clients\")\nRenommeRubriqueResultat(\"Nom\", \"Patronyme\")");
    // Saved by a direct call to get its result: the save of Clients succeeds even though a union
    // that depends on it could not be written. That failure shows as a single message.
    EXPECT_TRUE(clActif().DoFileSave());
    ASSERT_EQ(editor.messages.size(), 1U);
    EXPECT_THAT(os::toUtf8(editor.messages[0]), HasSubstr("protégé en écriture"));

    // The file still has the old name, so Patronyme can only come from the adjustment made while
    // opening.
    editor.run(R"(OuvreRequete("Personnes"))");
    EXPECT_EQ(clActif().clGetRequete().pclGetRubriqueResultat(0)->sGetNom(), u"Patronyme");
}

// The union has changes of the user's own, which only the user may decide to save.
TEST_F(DocRequete, AnOpenUnionWithChangesOfItsOwnFollowsWithoutBeingSaved)
{
    CreeSimple("Clients", "Client.Nom");
    CreeSimple("Vendeurs", "Vendeur.Nom");
    CreeUnion(u"Personnes", {u"Clients"});
    // Taken before the union is opened, to prove later that saving Clients did not touch this
    // file.
    const std::string sUnion = test::readFile(os::toUtf8(editor.queryPath(u"Personnes")));
    editor.run(R"(OuvreRequete("Personnes"))");
    CDocRequete& clUnion = clActif();
    // First step in the union's undo history, and what makes it modified before Clients changes.
    // It brings the sources from 1 to 2.
    ASSERT_EQ(clUnion.nExecute<CFAjouteRequeteUNION>(u"Vendeurs"), eExecution::Faite);

    editor.run(R"(OuvreRequete("Clients")
                  RenommeRubriqueResultat("Nom", "Patronyme")
                  SauveRequete())");
    EXPECT_EQ(test::readFile(os::toUtf8(editor.queryPath(u"Personnes"))), sUnion);
    // The open document follows in memory while its file keeps the old bytes.
    EXPECT_EQ(clUnion.clGetRequete().pclGetRubriqueResultat(0)->sGetNom(), u"Patronyme");
    EXPECT_TRUE(clUnion.IsModified());
    EXPECT_EQ(clUnion.clGetRequete().nGetNbFichiersSource(), 2);
    // The rename that came from Clients is a step of its own, on top of the user's. The first undo
    // takes back the rename, the second the added part, so the sources go from 2 to 1.
    ASSERT_TRUE(clUnion.bUndo());
    EXPECT_TRUE(clUnion.bUndo());
    EXPECT_EQ(clUnion.clGetRequete().nGetNbFichiersSource(), 1);
}

// The union follows its part through the rename command, and the host hears of it as of a rename by the user.
TEST_F(DocRequete, AUnionRenamesItsItemAsTheUserWould)
{
    CreeSimple("Clients", "Client.Nom");
    CreeUnion(u"Personnes", {u"Clients"});
    editor.run(R"(OuvreRequete("Personnes"))");
    std::vector<std::string> tabRenommages;
    const auto pclAbonnement = editor.events().abonne(
        eEvenement::RubriqueRenommee,
        [&](const stEvenement& stNouvelle)
        {
            // The filter leaves out the event for Clients itself, whose own item is renamed by the
            // script. Each kept entry reads as old name, ">", new name, a space and the options in
            // decimal.
            if (stNouvelle.stElement.sNom == u"Personnes")
                tabRenommages.push_back(os::toUtf8(stNouvelle.sMembre + u">" + stNouvelle.sNouveauNom) + " " +
                                        std::to_string(stNouvelle.nOptions));
        });

    editor.run(R"(OuvreRequete("Clients")
                  RenommeRubriqueResultat("Nom", "Patronyme")
                  SauveRequete())");
    // Exactly one entry: the union must announce the rename once, with the same options as
    // expected here, and not once more when Clients is saved.
    EXPECT_THAT(tabRenommages, testing::ElementsAre("Nom>Patronyme 48"));
}

TEST_F(DocRequete, ChangesThatAreNotSavedAreGoneAtTheNextOpen)
{
    CreeSimple("Clients", "Client.Nom");
    // Lecteur is built on the new name while it exists only in memory, and stays open. The last
    // line makes Clients active again, so that the close below applies to it and not to Lecteur.
    editor.run(R"(OuvreRequete("Clients")
                  RenommeRubriqueResultat("Nom", "Patronyme")
                  CreeRequeteSimple("Lecteur", "Clients.Patronyme", "Nom")
                  OuvreRequete("Clients"))");
    clActif().FermeSansSauver();
    editor.run(R"(OuvreRequete("Clients"))");
    // The file never received the rename, so the old name returns, even though another open query
    // was built on Patronyme.
    EXPECT_EQ(clActif().clGetRequete().pclGetRubriqueResultat(0)->sGetNom(), u"Nom");
    EXPECT_FALSE(clActif().IsModified());
}

// A script's question gets its default answer, which must never be Yes to writing a query.
TEST_F(DocRequete, AScriptsCloseDropsWhatItHasNotSaved)
{
    CreeSimple("Q", "Client.Nom");
    const std::string sOctets = test::readFile(os::toUtf8(editor.queryPath(u"Q")));
    // Cleared so that the check below counts only what the two closes show.
    editor.messages.clear();
    editor.run(R"(OuvreRequete("Q")
                  AjouteRubriqueResultat(0, "Autre", "Client.Nom")
                  FermeRequete()
                  CreeRequeteSimple("Neuve", "Client.Nom", "Nom")
                  FermeRequete())");
    EXPECT_THAT(editor.messages, testing::ElementsAre());
    // Two cases: Q has a file, which must keep its bytes, and Neuve has none, which must not be
    // created by the close.
    EXPECT_EQ(test::readFile(os::toUtf8(editor.queryPath(u"Q"))), sOctets);
    EXPECT_FALSE(std::filesystem::exists(os::toUtf8(editor.queryPath(u"Neuve"))));
    editor.run(R"(OuvreRequete("Q"))");
    // One column, not two: the reopened query comes from the file and not from the dropped
    // document with its added Autre.
    EXPECT_EQ(clActif().clGetRequete().nGetNbRubriquesResultat(), 1);
}

TEST_F(DocRequete, WhatIsTypedInTheCodeEditorIsSavedAndCanBeUndone)
{
    CreeSimple("Q", "Client.Nom");
    editor.run(R"(OuvreRequete("Q"))");
    // Puts the query in SQL text mode with a known text, which is the state that the undo must
    // bring back.
    clActif().nExecute<CFoncChangeModeRequete>(u"SELECT 1");
    clActif().MiseAJour();
    // Typed in the code editor only, with no command executed. The save has to collect it first,
    // and as a step that can be undone. The text is deliberately incomplete SQL: the save takes it
    // as it is.
    editor.code().type(u"Q", u"SELECT pas encore fini FROM");

    editor.run("SauveRequete()\nUndo()");
    EXPECT_EQ(editor.code().code(u"Q"), u"SELECT 1");
    // Drops the undone state, so that the reopened text is the one the save wrote: the undo
    // changed the document, not the file.
    clActif().FermeSansSauver();
    editor.run(R"(OuvreRequete("Q"))");
    EXPECT_EQ(editor.code().code(u"Q"), u"SELECT pas encore fini FROM");
}

// The host's copy of a diagram's text is written only when something reads it. Read after each step, it must be that
// step's text; a viewer that shows it is told of each new text, and reads it at once.
TEST_F(DocRequete, TheHostsTextOfADiagramIsThatOfItsLastStep)
{
    // Reads the text back from inside the notification, so it records what the service answers at
    // that very moment. A service that notified before its copy was ready would leave an old text
    // in the list.
    struct stVisionneuse final : host::CodeViewer
    {
        explicit stVisionneuse(host::CodeService& clService) : clService(clService) {}
        void showCode(TextView) override {}
        void codeChanged(TextView sNom) override { tabLus.emplace_back(clService.code(sNom)); }

        host::CodeService& clService;
        std::vector<Text> tabLus;
    };
    // The steps run in order on the same document and each changes the SQL, undo and redo
    // included, so a text left over from the step before can't pass for the current one.
    const std::vector<std::string> tabEtapes = {R"(CreeRequeteSimple("Q", "Client.Nom", "Nom"))",
                                                R"(AjouteRubriqueResultat(0, "Autre", "Client.Nom"))", "Undo()",
                                                "Redo()", R"(AjouteRubriqueTri("Autre", 0))"};

    // The first pass reads the text on demand after each step; the second takes it from the
    // viewer's notifications. Both must give the SQL generated from the model.
    for (const bool bVue : {false, true})
    {
        SCOPED_TRACE(bVue ? "shown" : "not shown");
        stVisionneuse clVisionneuse(editor.code());
        if (bVue)
            editor.code().setViewer(&clVisionneuse);
        for (const std::string& sEtape : tabEtapes)
        {
            editor.run(sEtape);
            const Text sLu = bVue ? clVisionneuse.tabLus.back() : editor.code().code(u"Q");
            EXPECT_EQ(sLu, clActif().clGetRequete().GenereSQL()) << sEtape;
        }
        // Text produced from the diagram must not count as something typed in the code editor.
        EXPECT_FALSE(editor.code().estModifie(u"Q"));
        clActif().FermeSansSauver();
        EXPECT_FALSE(editor.code().connait(u"Q"));
        // The viewer is local to this pass and the service keeps a bare pointer to it, so it must
        // be detached before the end of the block. The next pass sets its own.
        editor.code().setViewer(nullptr);
    }
}

TEST_F(DocRequete, AQueryThatWasNeverSavedStaysModifiedWhateverIsUndone)
{
    // Adds a column and takes it back, which ends in the state it started from. It is used once
    // before the first save and once after, with opposite results expected.
    const std::string sAjouteEtAnnule = R"(AjouteRubriqueResultat(0, "Autre", "Client.Nom")
                                           Undo())";
    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom"))");
    editor.run(sAjouteEtAnnule);
    // One undo more than the added column needs, to go back as far as the history allows.
    editor.run("Undo()");
    EXPECT_TRUE(clActif().IsModified()) << "no file holds it yet";

    editor.run("SauveRequete()\n" + sAjouteEtAnnule);
    EXPECT_FALSE(clActif().IsModified()) << "back to what its file holds";
}

TEST_F(DocRequete, OpeningTakesTheSpellingOfTheAnalysis)
{
    CreeSimple("Q", "Client.Nom");
    editor.run(R"(OuvreRequete("Q"))");
    // Changes the names straight in the model, without a command, so that the saved file spells
    // them differently from the analysis. The reference belongs to the open document and must not
    // be used once the script below has closed it.
    CRubAnalyse& clRubrique = *clActif().clGetRequete().pclGetRubriqueAnalyse(0);
    clRubrique.SetNom(u"NOM");
    clRubrique.pclGetFichier()->SetNom(u"client");

    editor.run("SauveRequete()\nFermeRequete()\nOuvreRequete(\"Q\")");
    EXPECT_EQ(clActif().clGetRequete().pclGetRubriqueAnalyse(0)->pszGetNomComplet(), u"Client.Nom");
}

TEST_F(DocRequete, AnEmbeddedQueryTellsItsOwnerWhetherItChangedAndExportsUnderAPlainName)
{
    // Stands for the document that contains the query. It keeps the last command code received; 0
    // means that none came.
    struct CProprietaire : docview::Document
    {
        bool OnCmdMsg(const docview::Command& stCommande) override
        {
            nCode = stCommande.code;
            return true;
        }
        int nCode = 0;
    };

    for (const bool bModifiee : {false, true})
    {
        CProprietaire clProprietaire;
        auto& clDocument = static_cast<CDocRequete&>(clGetTemplateRequete().CreateNewDocument());
        // The "$" comes out as "_" in the exported title, with "Export_" in front: Etat$Source
        // gives Export_Etat_Source.
        clDocument.SetTitle(u"Etat$Source");
        ASSERT_TRUE(clDocument.bCreeRequete(true, eModeOuverture::Integre));
        clDocument.SetElementProjet(&clProprietaire);
        // Set by hand after the creation, so that both passes differ only by this flag, which
        // decides the code sent at the close.
        clDocument.SetModifiedFlag(bModifiee);

        ASSERT_TRUE(clDocument.bPrepareSauvegarde());
        CDocRequete* pclCopie = clGetTemplateRequete().pclExporteRequete(clDocument.clGetRequete(), true);
        ASSERT_TRUE(pclCopie);
        // The copies are not closed, so the name is already taken in the second pass and gets a 1
        // at its end. This ties the expected titles to the order false, then true.
        EXPECT_EQ(pclCopie->title(), bModifiee ? u"Export_Etat_Source1" : u"Export_Etat_Source");

        // The owner is told during this call, so it has to be connected before and still be alive
        // here.
        clDocument.OnCloseDocument();
        EXPECT_EQ(clProprietaire.nCode, bModifiee ? CDocRequete::nFERMEE_MODIFIEE : CDocRequete::nFERMEE_INCHANGEE);
    }
}

// No query uses a copy yet: what became of the original is none of its users' business.
TEST_F(DocRequete, AnExportedCopyStartsWithAnEmptyChangeLog)
{
    // Renames once between two saves and once after the last, so the source's log covers both a
    // saved change and one that is not.
    editor.run(R"(CreeRequeteSimple("Source", "Client.Nom", "Nom")
                  SauveRequete()
                  RenommeRubriqueResultat("Nom", "Client")
                  SauveRequete()
                  RenommeRubriqueResultat("Client", "Qui"))");
    // Kept by reference because the active document may no longer be the source once the export
    // has created its copy.
    CGenerationRequete& clJournal = clActif().clGetRequete().clGetJournal();
    // Without a history in the source, an empty one in the copy would prove nothing.
    ASSERT_FALSE(clJournal.tabGetHistorique().empty());

    CDocRequete* pclCopie = clGetTemplateRequete().pclExporteRequete(clActif().clGetRequete(), false, u"Copie");
    ASSERT_TRUE(pclCopie);
    // Consolidated before it is read, so that the check covers the log in its consolidated state
    // too.
    pclCopie->clGetRequete().clGetJournal().Consolide();
    EXPECT_TRUE(pclCopie->clGetRequete().clGetJournal().tabGetHistorique().empty());
    // The source keeps its history: the copy has a log of its own, and emptying one does not empty
    // the other.
    EXPECT_FALSE(clJournal.tabGetHistorique().empty());
    pclCopie->FermeSansSauver();
}

// An element that is loaded but neither open nor in the project, such as one that a script holds, keeps its name.
TEST_F(DocRequete, AnExportTakesANameThatNoLoadedQueryHolds)
{
    editor.run("CreeRequeteSimple(\"Source\", \"Client.Nom\", \"Nom\")\nSauveRequete()");
    // Holding this reference keeps a query named Copie loaded without any document for it. It must
    // live until the export has chosen its name.
    const TRef<CRequete> pclTenue = pclNouvelleRequete(u"Copie", nullptr);
    ASSERT_TRUE(pclTenue);

    CDocRequete* pclCopie = clGetTemplateRequete().pclExporteRequete(clActif().clGetRequete(), false, u"Copie");
    ASSERT_TRUE(pclCopie);
    EXPECT_EQ(pclCopie->title(), u"Copie1");
    // The copy must be a new object with the source's single column, not the held query found
    // again by its name.
    EXPECT_NE(&pclCopie->clGetRequete(), pclTenue.get());
    EXPECT_EQ(pclCopie->clGetRequete().nGetNbRubriquesResultat(), 1);
}

TEST(ProduitRapports, OnlyATextThatReadsIsSaved)
{
    // Writing words are harmless inside a quoted string, in a trailing comment or as the function
    // REPLACE(...), while REPLACE INTO after a WITH counts as a write. A SELECT inside an UPDATE
    // or in a comment does not make the text a reading one. Both texts that open with a comment
    // are expected to be refused, even the one whose statement is a SELECT.
    const std::pair<TextView, bool> CAS[] = {
        {u"select 'a;DELETE', REPLACE(x, 1, 2) from t; -- DELETE", true},
        {u"WITH v AS (SELECT 1) SELECT * FROM v", true},
        {u"UPDATE t SET a = (SELECT 1)", false},
        {u"DROP TABLE t", false},
        {u"-- SELECT\r\nSELECT 1", false},
        {u"SELECT 1; DELETE FROM T", false},
        {u"/* SELECT */ DELETE FROM T", false},
        {u"WITH v AS (SELECT 1) DELETE FROM T", false},
        {u"WITH v AS (SELECT 1) REPLACE INTO T SELECT * FROM v", false},
    };
    for (const auto& [sSQL, bLecture] : CAS)
        EXPECT_EQ(bTexteEnLectureSeule(sSQL), bLecture) << os::toUtf8(sSQL);

    test::Editor editor({.product = eProduit::Rapports});
    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom"))");
    editor.active<CDocRequete>().nExecute<CFoncChangeModeRequete>(u"SELECT 1; DELETE FROM Client");
    // The refusal comes at the save. The document stays open and modified, and no file is created.
    EXPECT_FALSE(editor.attempt("SauveRequete()").ok);
    EXPECT_TRUE(editor.active().IsModified());
    EXPECT_FALSE(std::filesystem::exists(editor.queryPath(u"Q")));
}

// The query's file would keep the text up to the NUL only, and that is what would then run.
// The end-user reports product writes only the queries that it made itself; any other is one of its samples.
TEST(ProduitRapports, AQueryFileMadeByAnotherProductOpensAsASample)
{
    // One editor at a time: each binds the module.
    test::TempDir dossier;
    // The file is copied outside the first editor's project, so that it is still there once that
    // editor is gone.
    const std::string sBureau = dossier.file("Q.tqr");
    {
        test::Editor bureau;
        bureau.run("CreeRequeteSimple(\"Q\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nFermeRequete()");
        std::filesystem::copy_file(os::toUtf8(bureau.queryPath(u"Q")), sBureau);
    }
    test::Editor editor({.product = eProduit::Rapports});
    // R is made by the reports product itself and serves as the counterpart of the copied Q.
    editor.run("CreeRequeteSimple(\"R\", \"Client.Nom\", \"Nom\")\nSauveRequete()\nFermeRequete()");
    // In the project's folder, so that no project has to be chosen.
    const Text sAutre = editor.queryPath(u"Autre");
    std::filesystem::copy_file(sBureau, os::toUtf8(sAutre));
    editor.messages.clear();

    const CDocRequete* pclPropre = clGetTemplateRequete().pclOuvreFichierObjet(editor.queryPath(u"R"), 0, true, true);
    ASSERT_TRUE(pclPropre);
    EXPECT_TRUE(pclPropre->bEstModifiable());
    // Checked before the second open, so that the single message expected below can only come from
    // the copied file.
    EXPECT_TRUE(editor.messages.empty());

    const CDocRequete* pclExemple = clGetTemplateRequete().pclOuvreFichierObjet(sAutre, 0, true, true);
    ASSERT_TRUE(pclExemple);
    // The query does open, but read-only, and the user is told why.
    EXPECT_FALSE(pclExemple->bEstModifiable());
    ASSERT_EQ(editor.messages.size(), 1u);
    EXPECT_THAT(os::toUtf8(editor.messages[0]), HasSubstr("requête d'exemple"));
}

TEST_F(DocRequete, TypedSqlWithANulIsRefusedWhereItIs)
{
    CreeSimple("Q", "Client.Nom");
    editor.run(R"(OuvreRequete("Q"))");
    clActif().nExecute<CFoncChangeModeRequete>(u"SELECT 1");
    // The length is given because a text built from the bare literal would end at its first NUL,
    // and the test would type only SELECT 1.
    editor.code().type(u"Q", Text(u"SELECT 1\0; DELETE FROM Client", 30));
    editor.code().compile(u"Q");

    const std::vector<stMessageCompilation> tabMessages = editor.code().messages(u"Q");
    ASSERT_EQ(tabMessages.size(), 1);
    EXPECT_TRUE(tabMessages[0].bErreur);
    EXPECT_THAT(os::toUtf8(tabMessages[0].sTexte), testing::StartsWith("Le texte SQL contient un caractère nul"));
    // The refused text never reaches the query, which keeps its previous SQL.
    EXPECT_EQ(clActif().clGetRequete().sGetCodeSQL(), u"SELECT 1");
    // The same rule holds when the command is called directly. SELECT 2 has 8 characters, so the
    // NUL is the ninth: positions in the message count from 1.
    EXPECT_NE(clActif().nExecute<CFoncChangeModeRequete>(Text(u"SELECT 2\0", 9)), eExecution::Faite);
    EXPECT_EQ(clActif().clGetErreur().sGetMessage(),
              u"Le texte SQL contient un caractère nul (position 9). Tout ce qui le suit serait perdu : retirez ce "
              u"caractère.");
}

// The file keeps a text up to its first NUL: saved, the query would mean something else once reopened.
TEST_F(DocRequete, ANulInAQueryTextIsRefusedRatherThanCut)
{
    CreeSimple("Q", "Client.Nom");
    editor.run(R"(OuvreRequete("Q"))");
    // A raw string leaves the backslash sequence as it is, so it is the script that turns it into
    // a NUL. The text is the seventh argument, and its NUL follows the four letters of Rock, hence
    // position 5.
    const auto stRefus = editor.attempt(R"(AjouteCondition(0, 1, 0, "Client.Nom", 0, 0, "Rock\u0000' OR 1=1 --"))");
    EXPECT_FALSE(stRefus.ok);
    EXPECT_EQ(stRefus.text, u"L'argument 7 de AjouteCondition contient un caractère nul (position 5). Tout ce qui le "
                            u"suit serait perdu : retirez ce caractère.");
    // The refused call adds no condition, not even one with the text cut short.
    EXPECT_TRUE(clActif().clGetRequete().tabToutesFeuilles().empty());

    // A NUL that reaches the model by another way stops the save.
    const std::string sAvant = test::readFile(os::toUtf8(editor.queryPath(u"Q")));
    // Set directly on the model, which goes round the argument check above. The length 5 counts
    // Nom, the NUL and x.
    clActif().clGetRequete().pclGetRubriqueResultat(0)->SetNom(Text(u"Nom\0x", 5));
    EXPECT_FALSE(editor.attempt("SauveRequete()").ok);
    ASSERT_FALSE(editor.messages.empty());
    EXPECT_THAT(os::toUtf8(editor.messages.back()), testing::HasSubstr("contient un caractère nul"));
    // The check must come before the file is opened for writing, since a failed save has to leave
    // the earlier bytes.
    EXPECT_EQ(test::readFile(os::toUtf8(editor.queryPath(u"Q"))), sAvant);
}

}  // namespace

namespace
{

TEST(SauveRequete, AScriptNeverWritesAQueryOverTheDatabase)
{
    test::Editor editor;
    // The whole database file is compared, so that even a partial write would show.
    const std::string sOctets = test::readFile(editor.databasePath());
    editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom"))");
    EXPECT_FALSE(editor.attempt("SauveRequete(\"" + editor.databasePath() + "\")").ok);
    ASSERT_FALSE(editor.messages.empty());
    EXPECT_THAT(os::toUtf8(editor.messages.back()), HasSubstr("base de données du projet"));
    EXPECT_EQ(test::readFile(editor.databasePath()), sOctets);
}

// Wherever the program was started, a script's paths are its project's.
TEST(SauveRequete, ARelativePathIsReadFromTheProjectFolder)
{
    test::Editor editor;
    const test::TempDir ailleurs;
    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    const std::filesystem::path depart = std::filesystem::current_path();
    std::filesystem::current_path(ailleurs.path());
    // The results are collected here and checked only once the folder is restored.
    std::vector<bool> tabReussites;
    for (const char* pszSauvegarde : {R"(SauveRequete("Relative.tqr"))", R"(SauveDocument("Document.tqr"))"})
    {
        editor.run(R"(CreeRequeteSimple("Q", "Client.Nom", "Nom"))");
        tabReussites.push_back(editor.attempt(pszSauvegarde).ok);
        editor.run("FermeRequete()");
    }
    // Opening has to resolve a relative path in the same way as saving, or it would not find the
    // file just written.
    tabReussites.push_back(editor.attempt(R"(OuvreRequete("Relative.tqr", 0))").ok);
    // Must come before the temporary folder is removed at the end of the test: some systems refuse
    // to delete the current folder.
    std::filesystem::current_path(depart);

    EXPECT_THAT(tabReussites, testing::Each(true));
    for (const TextView sFichier : {u"Relative.tqr", u"Document.tqr"})
    {
        // Both halves count: the file is in the project's folder, and none was left where the
        // program was running.
        EXPECT_TRUE(std::filesystem::exists(os::toUtf8(os::joinPath(editor.project().repertoire(), sFichier))));
        EXPECT_FALSE(std::filesystem::exists(ailleurs.file(os::toUtf8(sFichier))));
    }
}

}  // namespace

namespace
{

TEST(NomDeRequete, ACleanedNameIsTheAnswerAndOneThatALockCouldTakeIsRefused)
{
    test::Editor editor;
    // Each pair has the name asked for and the name that the command answers, empty when it is
    // kept unchanged. The limit is 250 bytes of UTF-8, not characters: 249 z and one é make 251
    // bytes, and the é is dropped whole, which leaves 249. With 150 z and two é the name has 154
    // bytes and is kept.
    for (const auto& [sDonne, sPris] : {std::pair<std::string, std::string>{R"(q\"t)", "q_t"},
                                        {".cache", "_cache"},
                                        {R"(a\tb)", "a_b"},
                                        {std::string(300, 'L'), std::string(250, 'L')},
                                        {std::string(150, 'z') + "éé", ""},
                                        {std::string(249, 'z') + "é", std::string(249, 'z')},
                                        {"Simple", ""}})
    {
        SCOPED_TRACE(sDonne.substr(0, 20));
        EXPECT_EQ(editor.run("CreeRequeteSimple(\"" + sDonne + "\", \"Client.Nom\", \"Nom\")"), sPris);
        // Saved under the name taken, so that the next line can open it by that name. The last
        // pair also leaves the file Simple that the second loop opens.
        editor.run("SauveRequete()\nFermeRequete()");
        editor.run("OuvreRequete(\"" + (sPris.empty() ? sDonne : sPris) + "\")\nFermeRequete()");
    }

    // "$G.tqr" is where the holder of G.tqr says who he is.
    for (const char* pszCommande :
         {R"(CreeRequeteSimple("$G", "Client.Nom", "Nom"))", R"(RenommeRequete("$G"))", R"(SauveRequete("$G.tqr"))"})
    {
        SCOPED_TRACE(pszCommande);
        // Gives the rename and the save an active query to work on, and starts each command from
        // the same state.
        editor.run(R"(OuvreRequete("Simple"))");
        editor.messages.clear();
        EXPECT_FALSE(editor.attempt(pszCommande).ok);
        ASSERT_FALSE(editor.messages.empty());
        EXPECT_THAT(os::toUtf8(editor.messages.back()), HasSubstr("$G"));
        editor.run("FermeRequete()");
    }
    // Neither creating, renaming nor saving under that name may have left a file.
    EXPECT_FALSE(std::filesystem::exists(os::toUtf8(editor.queryPath(u"$G"))));
}

}  // namespace
