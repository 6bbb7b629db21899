/*
 * Checks the diagram that is built from a query: its boxes and the tubes between them, their
 * places, the sentence above them and their tooltips. A test opens a query by script or changes it
 * by command, has the document update the diagram, then finds boxes by caption, again after each
 * update. Simple queries are held to exact rectangles, complex ones to the rule that no two boxes
 * overlap and no line crosses a box.
 */
#include "canvas/ligne.h"
#include "commands/conditions/conditions.h"
#include "commands/conditions/jointures.h"
#include "commands/requete/requete_entiere.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/diagram/objets/entites.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "platform/gui/application.h"

#include <random>

namespace
{

class Constructeur : public test::DiagramFixture
{
protected:
    void expectClearLayout()
    {
        const std::vector<gui::Rect> rects = boxRects();
        // Each pair is compared once, since j stays below i, and no box is compared with itself.
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(rects[i].intersects(rects[j])) << "boxes " << i << " and " << j;

        // A segment has no thickness, so it is widened by 1 to be tested as a rectangle, while the
        // box is shrunk by 1 so that a line may end on its edge. A segment ending on a top edge at
        // 65 reaches 66, where the shrunk box begins: they touch without crossing.
        for (const CGLine* line : diagram().tabGetObjetsDeClasse<CGLine>())
            for (std::size_t i = 1; i < line->tabGetRoute().size(); ++i)
                for (const gui::Rect& rect : rects)
                    EXPECT_FALSE(gui::Rect::between(line->tabGetRoute()[i - 1], line->tabGetRoute()[i])
                                     .inflated(1, 1)
                                     .intersects(rect.inflated(-1, -1)));
    }

    // Tubes are matched by the address of the box they reach, so the target must belong to the
    // diagram as it now stands.
    int tubesInto(const clGObject& target)
    {
        const std::vector<CGTube*> tubes = diagram().tabGetObjetsDeClasse<CGTube>();
        return static_cast<int>(std::count_if(tubes.begin(), tubes.end(),
                                              [&](const CGTube* tube) { return tube->pclGetArrivee() == &target; }));
    }

    // The expression names conditions by number, as in "1 OU 2". The update is needed because the
    // command alone leaves the diagram as it was. A failed assertion leaves only this helper, and
    // the calling test goes on.
    void combine(TextView expression)
    {
        ASSERT_EQ(document().nExecute<CFModifieEtOuViaExpression>(expression, eTypeCondition::Where),
                  eExecution::Faite);
        document().MiseAJour();
    }

