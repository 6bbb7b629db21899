/*
 * Covers what goes between the editor and the outside: search results, imported files, the
 * conversion of joins and translated texts. The fixture writes small query files, either in the
 * project's folder or in a temporary one, and answers the import window for the tests. Results are
 * read back from the project's list of elements, from the paths and contents of files and from the
 * messages shown. Several tests make an operation fail, through a name already taken, a read-only
 * project file or a stop at a given byte, and then check that what existed before is still whole.
 */
#include "commandes/editeur.h"
#include "contract/recherche.h"
#include "contract/traduction.h"
#include "editor/document/template_requete.h"
#include "framework/element/note.h"
#include "lib/flux/fichiers.h"
#include "model/chargement.h"
#include "model/rubriques/rub_calcule.h"
#include "platform/gui/file_chooser.h"
#include "support/editor/test_editor.h"
#include "support/qt/window_driver.h"

#include <deque>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

// One queue serves both directions: an export adds at the back and an import takes from the front
// until nothing is left. A test that goes from one to the other assigns tabTextes again, which
// drops what remained.
struct CTraducteur : IServiceTraduction
{
    void ecrit(const stTraductionElement& stTexte) override { tabTextes.push_back(stTexte); }
    std::optional<stTraductionElement> litSuivante() override
    {
        if (tabTextes.empty())
            return std::nullopt;
        // Copied before pop_front, which destroys the element: a reference to it would dangle.
        const stTraductionElement stPremier = tabTextes.front();
        tabTextes.pop_front();
        return stPremier;
    }

    std::deque<stTraductionElement> tabTextes;
};

class Echanges : public testing::Test
{
protected:
    // Saves SELECT Nom, UPPER(Ville) AS Calcul FROM Client WHERE Nom = {p} into a file, which the project does not
    // hold.
    Text sEcritRequete(TextView sNom, const Text& sChemin, bool bAConvertir = false)
    {
        const TRef<CRequete> pclRequete = pclNouvelleRequete(sNom, &m_clEditeur.project());
        // The same item serves the result list and the condition, so the query has one source item
        // for Client.Nom.
        CRubAnalyse* pclNom = pclRequete->pclEnregistreRubriqueAnalyse(pclCreeRubAnalyseNom(u"Client", {}, u"Nom"));
        pclRequete->bAjouteRubriqueResultat(pclCreeRubAlias(pclNom, u"Nom"));
        pclRequete->bAjouteRubriqueResultat(
            pclCreeRubAlias(pclCreeRubCalculeEx(*pclRequete, u"UPPER(Ville)", u"Calcul"), u"Calcul"));
        pclRequete->pclCreeCondSel(pclNom, eOperateur::Egal, {u"p", eGenreValeur::Parametre});
        // Comes after the condition has been created, so that the rebuilt tree contains it.
        pclRequete->ReconstruitArbreWhere();
        // Queries written with true are the ones that the conversion window lists; with the
        // default it has nothing to offer.
        pclRequete->SetJointuresConverties(bAConvertir);
        // The element is saved first, and the file is written if that succeeded. EXPECT is used
        // because a function that returns a value cannot contain an ASSERT.
        EXPECT_TRUE(pclRequete->bSauveElement() && pclRequete->bSauve(sChemin));
        return sChemin;
    }

    void AjouteAuProjet(TextView sNom, bool bAConvertir = false)
    {
        // The file is put where the project expects it, then registered. The query is not opened,
        // so a test that needs a document has to open it.
        m_clEditeur.project().ajoute(sNom, sEcritRequete(sNom, m_clEditeur.queryPath(sNom), bAConvertir),
                                     eTypeElement::Requete);
    }

    Text sAilleurs(const std::string& sFichier) const { return os::fromUtf8(m_clAilleurs.file(sFichier)); }
    std::vector<Text> tabElements() { return m_clEditeur.project().elements(eTypeElement::Requete); }

