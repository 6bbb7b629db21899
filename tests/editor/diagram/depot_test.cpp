/*
 * Hands data packages to the diagram of the active query and checks the effect that comes back,
 * the number of open queries and the SQL or conditions that result. Packages come from a copied
 * query, from analysisDrag() or from explorerDrag() below. Some go through drop(), which sends
 * real Qt events, others through effectOf(), which just asks. A drop or paste that makes a query
 * also makes it the active one, so query() and document() then mean another object.
 */
#include "contract/hote/formats.h"
#include "editor/diagram/diagram_fixture.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "editor/host/formats_echange.h"
#include "editor/host/source_donnees.h"
#include "lib/buffer/buffer.h"
#include "platform/gui/file_chooser.h"
#include "support/qt/window_driver.h"

#include <filesystem>

namespace
{

using gui::DropEffect;

class Depot : public test::DiagramFixture
{
protected:
    std::size_t openQueries() { return clGetTemplateRequete().tabGetRequetes().size(); }
    DropEffect effectOf(const gui::DataPackage& data)
    {
        // With false, nDepose answers the effect without carrying it out: the paste test gets Copy
        // from it and still counts one open query.
        return document().clGetCommandes().clGetDepot().nDepose(data, false);
    }

    test::WindowDriver user;
};

gui::DataPackage explorerDrag(const std::vector<std::pair<std::uint32_t, TextView>>& elements)
{
    CTQBuffer block(4 + 1552 * elements.size());
    block.EcritDWord(static_cast<std::uint32_t>(elements.size()));
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        // Record i starts at 4 + 1552 * i, so the second one at 1556. The seek jumps over the rest
        // of the record before: "Clients" fills 4 + 7 * 2 = 18 bytes of its 1552. A name of more
        // than 774 units would run into the next record.
        block.SeekEcriture(static_cast<std::int64_t>(4 + 1552 * i));
        block.EcritDWord(elements[i].first);
        for (const char16_t unit : elements[i].second)
            block.EcritWord(unit);
    }
    return {
        .blocks = {{Text(eFormat::GroupeExplorateur), {block.tabGetDonnees().begin(), block.tabGetDonnees().end()}}}};
}

TEST(BlocAnalyse, IsReadFromVersionThreeOn)
{
    COleAnalyseRead reader;
    // One reader serves both versions, so the second read has to replace the entries of the first:
    // were they appended, at(1) would still be a version 3 entry without its fifth string.
    for (const std::uint16_t version : {3, 4})
    {
        ASSERT_TRUE(reader.bLit(*test::analysisDrag({"Client", "Activité.Libellé"}, version).block(eFormat::Analyse)));
        const COleAnalyse& second = reader.tabGetEntrees().at(1);
        EXPECT_EQ(sConcatenePoint(second.sFichier, second.sRubrique), u"Activité.Libellé");
        EXPECT_EQ(second.sCinquieme.empty(), version == 3);
    }
    // A refused read also drops the two entries that the last good one left.
    EXPECT_FALSE(reader.bLit(*test::analysisDrag({"Client"}, 2).block(eFormat::Analyse)));
    EXPECT_TRUE(reader.tabGetEntrees().empty());
}

TEST_F(Depot, DataCutShortIsRefusedInEveryFormat)
{
    open(std::string(test::clientsQuery) + "SauveRequete()");
    gui::DataPackage all = COleRequeteDataSource(query()).clGetDonnees();
    // merge() leaves out a block whose format is already there, so the count of four shows that no
    // format hid another.
    all.blocks.merge(test::analysisDrag({"Client.Nom"}).blocks);
    all.blocks.merge(explorerDrag({{5, u"Clients"}}).blocks);
    ASSERT_EQ(all.blocks.size(), 4u);

    // Each block goes alone, or a whole block of another format could be taken in its place. For
    // the explorer's 4 + 1552 = 1556 bytes the sizes are 0, 5, 778 and 1555. In an analysis block,
    // 5 bytes end inside the count, which follows the two bytes of the version.
    for (const auto& [format, bytes] : all.blocks)
        for (const std::size_t size : {std::size_t{0}, std::size_t{5}, bytes.size() / 2, bytes.size() - 1})
            EXPECT_EQ(drop({.blocks = {{format, Bytes(bytes.begin(), bytes.begin() + size)}}}), DropEffect::None)
                << os::toUtf8(format) << size;
    EXPECT_EQ(openQueries(), 1u);
}