    void show(const std::string& name)
    {
        expectClearLayout();
        screenshot(name);
    }
};

TEST_F(Constructeur, OneFileFlowsStraightIntoTheResult)
{
    open(R"(CreeRequeteSimple("Noms", "Client.Nom", "Nom"))");
    EXPECT_EQ(box(u"Client").GetRect(), (gui::Rect{50, 65, 220, 160}));
    // The result begins 30 below the file, whose box ends at 160.
    EXPECT_EQ(box(u"Noms").GetRect(), (gui::Rect{50, 190, 220, 285}));
    EXPECT_EQ(tubesInto(box(u"Noms")), 1);
    // The sentence ends at 0, above the boxes, so its height does not push them down.
    EXPECT_EQ(diagram().CollecteObjetsType(eTypeObjet::Texte).at(0)->GetRect().bottom, 0);

    // Both points are in the Client box, which starts at y = 65: 98 falls on the row of the first
    // item, 75 on the title.
    EXPECT_EQ(view().tooltipAt(view().PointToClient({100, 98})),
              u"IDClient\r\nIdentifiant automatique (8 octets)\r\nClé unique");
    EXPECT_EQ(view().tooltipAt(view().PointToClient({100, 75})), u"Client");
}

TEST_F(Constructeur, TheSentenceReadsAsFrench)
{
    open(R"(CreeRequeteSimple("Comptes", "Client.Pays", "Pays"))");
    ASSERT_EQ(document().nExecute<CFoncChangeModeRequete>(
                  u"SELECT Pays AS Pays, COUNT(*) AS n FROM Client GROUP BY Pays ORDER BY n DESC"),
              eExecution::Faite);
    editor.run("RetroAnalyse()");
    // Only a query turned back from typed SQL into its graphic form has a sentence to check.
    ASSERT_TRUE(document().clGetRequete().bEstGraphique());
    const std::string sentence = os::toUtf8(diagram().CollecteObjetsType(eTypeObjet::Texte).at(0)->GetCaption());
    EXPECT_THAT(sentence, testing::HasSubstr("selon la valeur du nombre"));
    EXPECT_THAT(sentence, testing::Not(testing::HasSubstr("  ")));
}

// What tidies the sentence leaves alone the values that it quotes.
TEST_F(Constructeur, TheSentenceQuotesTheValuesAsTyped)
{
    // The values hold what would be corrected in ordinary text: double blanks, a blank before a
    // full stop, "de le" and "de les". Between quotes they must come out unchanged.
    open(R"(CreeRequeteSimple("Adresses", "Client.Nom", "Nom")
            AjouteCondition(0, 1, 0, "Client.Ville", 0, 0, "Pont de le  Roi . x")
            AjouteCondition(0, 2, 0, "Client.Pays", 6, 0, "de les", 0, "Z  Z"))");
    EXPECT_EQ(os::toUtf8(diagram().CollecteObjetsType(eTypeObjet::Texte).at(0)->GetCaption()),
              "Afficher tous les Nom tels que Client.Ville est égal à 'Pont de le  Roi . x' ET Client.Pays est compris "
              "entre 'de les' et 'Z  Z'.");
}

// Until its joins are found, a file that none reaches is part of the result all the same.
TEST_F(Constructeur, AFileThatNoJoinReachesFlowsIntoTheResult)
{
    open(R"(CreeRequeteSimple("Noms", "Client.Nom", "Nom"))");
    // The file is added to the query directly, with no join looked for, so each of the two files
    // sends its own tube into the result.
    query().pclAjouteFichierSource(u"Vendeur");
    document().MiseAJour();
    EXPECT_EQ(tubesInto(box(u"Noms")), 2);

    // Settles how the files combine: both now flow into the Cartesian product, and only its single
    // tube goes on to the result.
    query().OrdonneFichiersSource();
    document().MiseAJour();
    EXPECT_EQ(tubesInto(box(u"Cartésien")), 2);
    EXPECT_EQ(tubesInto(box(u"Noms")), 1);
}

// The box of an outer join has the caption of any join: its tooltip says which rows it keeps.
TEST_F(Constructeur, AnOuterJoinSaysWhichRowsItKeeps)
{
    open(R"(CreeRequeteSimple("Jointe", "Client.Nom", "Nom")
            AjouteRubriqueResultat(0, "Etat", "Commande.Etat")
            GenereGraphique())");
    CNoeudJointureOperation* pclJointure = query().clGetJointures().pclGetRacine();
    ASSERT_TRUE(pclJointure);
    // The names are read from the join, so the expected texts do not depend on which file was
    // placed on the left.
    const std::string sGauche = os::toUtf8(pclJointure->pclGetFichierGauche()->sGetNom());
    const std::string sDroite = os::toUtf8(pclJointure->pclGetFichierDroite()->sGetNom());
    const std::string sConditions = os::toUtf8(box(u"Jointure").pszGetTexteBulle());
    EXPECT_EQ(sConditions, "Client.IDClient est égal à Commande.IDClient");
    const std::pair<eTypeJointure, std::string> tabCas[] = {
        {eTypeJointure::Interne, sConditions},
        {eTypeJointure::ExterneGauche, "Jointure externe : toutes les lignes de " + sGauche +
                                           ", même celles qu'aucune ligne de " + sDroite + " ne rejoint.\r\n" +
                                           sConditions},
        {eTypeJointure::ExterneDroite, "Jointure externe : toutes les lignes de " + sDroite +
                                           ", même celles qu'aucune ligne de " + sGauche + " ne rejoint.\r\n" +
                                           sConditions},
        {eTypeJointure::ExterneComplete, "Jointure externe complète : toutes les lignes de " + sGauche + " et de " +
                                             sDroite + ", même celles que rien ne rejoint.\r\n" + sConditions},
    };
    for (const auto& [eType, sBulle] : tabCas)
    {
        // The node of the query is kept from one case to the next, whereas the box is looked up
        // again after each update.
        ASSERT_EQ(document().nExecute<CFModifieOuterJointure>(pclJointure, eType), eExecution::Faite);
        document().MiseAJour();
        EXPECT_EQ(os::toUtf8(box(u"Jointure").pszGetTexteBulle()), sBulle);
        // The file that the tooltip names first is the one whose rows all come.
        if (eType == eTypeJointure::ExterneGauche)
        {
            EXPECT_THAT(os::toUtf8(query().GenereSQL()),
                        testing::ContainsRegex(sGauche + "\\s+LEFT OUTER JOIN\\s+" + sDroite));
        }
    }
}

TEST_F(Constructeur, ASelectOverFiveTablesShowsEveryStep)
{
    open(test::salesQuery);
    show("diagram-select");
    EXPECT_EQ(diagram().CollecteObjetsType(eTypeObjet::FichierSource).size(), 5u);
    // One tube for each of the five files: a single box holds all the joins.
    EXPECT_EQ(tubesInto(box(u"Jointure")), 5);
    EXPECT_EQ(box(u"DateCommande").GetRect().top, box(u"Jointure").GetRect().bottom + 30);
    EXPECT_EQ(box(u"PaysChoisi").GetRect().top, box(u"Prix").GetRect().top);
    EXPECT_EQ(tubesInto(box(u"Groupe")), 2);
    EXPECT_EQ(dynamic_cast<CMGRTri&>(box(u"Tri")).eGetSens(), eSensTri::Decroissant);
    // The name is written "client" on purpose: files are found whatever the case.
    EXPECT_EQ(diagram().pclGetJointureFichiers(u"client", u"Produit"), diagram().pclGetBoiteJointureUnique());

    editor.run(R"(AjouteRubriqueTri("Pays", 0))");
    document().MiseAJour();
    // With a second item in the sort, the box no longer reports one direction for the whole.
    EXPECT_EQ(dynamic_cast<CMGRTri&>(box(u"Tri")).eGetSens(), eSensTri::Aucun);
}

// Above five tables, the sentence wraps within the first part of the diagram, which a view at 100 % shows.
TEST_F(Constructeur, TheSentenceOfAWideDiagramWrapsWhereTheViewOpens)
{
    open(test::salesQuery);
    const gui::Rect sentence = diagram().CollecteObjetsType(eTypeObjet::Texte).at(0)->GetRect();
    const gui::Rect boxes = diagram().clGetGlobalRect(eCalque::Boites);
    // The boxes must be wider than the limit on the sentence, else a width under 800 would not
    // show that it wraps.
    ASSERT_GT(boxes.width(), 1000);
    EXPECT_EQ(sentence.left, boxes.left);
    EXPECT_LE(sentence.width(), 800);
    EXPECT_EQ(sentence.bottom, 0);
}

TEST_F(Constructeur, JoinsCanBeDrawnFromItemToItem)
{
    open(test::salesQuery);
    document().MiseAJour({.bRubriqueARubrique = true});
    show("diagram-items");
    // In this mode the box keeps a single row here, where a join drawn from item to item needs one
    // to start from.
    EXPECT_EQ(dynamic_cast<clGEntite&>(box(u"Client")).tabGetRubriques().size(), 1u);
    const std::vector<CGLiaison*> links = diagram().tabGetObjetsDeClasse<CGLiaison>();
    ASSERT_EQ(links.size(), 4u);
    // Comparing two booleans for inequality requires that exactly one end of each link be the
    // "many" side.
    for (const CGLiaison* link : links)
        EXPECT_NE(link->stGetBoutDepart().sCardinalite.ends_with(u'n'),
                  link->stGetBoutArrivee().sCardinalite.ends_with(u'n'));
}

TEST_F(Constructeur, NoShapeOfConditionsMakesBoxesOverlap)
{
    constexpr int leaves = 9;
    std::string script = R"(CreeRequeteSuppression("Purge", "Client"))";
    // The conditions are numbered from 1 to 9, the numbers that the expressions below combine.
    for (int i = 1; i <= leaves; ++i)
        script += "\nAjouteCondition(0, " + std::to_string(i) + ", 0, \"Client.IDClient\", 0, 0, \"" +
                  std::to_string(i) + "\")";
    open(script);

    // The fixed seed gives the same shapes at each run, so a failure can be reproduced.
    std::mt19937 random(3);
    // Cuts the range into successive pieces, each in brackets, and changes operator at each depth.
    // From 1 to 3 with OR outside, a first piece of one leaf gives "(1) OU ((2) ET (3))".
    const std::function<std::string(int, int, bool)> shape = [&](int first, int last, bool withOr)
    {
        std::string text = first == last ? std::to_string(first) : "";
        for (int from = first; first != last && from <= last;)
        {
            // The first piece may not reach last, or it would be the whole range again and the
            // recursion would not end. Later pieces may, hence the 1, which also avoids a modulo
            // by zero when from equals last. For 1 to 3, the first piece ends at 1 or 2.
            const int to = from + static_cast<int>(random() % (last - from + (from == first ? 0 : 1)));
            text += (from == first ? "(" : withOr ? " OU (" : " ET (") + shape(from, to, !withOr) + ")";
            from = to + 1;
        }
        return text;
    };
    // Even rounds have OR outside, odd ones AND. The loop stops at the first failure, so the trace
    // shows a single expression.
    for (int round = 0; round < 60 && !HasFailure(); ++round)
    {
        const std::string expression = shape(1, leaves, round % 2 == 0);
        SCOPED_TRACE(expression);
        combine(os::fromUtf8(expression));
        expectClearLayout();
        // Every box of the tree is reached by the flow, whatever its shape.
        for (const CMGRCondition* box : diagram().tabGetObjetsDeClasse<CMGRCondition>())
            EXPECT_GE(tubesInto(*box), 1) << os::toUtf8(box->GetCaption());
        for (const CMGROu* box : diagram().tabGetObjetsDeClasse<CMGROu>())
            EXPECT_GE(tubesInto(*box), 1) << "an OR";
    }
}

TEST_F(Constructeur, TheQueriesThatChangeDataHaveTheirOwnDiagrams)
{
    const std::string twoConditions = R"x(
        AjouteCondition(0, 1, 0, "Produit.Stock", 0, 0, "0")
        AjouteCondition(0, 2, 0, "Produit.Prix", 4, 1, "PrixMax"))x";