    // Returns the number of queries imported. Option 1 copies the files into the project's folder
    // and option 2 leaves them where they are.
    int nImporte(const std::vector<Text>& tabChemins, int nOption = 1)
    {
        // The answer is prepared before the call, because the window is open while ImporteObjets
        // runs.
        m_clUtilisateur.expect("TypeImport",
                               [=](test::Window& clFenetre)
                               {
                                   clFenetre.choose("Mode", nOption);
                                   clFenetre.click("OK");
                               });
        return m_clEditeur.interface().ImporteObjets(nullptr, tabChemins);
    }

    test::TempDir m_clAilleurs;
    test::Editor m_clEditeur;
    test::WindowDriver m_clUtilisateur;
};

}  // namespace

TEST_F(Echanges, UnResultatDeRechercheOuvreSaRequete)
{
    AjouteAuProjet(u"R");
    IClientRechercheTexte& iClient = m_clEditeur.interface().clGetClientRecherche();
    // The name alone is not enough: with the type Aucun, the same name finds no element.
    EXPECT_FALSE(iClient.piGetElement({u"R", eTypeElement::Aucun}));

    const auto tabResultats = iClient.Recherche(*iClient.piGetElement({u"R", eTypeElement::Requete}));
    std::vector<Text> tabNoms;
    for (const auto& piResultat : tabResultats)
        tabNoms.push_back(piResultat->sGetNom());
    // Source columns come first, then the result items, then the parameter. The assertion also
    // protects the index 3 used below, which is Calcul.
    ASSERT_THAT(tabNoms, ElementsAre(u"Client.Nom", u"Client.Ville", u"Nom", u"Calcul", u"p"));

    // The query was written to disk and not opened, so it is this click that creates the document
    // read on the next line.
    EXPECT_TRUE(tabResultats[3]->OnClic(false));
    CRequete& clRequete = m_clEditeur.active<CDocRequete>().clGetRequete();
    clRequete.SupprimeRubriqueResultat(clRequete.pclChercheRubriqueResultat(u"Calcul"));
    // The same result object now answers false: a click looks for its target in the current state
    // of the query.
    EXPECT_FALSE(tabResultats[3]->OnClic(false));
}

TEST_F(Echanges, UnImportCopieOuNonLesFichiers)
{
    EXPECT_EQ(nImporte({sEcritRequete(u"A", sAilleurs("A.tqr")), sEcritRequete(u"B", sAilleurs("B.tqr"))}), 2);
    EXPECT_EQ(nImporte({sEcritRequete(u"C", sAilleurs("C.tqr"))}, 2), 1);

    EXPECT_THAT(tabElements(), ElementsAre(u"A", u"B", u"C"));
    EXPECT_EQ(m_clEditeur.project().cheminDe(u"B"), m_clEditeur.queryPath(u"B"));
    // With option 2 the project refers to the file at its original place, whereas B above got a
    // path in the project's folder.
    EXPECT_EQ(m_clEditeur.project().cheminDe(u"C"), sAilleurs("C.tqr"));
    EXPECT_TRUE(clGetTemplateRequete().tabGetRequetes().empty());

    // What is pending in an open query follows it into the project's folder.
    m_clEditeur.run("OuvreRequete(\"C\")\nAjouteRubriqueTri(\"Nom\", 0)");
    // C is already an element and is imported from its own path: with option 1 its file goes into
    // the project's folder, and the element keeps its name.
    EXPECT_EQ(nImporte({sAilleurs("C.tqr")}), 1);
    EXPECT_EQ(os::directoryOf(m_clEditeur.project().cheminDe(u"C")), m_clEditeur.project().repertoire());
    // The script added this sort without saving it, so a count of 1 shows that the pending change
    // came along.
    EXPECT_EQ(pclChargeRequete(nullptr, u"C")->nGetNbRubriquesTri(), 1);
}

