/*
 * Checks what a query's diagram writes to storage and reads back, from the record of a single box
 * to the whole drawing. The first tests compose records by hand, so that older, newer and damaged
 * layouts can be read without any file. The others open a query, save it, sometimes replace its
 * stored diagram, then reopen it or load the part into a second diagram to compare. The rule
 * throughout is that the query decides: a stored diagram is used only when it is readable and
 * agrees with the query, and is otherwise built again.
 */
#include "canvas/archive.h"
#include "commands/conditions/modification_condition.h"
#include "commands/rubriques/resultats.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/diagram/objets/entites.h"
#include "editor/document/template_requete.h"
#include "lib/buffer/buffer.h"
#include "model/chargement.h"

namespace
{

using Words = std::vector<std::uint32_t>;

// The base record of a box, that word, then 32-bit values.
template <class Box>
TRef<Box> readBox(std::uint16_t word, const Words& values)
{
    CTQBuffer buffer;
    CArchive out(buffer, CArchive::eMode::Store);
    // A plain linked object writes the base record, so the box under test finds a valid one before
    // the hand-made part.
    clCree<clLinkedObject>()->Serialize(out);
    buffer.EcritWord(word);
    for (const std::uint32_t value : values)
        buffer.EcritDWord(value);

    buffer.SeekLecture(0);
    CArchive in(buffer, CArchive::eMode::Load);
    TRef<Box> box = clCree<Box>();
    box->Serialize(in);
    // The record must be consumed to the last byte: a reader that skips too little or stops too
    // early is caught here even if its value is right.
    EXPECT_EQ(buffer.nGetReste(), 0u);
    return box;
}

TEST(Enregistrement, OlderAndNewerRecordsAreRead)
{
    EXPECT_EQ(readBox<CMGRSelection>(0x0602, {2, 77})->dwGetIdentifiantLu(), 77u);
    // The first value of each block counts its bytes, itself included: 16 covers 16, 903, 900 and
    // 0xAAAA, then 16 covers 16, 2, 77 and 0xBBBB. The two values at the ends are extra and must
    // be skipped, leaving 77 as above.
    EXPECT_EQ(readBox<CMGRSelection>(0x0900, {16, 903, 900, 0xAAAA, 16, 2, 77, 0xBBBB})->dwGetIdentifiantLu(), 77u);

    EXPECT_TRUE(readBox<CMGROpeJointure>(0x0601, {})->tabGetEntrees().empty());
    EXPECT_EQ(readBox<CMGROpeJointure>(0x0900, {12, 901, 900, 8, 5})->tabGetEntrees().size(), 1u);
    // The block of 20 bytes holds 5, then a count of 2 with 6 and 7: three entries, of which the
    // last is 7.
    EXPECT_EQ(readBox<CMGROpeJointure>(0x0900, {12, 902, 900, 20, 5, 2, 6, 7})->tabGetEntrees().at(2).dwIdentifiantLu,
              7u);

    // Without the mark of Unicode: a length of 3, then one byte for each character.
    EXPECT_EQ(readBox<CMGRCodeSQL>(0x0602, {0xE974E903})->sGetCodeSQL(), u"été");
}

TEST(Enregistrement, ThoseThatCannotBeUnderstoodAreRefused)
{
    // Each record has one defect: the leading word in the first two, the numbers after the 12 in
    // the next two, and in the last a block that claims 400 bytes where only its own 4 are left.
    const std::pair<std::uint16_t, Words> records[] = {{0x0600, {}},
                                                       {0x0901, {12, 902, 900, 4}},
                                                       {0x0900, {12, 903, 903, 4}},
                                                       {0x0900, {12, 899, 899, 4}},
                                                       {0x0900, {12, 902, 900, 400}}};
    for (const auto& record : records)
        EXPECT_THROW(readBox<CMGRGroupe>(record.first, record.second), CArchiveException) << record.first;
}

// The longer side decides: 1000 by 500 is scaled by 0.15, and 200 by 800 by 0.1875, where 37.5 is
// rounded to 38. The last one is scaled by 0.4 although 0.5 would still fit in 150.
TEST(Apercu, KeepsTheProportionsWithin150Pixels)
{
    EXPECT_EQ(CDiagrammeRequete::clGetTailleApercu({1000, 500}), (gui::Size{150, 75}));
    EXPECT_EQ(CDiagrammeRequete::clGetTailleApercu({200, 800}), (gui::Size{38, 150}));
    EXPECT_EQ(CDiagrammeRequete::clGetTailleApercu({300, 200}), (gui::Size{120, 80}));
}

class DiagrammeStocke : public test::DiagramFixture
{
protected:
    // Writes the diagram as it stands, without first bringing it up to date with the query. The
    // tests rely on this to keep a copy that lags behind.
    Bytes stored()
    {
        CTQBuffer buffer;
        diagram().bEcritDiagramme(buffer);
        return {buffer.tabGetDonnees().begin(), buffer.tabGetDonnees().end()};
    }
};

TEST_F(DiagrammeStocke, ComesBackAsItWasLeftAndBoundToTheModel)
{
    open(test::salesQuery);
    // Moves a box to where no build would put it: equal rectangles after reopening then prove that
    // the layout was read and not built again.
    drag(box(u"Tri").GetMiddleRect(), box(u"Tri").GetMiddleRect() + gui::Point{200, 0});
    const std::vector<gui::Rect> left = boxRects();

    reopen();
    EXPECT_EQ(boxRects(), left);
    EXPECT_FALSE(document().IsModified());
    // The same pointer, not just an equal caption: the box that was read must be bound to the node
    // of the query now open.
    EXPECT_EQ(dynamic_cast<CMGRSelection&>(box(u"Prix")).pclGetNoeud(), query().pclChercheCondition(3));
    EXPECT_EQ(diagram().pclGetBoiteJointureUnique()->CollecteNoeuds().size(), 4u);
    EXPECT_EQ(gui::Image::decode(query().pclGetImageApercu()->tabGetDonnees()).size().width, 150);
}

TEST_F(DiagrammeStocke, IsBuiltAgainWhenMissingDamagedOrOutOfDate)
{
    open(test::salesQuery);
    // Taken before the box is moved, so it is the layout that a fresh build gives.
    const std::vector<gui::Rect> built = boxRects();
    drag(box(u"Tri").GetMiddleRect(), {900, 700});
    const Bytes olderSave = stored();
    editor.run("SauveRequete()");

    // Taken after the save, unlike olderSave, so only the byte altered next makes it unacceptable.
    Bytes followed = stored();
    followed[followed.size() - 2] = 2;  // the first box, where there must be nothing
    for (const Bytes& part :
         {Bytes(), Bytes(300, 0xFF), Bytes(followed.begin(), followed.begin() + 500), followed, olderSave})
    {
        const TRef<CTQBuffer> buffer = clCree<CTQBuffer>(eCompression::LZW);
        buffer->Ecrit(part);
        // An empty part is passed as null, which is the case of a query with no stored diagram at
        // all.
        query().EcritPartie(CRequete::nPartieDiagramme, part.empty() ? nullptr : buffer.get());
        // Saves the query object directly: SauveRequete() would store the current diagram over the
        // part just prepared.
        ASSERT_TRUE(clGetManipRequete().bSauveObjet(query()));

        editor.run("FermeRequete()");
        // Destroys the closed document before the query is opened again, so that nothing of the
        // old diagram can be shown.
        docview::Application::instance().deleteClosed();
        editor.run(R"(OuvreRequete("Ventes"))");
        EXPECT_EQ(boxRects(), built) << part.size();
        EXPECT_FALSE(document().IsModified());
    }
}

// What the boxes say, wherever they stand.
std::vector<std::string> texts(const CDiagrammeRequete& diagram)
{
    std::vector<std::string> all;
    for (const clGObject* object : diagram.tabGetObjets())
    {
        std::string text = os::toUtf8(object->GetCaption());
        if (const auto* entity = dynamic_cast<const clGEntite*>(object))
            for (const stRubriqueEntite& row : entity->tabGetRubriques())
                text += " | " + os::toUtf8(row.sNom);
        all.push_back(text);
    }
    // Sorted, so that two diagrams compare equal whatever the order in which their objects were
    // created.
    std::ranges::sort(all);
    return all;
}

TEST_F(DiagrammeStocke, NeverShowsAnotherQueryThanTheOneSavedWithIt)
{
    // Compares the diagram before and after a full rebuild. As a side effect the live diagram is
    // up to date afterwards.
    const auto showsItsQuery = [this]
    {
        const std::vector<std::string> shown = texts(diagram());
        diagram().CreeDiagramme();
        return shown == texts(diagram());
    };
    // Reads the stored part into a separate diagram, which shows what was really saved whatever
    // the document displays. A part that is absent or refused counts as a failure.
    const auto savedShowsItsQuery = [this]
    {
        CTQBuffer part(eCompression::LZW);
        CDiagrammeRequete saved(document());
        if (!query().bLitPartie(CRequete::nPartieDiagramme, part) || !saved.bLitDiagramme(part))
            return false;
        diagram().CreeDiagramme();
        return texts(saved) == texts(diagram());
    };
    const auto reopened = [&]
    {
        editor.run("FermeRequete()");
        docview::Application::instance().deleteClosed();
        editor.run(R"(OuvreRequete("Q1"))");
        return showsItsQuery();
    };
    editor.run(R"(CreeRequeteSimple("Q1", "Client.Prenom", "Prenom")
                  AjouteRubriqueResultat(0, "Nom", "Client.Nom"))");
    EXPECT_TRUE(showsItsQuery()) << "as the script leaves it";
    editor.run("SauveRequete()");
    EXPECT_TRUE(reopened());

    // Saved while the diagram lagged behind a change.
    const Bytes before = stored();
    // The command changes the query without any update of the diagram here, so the save comes
    // while the boxes may still say Nom.
    ASSERT_EQ(document().nExecute<CFRenommeRubriqueResultat>(u"Nom", u"Patronyme"), eExecution::Faite);
    editor.run("SauveRequete()");
    EXPECT_TRUE(savedShowsItsQuery());
    EXPECT_TRUE(reopened());

    // Stored from before the last change.
    const TRef<CTQBuffer> buffer = clCree<CTQBuffer>(eCompression::LZW);
    buffer->Ecrit(before);
    query().EcritPartie(CRequete::nPartieDiagramme, buffer.get());
    ASSERT_TRUE(clGetManipRequete().bSauveObjet(query()));
    EXPECT_TRUE(reopened());
}

// A condition's tooltip says it in full, with its comment, whether shown from the diagram built or from the one read.
TEST_F(DiagrammeStocke, KeepsTheTooltipsOfConditions)
{
    open(test::clientsQuery);
    CCondSel& condition = *query().pclGetFeuille(0, eTypeCondition::Where);
    const auto tooltip = [this](const clGObject& object)
    { return view().tooltipAt(view().PointToClient(object.GetMiddleRect())); };
    // The second comment replaces the first, which shows that the tooltip follows a change and not
    // only the first text set.
    for (const TextView comment : {u"les clients de France", u"puis ceux de Lyon"})
    {
        ASSERT_EQ(document().nExecute<CFModifieCommentaireCondition>(&condition, comment), eExecution::Faite);
        const Text shown = tooltip(box(u"France"));
        EXPECT_EQ(shown, condition.GetDescription(&query()));
        EXPECT_TRUE(shown.ends_with(comment)) << os::toUtf8(shown);
    }
    const Text built = tooltip(box(u"France"));
    EXPECT_EQ(box(u"France").GetCaption(), condition.GetDescription(&query(), {.bSansCommentaire = true}));

    editor.run("SauveRequete()");
    CTQBuffer part(eCompression::LZW);
    CDiagrammeRequete saved(document());
    ASSERT_TRUE(query().bLitPartie(CRequete::nPartieDiagramme, part) && saved.bLitDiagramme(part));
    const std::vector<clGObject*> read = saved.CollecteObjetsType(eTypeObjet::ConditionWhere);
    // nCherche gives a position, so 0 is also a find. The box is searched by caption because this
    // diagram is not the one that box() looks into.
    const auto it = std::ranges::find_if(read, [](const clGObject* object)
                                         { return object->GetCaption().nCherche(u"France") >= 0; });
    ASSERT_NE(it, read.end());
    EXPECT_EQ((*it)->pszGetTexteBulle(), built);
    EXPECT_EQ((*it)->sGetTexteBullePoint({}), built);

    reopen();
    EXPECT_EQ(tooltip(box(u"France")), built);
}

// Older files hold join tooltips written with a blank on both sides of each item.
TEST_F(DiagrammeStocke, AJoinTooltipComesBackWithOneBlankBetweenItsWords)
{
    open(test::salesQuery);
    CMGROpeJointure& clJointure = *diagram().pclGetBoiteJointureUnique();
    const CTString sMontre = clJointure.pszGetTexteBulle();
    CTString sAncien = sMontre;
    sAncien.Remplace(u" est égal à ", u"  est égal à  ");
    sAncien.Remplace(u"\r\n", u" \r\n");
    // If neither replacement had found its text, the test would reopen an ordinary tooltip and
    // prove nothing.
    ASSERT_NE(sAncien, sMontre);
    // The older form also ends with a blank, which must disappear as well.
    clJointure.SetTexteBulle(sAncien + u" ");

    reopen();
    EXPECT_EQ(diagram().pclGetBoiteJointureUnique()->pszGetTexteBulle(), sMontre);
}

// The result box reads its rows' types from the analysis only once they are wanted; a stored diagram holds them all.
TEST_F(DiagrammeStocke, KeepsTheTypesOfTheResultRows)
{
    open(test::clientsQuery);
    using Types = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    const auto types = [](const CDiagrammeRequete& diagram)
    {
        Types all;
        for (const CMGRResultat* result : diagram.tabGetObjetsDeClasse<CMGRResultat>())
            for (const stRubriqueEntite& row : result->tabGetRubriques())
                all.emplace_back(row.nType, row.nTaille);
        return all;
    };
    // The reference comes straight from the analysis. An unknown type becomes the default value,
    // which the stored rows must match too.
    Types expected;
    for (CRubAlias* item : query().tabGetRubriquesResultat())
    {
        const auto type = item->bGetInfoType(document().piGetAnalyse(), &query()).value_or(stInfoTypeRubrique{});
        expected.emplace_back(static_cast<std::uint32_t>(type.eType), static_cast<std::uint32_t>(type.nTaille));
    }
    // At least one type must be known, else two lists of zeros would pass for equal.
    ASSERT_TRUE(std::ranges::any_of(expected, [](const auto& type) { return type.first != 0; }));

    // The change makes the diagram be built again, with rows whose types nobody has asked for yet.
    // The save must fetch them itself, so nothing here reads them before it.
    CCondSel& condition = *query().pclGetFeuille(0, eTypeCondition::Where);
    ASSERT_EQ(document().nExecute<CFModifieCommentaireCondition>(&condition, u"rebuilt"), eExecution::Faite);
    editor.run("SauveRequete()");
    CTQBuffer part(eCompression::LZW);
    CDiagrammeRequete saved(document());
    ASSERT_TRUE(query().bLitPartie(CRequete::nPartieDiagramme, part) && saved.bLitDiagramme(part));
    EXPECT_EQ(types(saved), expected);
    EXPECT_EQ(types(diagram()), expected);
}

TEST_F(DiagrammeStocke, ItsBitmapHoldsAllOfIt)
{
    open(test::clientsQuery);
    CTQBuffer file;
    const gui::Size size = diagram().bDessinePlanBMP(file).value();
    const gui::Rect all = diagram().clGetGlobalRect();
    // The picture is larger than the drawing by 50 in width and 65 in height, and the file must
    // decode to the very size that was returned.
    EXPECT_EQ(size, (gui::Size{all.width() + 50, all.height() + 65}));
    EXPECT_EQ(gui::Image::decode(file.tabGetDonnees()).size(), size);
}

}  // namespace