    open(R"(CreeRequeteInsertion("NouveauVendeur", "Vendeur"))", {700, 600});
    show("diagram-insert");
    EXPECT_EQ(box(u"Insertion dans Vendeur").GetRect(), (gui::Rect{50, 165, 350, 315}));
    // Above 0 and not merely found: something must stand before the closing brace, as the value
    // that goes into Nom.
    EXPECT_TRUE(box(u"Insertion dans").pszGetTexteBulle().nCherche(u"} => Nom") > 0);
    EXPECT_TRUE(diagram().CollecteObjetsType(eTypeObjet::Texte).empty());

    open(R"(CreeRequeteModification("Soldes", "Produit"))" + twoConditions, {700, 800});
    EXPECT_EQ(box(u"Requête de modification").GetRect(), (gui::Rect{80, 350, 320, 400}));
    combine(u"1 OU 2");
    show("diagram-update");
    // Each side of the OR brings its own tube into the box.
    EXPECT_EQ(tubesInto(box(u"Requête de modification")), 2);

    open(R"(CreeRequeteSuppression("Epuises", "Produit"))" + twoConditions, {700, 500});
    show("diagram-delete");
    EXPECT_EQ(box(u"Epuises").GetRect(), (gui::Rect{50, 350, 220, 446}));
    EXPECT_EQ(diagram().tabGetObjetsDeClasse<CGTube>().at(0)->GetFrColor(), (gui::Color{200, 0, 0}));
}