// The project tree's menu offers it in place of the host's own import.
TEST_F(Echanges, LArbreDuProjetImporteLaRequeteChoisie)
{
    std::optional<Text> sChoisi;
    // The lambda reads sChoisi through a reference at each call, so one replacement serves both
    // cases: no value stands for a chooser that was cancelled, a path for a choice.
    const gui::FileChooserReplacement clChoix([&](const gui::FileRequest&) { return sChoisi; });
    // Cancelling still counts as a command carried out; what shows that nothing was imported is
    // the empty list.
    EXPECT_TRUE(m_clEditeur.command(eCommandeEditeur::ImporterRequetes));
    EXPECT_TRUE(tabElements().empty());

    sChoisi = sEcritRequete(u"A", sAilleurs("A.tqr"));
    m_clUtilisateur.expect("TypeImport", [](test::Window& clFenetre) { clFenetre.click("OK"); });
    EXPECT_TRUE(m_clEditeur.command(eCommandeEditeur::ImporterRequetes));
    EXPECT_THAT(tabElements(), ElementsAre(u"A"));
}

TEST_F(Echanges, UnImportNEcraseRienSansDemanderEtNeLaisseRienDUnEchec)
{
    const Text sSource = sEcritRequete(u"A", sAilleurs("A.tqr"));
    const std::string sCible = os::toUtf8(m_clEditeur.queryPath(u"A"));
    const Text sHomonyme = sEcritRequete(u"A", sAilleurs("Homonyme.tqr"));
    // writeFile returns an error, so false means that the file was written.
    ASSERT_FALSE(os::writeFile(os::fromUtf8(sCible), os::asBytes("autre chose")));

    // No answer has been prepared, so the replacement is not agreed to and the file in place keeps
    // its content. With Ok, below, the same import goes through.
    EXPECT_EQ(nImporte({sSource}), 0);
    EXPECT_EQ(test::readFile(sCible), "autre chose");
    m_clEditeur.answers = {gui::Answer::Ok};
    EXPECT_EQ(nImporte({sSource}), 1);

    // Its file is taken; its name is taken; it is no query; its model is unreadable.
    ASSERT_FALSE(os::writeFile(sAilleurs("Texte.tqr"), os::asBytes("autre chose")));
    // Saved without the bSauveElement that sEcritRequete calls first, which gives the file whose
    // model cannot be read.
    ASSERT_TRUE(pclNouvelleRequete(u"Vide", nullptr)->bSauve(sAilleurs("Vide.tqr")));
    const std::string sAvant = test::readFile(sCible);
    for (const Text& sRefuse : {sSource, sHomonyme, sAilleurs("Texte.tqr"), sAilleurs("Vide.tqr")})
    {
        // Emptied on each round, so that the check below is about the message of this refusal and
        // not of an earlier one.
        m_clEditeur.messages.clear();
        EXPECT_EQ(nImporte({sRefuse}), 0);
        EXPECT_FALSE(m_clEditeur.messages.empty());
        EXPECT_THAT(tabElements(), ElementsAre(u"A"));
        // A file with that name may exist in the project's folder just for A, which was imported
        // earlier. For the three others it would be a copy left behind by the refused import.
        EXPECT_EQ(bFichierExiste(m_clEditeur.queryPath(os::stemOf(sRefuse))), sRefuse == sSource);
    }
    EXPECT_EQ(test::readFile(sCible), sAvant);
}

TEST_F(Echanges, SeulesLesRequetesCocheesSontConverties)
{
    AjouteAuProjet(u"Recente");
    // Nothing to convert gives false, and no window is expected at this point.
    EXPECT_FALSE(m_clEditeur.interface().ConvertitJointures({}));

    AjouteAuProjet(u"A", true);
    AjouteAuProjet(u"B", true);
    m_clUtilisateur.expect("FENConvertionJointure16En17",
                           [](test::Window& clFenetre)
                           {
                               EXPECT_THAT(clFenetre.entries("Table_ListeRequete"), ElementsAre("[x] | A", "[x] | B"));
                               // Rows count from zero, so this unticks B, and A alone is converted
                               // when the window closes.
                               clFenetre.clickCell("Table_ListeRequete", 1, 1);
                               clFenetre.click("OK");
                           });
    EXPECT_TRUE(m_clEditeur.interface().ConvertitJointures({}));
    EXPECT_TRUE(pclChargeRequete(nullptr, u"A")->bJointuresConverties());
    EXPECT_FALSE(pclChargeRequete(nullptr, u"B")->bJointuresConverties());
}