TEST_F(Depot, ACopiedQueryIsPastedAsANewOneEvenAfterItWasClosed)
{
    open(std::string(test::clientsQuery) + "SauveRequete()");
    const CTString sql = query().GenereSQL();
    editor.command(docview::commands::EditCopy);
    EXPECT_EQ(gui::clipboard().text, u"Clients");
    open("FermeRequete()\nCreeRequeteSimple(\"Autre\", \"Produit.Prix\", \"Prix\")");
    // The closed source is deleted too, so the paste cannot lean on a document still in memory.
    docview::Application::instance().deleteClosed();

    EXPECT_EQ(effectOf(gui::clipboard()), DropEffect::Copy);
    EXPECT_EQ(openQueries(), 1u);
    editor.command(docview::commands::EditPaste);
    EXPECT_EQ(openQueries(), 2u);
    EXPECT_EQ(query().GenereSQL(), sql);

    open("");
    // The group block is enough by itself to make a copy with the same SQL.
    EXPECT_EQ(drop({.blocks = {{Text(eFormat::Groupe), *gui::clipboard().block(eFormat::Groupe)}}}), DropEffect::Copy);
    EXPECT_EQ(openQueries(), 3u);
    EXPECT_EQ(query().GenereSQL(), sql);
}

// Dragged with control from the background, the query lands elsewhere; let go over its own diagram, it stays as it is.
TEST_F(Depot, AQueryDraggedFromItsDiagramIsNotCopiedOntoIt)
{
    open(std::string(test::clientsQuery) + "SauveRequete()");
    std::vector<DropEffect> effects;
    // Takes the place of the system's drag: the data falls back on the same surface while the drag
    // is still under way.
    const gui::DragReplacement user([&](gui::WindowHandle, const gui::DataPackage& data)
                                    { return effects.emplace_back(drop(data)); });
    drag({5, 5}, {300, 200}, true);
    EXPECT_EQ(effects, std::vector{DropEffect::None});
    EXPECT_EQ(openQueries(), 1u);

    // Dropped from somewhere else, the same data makes a copy.
    EXPECT_EQ(drop(COleRequeteDataSource(query()).clGetDonnees()), DropEffect::Copy);
    EXPECT_EQ(openQueries(), 2u);
}

// A query that came in a group exists nowhere until it is saved: closing it asks.
TEST_F(Depot, AQueryDroppedFromAGroupIsOfferedForSavingWhenClosed)
{
    open(std::string(test::clientsQuery) + "SauveRequete()");
    const gui::DataPackage copied = COleRequeteDataSource(query()).clGetDonnees();
    ASSERT_EQ(drop({.blocks = {{Text(eFormat::Groupe), *copied.block(eFormat::Groupe)}}}), DropEffect::Copy);
    // Taken after the drop, so this is the copy. The source is still open under the name
    // "Clients", hence "Clients1".
    CDocRequete& dropped = document();
    ASSERT_EQ(dropped.title(), u"Clients1");

    const Text path = editor.queryPath(u"Clients1");
    // Accepts the path that the chooser proposes, which has to be the one computed above for the
    // file to be found there.
    const gui::FileChooserReplacement user([&](const gui::FileRequest& request) { return request.initialPath; });
    editor.messages.clear();
    editor.answers = {gui::Answer::Yes};
    EXPECT_TRUE(dropped.bFermeObjet({}));
    EXPECT_EQ(editor.messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(os::toUtf8(path)));
}