// In the box of an UPDATE, a text keeps the quotes of its SQL: else 'Prix' would read as the column Prix.
TEST_F(Constructeur, AnAssignedConstantIsQuotedAsItsSqlIs)
{
    open(R"(CreeRequeteSimple("Renomme", "Produit.Designation", "Designation"))");
    document().nExecute<CFoncChangeModeRequete>(u"UPDATE Produit SET Designation = 'Prix', Stock = 5, Prix = 2.5");
    document().MiseAJour();
    editor.run("RetroAnalyse()");
    // Only the text is quoted: the numbers 5 and 2.5 appear bare, as in the statement.
    EXPECT_EQ(os::toUtf8(box(u"Modification dans").pszGetTexteBulle()),
              "'Prix' => Designation\r\n5 => Stock\r\n2.5 => Prix");
}

TEST_F(Constructeur, AUnionHasItsBoxFromTwoPartsOn)
{
    // Both parts are saved first, because the union refers to them by name as its sources.
    editor.run(R"(CreeRequeteSimple("Acheteurs", "Client.Nom", "Nom")
                  SauveRequete()
                  CreeRequeteSimple("Equipe", "Vendeur.Nom", "Nom")
                  SauveRequete())");
    clGetTemplateRequete().pclCreeRequete(u"Annuaire",
                                          [](CDocRequete& created)
                                          {
                                              created.clGetRequete().SetType(eTypeRequete::Union);
                                              created.clGetRequete().pclAjouteFichierSource(u"Acheteurs");
                                              return created.clGetRequete().bSynchroniseUnion(created.piGetAnalyse());
                                          });
    // An empty script: this works on the union just created, which has one part only.
    open("", {700, 560});
    // With a single part there is nothing to unite, so the result follows the source directly, at
    // 190 as for a simple query.
    EXPECT_TRUE(diagram().tabGetObjetsDeClasse<CMGROPUnion>().empty());
    EXPECT_EQ(box(u"Annuaire").GetRect().top, 190);

    query().pclAjouteFichierSource(u"Equipe");
    open(R"(AjouteRubriqueTri("Nom", 0))");
    show("diagram-union");
    EXPECT_EQ(tubesInto(*diagram().tabGetObjetsDeClasse<CMGROPUnion>().at(0)), 2);
}

TEST_F(Constructeur, ATypedQueryShowsItsTextAndItsResult)
{
    open(test::clientsQuery, {700, 460});
    ASSERT_TRUE(document().clGetCommandes().PasseEnCodeSQL());
    show("diagram-sql");
    EXPECT_TRUE(dynamic_cast<CMGRCodeSQL&>(box(u"Code SQL de Clients")).sGetCodeSQL().starts_with(u"SELECT"));
    // Nothing is left of the graphic form but the box of the text and that of the result.
    EXPECT_EQ(boxRects().size(), 2u);
}

TEST(Operateur, OnlyWordsOfMoreThanThreeLettersAreShortened)
{
    // WWW is wide but has three letters and stays whole, as does "ou". Only the long word is cut,
    // and the ellipsis takes the place of its end.
    const Text shown =
        CMGROperateurBase::sGetLibelleAffiche(u"WWW Anticonstitutionnellement ou", {.pixelSize = 12}, 30);
    EXPECT_TRUE(shown.starts_with(u"WWW A") && shown.ends_with(u"… ou")) << os::toUtf8(shown);
}

}  // namespace