TEST_F(Echanges, LesTraductionsPartentEtReviennentCommeDesCommandes)
{
    using enum eGenreTexte;
    AjouteAuProjet(u"R");
    AjouteAuProjet(u"Prise");
    CTraducteur clTraducteur;
    // Without the option the export succeeds and writes nothing, so the result alone does not tell
    // whether texts were produced.
    EXPECT_TRUE(m_clEditeur.interface().ExporteTraduction(u"R", {}, clTraducteur));
    EXPECT_TRUE(clTraducteur.tabTextes.empty());

    m_clEditeur.environnement().ecritEntier(u"XTRADOC", 1, u"Options");
    ASSERT_TRUE(m_clEditeur.interface().ExporteTraduction(u"R", {}, clTraducteur));
    std::string sExportes;
    for (const stTraductionElement& stTexte : clTraducteur.tabTextes)
        sExportes += os::toUtf8(os::format(u"%d %s=%s;", stTexte.eGenre, stTexte.sCle, stTexte.sTexte));
    // Each entry is the kind, the key and the text. In an expression the column is replaced by a
    // mark, so UPPER(Ville) leaves as "UPPER(%1)". Empty texts are exported too, as in "3 R=;".
    EXPECT_EQ(sExportes, "0 Nom=Nom;0 Calcul=Calcul;1 p=p;2 R=R;7 R.0=UPPER(%1);3 R=;4 R.0=Calcul;5 R.0=;");

    // Opened first, so that the import changes this document and can be undone there.
    m_clEditeur.run("OuvreRequete(\"R\")");
    CRequete& clRequete = m_clEditeur.active<CDocRequete>().clGetRequete();
    const CTString sAvant = clRequete.GenereSQL();
    // Four of the six texts apply: Name, q, LOWER(%1) and the comment. Two are passed over without
    // making the import fail: R.5, because the query has a single calculated item, and the name
    // Prise, because another element has it. On the way back %1 becomes Client.Ville again.
    clTraducteur.tabTextes = {
        {NomResultat, u"Nom", u"Name"},      {NomParametre, u"p", u"q"}, {ExpressionCalcul, u"R.0", u"LOWER(%1)"},
        {CommentaireWhere, u"R.0", u"note"}, {NomCalcul, u"R.5", u"X"},  {NomRequete, u"R", u"Prise"}};
    ASSERT_TRUE(m_clEditeur.interface().ImporteTraduction(u"R", {}, clTraducteur));
    EXPECT_EQ(
        os::toUtf8(clRequete.GenereSQL()),
        "SELECT \r\n\tClient.Nom AS Name,\t\r\n\tLOWER(Client.Ville) AS Calcul\r\nFROM \r\n\tClient\r\nWHERE \r\n\t-- note\r\n\tClient.Nom = {q}");
    EXPECT_EQ(clRequete.GetNom(), u"R");
    // One undo for each text applied: after four, the SQL must be the one read before the import.
    for (int nEtape = 0; nEtape < 4; ++nEtape)
        EXPECT_TRUE(m_clEditeur.command(docview::commands::EditUndo));
    EXPECT_EQ(clRequete.GenereSQL(), sAvant);

    // A query that is not open is saved; a translated name is never a path.
    clTraducteur.tabTextes = {{NomRequete, u"Prise", u"../Taken"}};
    ASSERT_TRUE(m_clEditeur.interface().ImporteTraduction(u"Prise", {}, clTraducteur));
    // The expected name is computed with the cleaning meant for file names, so the test does not
    // depend on which characters are replaced.
    const Text sTraduit = sNettoieNom(u"../Taken", eNettoyage::NomFichier);
    EXPECT_THAT(tabElements(), testing::UnorderedElementsAre(u"R", sTraduit));
    // The ".." of the translated name must not take the file out of the project's folder.
    EXPECT_EQ(os::directoryOf(m_clEditeur.project().cheminDe(sTraduit)), m_clEditeur.project().repertoire());
}