TEST_F(Depot, ACopyHasTheUnsavedChangesAndFailsWhenTheModelCannotBeRead)
{
    open(std::string(test::clientsQuery) + "SauveRequete()\nSupprimeCondition(3)");
    // Taken before the drop, after which document() is the copy.
    CDocRequete& source = document();
    const gui::DataPackage copied = COleRequeteDataSource(query()).clGetDonnees();
    EXPECT_EQ(drop(copied), DropEffect::Copy);
    EXPECT_EQ(whereShape(), "1ET2");
    EXPECT_TRUE(source.IsModified());

    open("");
    ASSERT_TRUE(source.DoFileSave());
    // The package is the one accepted above. What changed is the model part of the open source, so
    // the drop must read that part and cannot live on the bytes it carries alone.
    source.clGetRequete().EcritPartie(CRequete::nPartieModele, clCree<CTQBuffer>(Bytes(40, 0xFF)));
    EXPECT_EQ(drop(copied), DropEffect::None);
    EXPECT_EQ(openQueries(), 2u);
}

TEST_F(Depot, ItemsOnlyGoIntoAGraphicalSelect)
{
    open(R"(CreeRequeteSuppression("Purge", "Client"))");
    EXPECT_EQ(effectOf(test::analysisDrag({"Client.Nom"})), DropEffect::None);
    EXPECT_EQ(effectOf(test::analysisDrag({"Client"})), DropEffect::Link);
    EXPECT_EQ(effectOf(test::analysisDrag({})), DropEffect::None);
}

TEST_F(Depot, AFirstEntryWithoutAFileIsRefused)
{
    open(test::clientsQuery);
    // The first entry decides: ".Nom" has an item but no file, which passes in second place and is
    // refused in first.
    EXPECT_EQ(effectOf(test::analysisDrag({"Client.Nom", ".Nom"})), DropEffect::Link);
    EXPECT_EQ(effectOf(test::analysisDrag({".Nom", "Client.Nom"})), DropEffect::None);
    EXPECT_EQ(drop(test::analysisDrag({".Nom"})), DropEffect::None);
    EXPECT_EQ(openQueries(), 1u);
}

TEST_F(Depot, FilesMakeANewQueryOnAllTheirItemsIfTheUserAgrees)
{
    open(test::clientsQuery);
    // The three drops use these up in order: No makes no query, the first Yes leads to a window
    // that is cancelled, the second to one that is accepted. Even the drop answered with No gives
    // Link.
    editor.answers = {gui::Answer::No, gui::Answer::Yes, gui::Answer::Yes};
    EXPECT_EQ(drop(test::analysisDrag({"Categorie"})), DropEffect::Link);
    user.expect("ReqSelectEdit", [](test::Window& window) { window.click("ANNULER"); });
    drop(test::analysisDrag({"Categorie"}));
    EXPECT_EQ(openQueries(), 1u);

    user.expect("ReqSelectEdit", [](test::Window& window) { window.click("OK"); });
    drop(test::analysisDrag({"Categorie"}));
    EXPECT_EQ(openQueries(), 2u);
    EXPECT_NE(query().pclChercheRubriqueAnalyse(u"Categorie.Libelle"), nullptr);
    EXPECT_EQ(query().nGetNbRubriquesResultat(), 2);
}

TEST_F(Depot, QueriesFromTheExplorerOpenAndTheLastRecordGivesTheAnswer)
{
    open(std::string(test::clientsQuery) +
         "SauveRequete()\nFermeRequete()\nCreeRequeteSimple(\"Autre\", \"Produit.Prix\", \"Prix\")");
    // Both records are handled: the first opens "Clients", yet the answer is None, from the last.
    EXPECT_EQ(drop(explorerDrag({{5, u"Clients"}, {2, u"Fenetre"}})), DropEffect::None);
    EXPECT_EQ(query().GetNom(), u"Clients");
}

}  // namespace