// The number of a key is the field after its first point: what follows a second point is not read.
TEST_F(Echanges, LeNumeroDUneCleEstCeluiQuiSuitSonPremierPoint)
{
    using enum eGenreTexte;
    AjouteAuProjet(u"R");
    m_clEditeur.environnement().ecritEntier(u"XTRADOC", 1, u"Options");
    m_clEditeur.run("OuvreRequete(\"R\")");
    CRequete& clRequete = m_clEditeur.active<CDocRequete>().clGetRequete();

    CTraducteur clTraducteur;
    // "R.0.7" names calculated item 0. The three comments are ignored and do not fail the import:
    // "R." has an empty number, "R" has no point, and "R.1" is past the single condition, whose
    // number is 0.
    clTraducteur.tabTextes = {{NomCalcul, u"R.0.7", u"Premier"},
                              {CommentaireWhere, u"R.", u"vide"},
                              {CommentaireWhere, u"R", u"sans point"},
                              {CommentaireWhere, u"R.1", u"hors liste"}};
    ASSERT_TRUE(m_clEditeur.interface().ImporteTraduction(u"R", {}, clTraducteur));
    const auto tabCalculs = clRequete.CollecteRubriquesType(eGenreRubrique::Calcule);
    ASSERT_EQ(std::ssize(tabCalculs), 1);
    EXPECT_EQ(static_cast<CRubCalculeEx*>(tabCalculs[0])->sGetNom(), u"Premier");
    // An empty or absent number must not be read as 0, or one of these comments would land on this
    // condition.
    EXPECT_EQ(clRequete.pclGetFeuille(0, eTypeCondition::Where)->GetCommentaire(), u"");
}

TEST_F(Echanges, UneTraductionQuiNePeutEtreEnregistreeEstUnEchec)
{
    AjouteAuProjet(u"R");
    m_clEditeur.environnement().ecritEntier(u"XTRADOC", 1, u"Options");
    const std::string sAvant = test::readFile(os::toUtf8(m_clEditeur.queryPath(u"R")));

    // No stream can hold a statement of that kind.
    const TRef<CRequete> pclRequete = pclChargeRequete(nullptr, u"R", {}, {.bLectureEcriture = true});
    pclRequete->SetType(eTypeRequete::Autre);
    CTraducteur clTraducteur;
    clTraducteur.tabTextes = {{eGenreTexte::LibelleRequete, u"R", u"Customers"}};

    EXPECT_FALSE(m_clEditeur.interface().ImporteTraduction(u"R", {}, clTraducteur));
    // The text was taken from the queue before the failure, so a failed import does not give it
    // back.
    EXPECT_TRUE(clTraducteur.tabTextes.empty());
    EXPECT_EQ(test::readFile(os::toUtf8(m_clEditeur.queryPath(u"R"))), sAvant);
}
// Killed at any byte that it writes while it replaces a file, an import leaves that file whole: the former one, or the
// query imported.
TEST_F(Echanges, UnImportTueEnRemplacantUnFichierLaisseLAncienOuLeNouveau)
{
    const Text sSource = sEcritRequete(u"A", sAilleurs("A.tqr"));
    const std::string sNouveau = test::readFile(os::toUtf8(sSource));
    const std::string sCible = os::toUtf8(m_clEditeur.queryPath(u"A"));
    const std::string sProjet = os::toUtf8(m_clEditeur.project().chemin());
    const std::string sProjetAvant = test::readFile(sProjet);
    // The limit grows by 512 bytes and the bound goes 512 past the size, so at least one round
    // exceeds it. With a file of 1300 bytes the rounds are 0, 512, 1024 and 1536, and the last one
    // completes.
    for (std::size_t nOctets = 0; nOctets <= sNouveau.size() + 512; nOctets += 512)
    {
        // Both files are put back before each round, so that every import starts from the same
        // state and has a file to replace.
        test::writeFile(sCible, "autre chose");
        test::writeFile(sProjet, sProjetAvant);
        m_clEditeur.answers = {gui::Answer::Ok};
        // The result has no value when the import was stopped before its end.
        const std::optional<bool> bImporte = bArreteAuOctet(nOctets, [this, &sSource] { return nImporte({sSource}); });
        // Asserted before the file is read: at no limit may the target be missing, even for the
        // time of the replacement.
        ASSERT_TRUE(bFichierExiste(os::fromUtf8(sCible))) << nOctets;
        const std::string sApres = test::readFile(sCible);
        EXPECT_TRUE(sApres == "autre chose" || sApres == sNouveau) << nOctets;
        // A limit equal to the size of the file still stops the import; it has to be greater for
        // the import to end.
        EXPECT_EQ(bImporte.has_value(), nOctets > sNouveau.size()) << nOctets;
    }
    EXPECT_TRUE(test::readFile(sCible) == sNouveau) << "at last nothing stops it";
}

// A project file that cannot be written, as on a full disk, is no name taken; and the import leaves nothing behind it.
TEST_F(Echanges, UnImportQueLeFichierDuProjetRefuseLeDitEtNeLaissePasLElement)
{
    const Text sLoin = sEcritRequete(u"Loin", sAilleurs("Loin.tqr"));
    const Text sAutreNom = sEcritRequete(u"AutreNom", sAilleurs("Fichier.tqr"));
    const Text sDeplace = sEcritRequete(u"Deplace", sAilleurs("Deplace.tqr"));
    // Imported with option 2 while the project can still be written: this element refers to a file
    // outside the project's folder.
    ASSERT_EQ(nImporte({sDeplace}, 2), 1);
    const Text sProjet = m_clEditeur.project().chemin();
    const std::string sAvant = test::readFile(os::toUtf8(sProjet));
    ASSERT_TRUE(bSetAttributsFichier(sProjet, {.bLectureSeule = true}));

    // Three ways of changing the project file: adding a reference, adding a copy, and moving a
    // known element into the folder. The file of AutreNom is called Fichier.tqr, so its name
    // differs from that of its query.
    const std::pair<Text, int> tabCas[] = {{sLoin, 2}, {sAutreNom, 1}, {sDeplace, 1}};
    for (const auto& [sSource, nOption] : tabCas)
    {
        m_clEditeur.messages.clear();
        EXPECT_EQ(nImporte({sSource}, nOption), 0);
        // Exactly one message is wanted, and the assertion makes front() valid on the next line.
        ASSERT_EQ(m_clEditeur.messages.size(), 1u);
        EXPECT_TRUE(m_clEditeur.messages.front().starts_with(u"Le fichier du projet " + sProjet))
            << os::toUtf8(m_clEditeur.messages.front());
        EXPECT_THAT(tabElements(), ElementsAre(u"Deplace"));
        // The move was refused, so the element must still point to its former file.
        EXPECT_EQ(m_clEditeur.project().cheminDe(u"Deplace"), sDeplace);
        // With option 1 the copy has to be taken away again once the project file has refused the
        // element.
        EXPECT_FALSE(bCheminExiste(os::joinPath(m_clEditeur.project().repertoire(), os::fileNameOf(sSource))));
    }
    EXPECT_EQ(test::readFile(os::toUtf8(sProjet)), sAvant);

    ASSERT_TRUE(bSetAttributsFichier(sProjet, {}));
    // The same three sources now succeed, which shows that the refusals left no name or file in
    // their way. The list then holds the names of the queries, not those of their files.
    EXPECT_EQ(nImporte({sLoin}, 2), 1);
    EXPECT_EQ(nImporte({sAutreNom, sDeplace}, 1), 2);
    EXPECT_THAT(tabElements(), ElementsAre(u"AutreNom", u"Deplace", u"Loin"));
}
