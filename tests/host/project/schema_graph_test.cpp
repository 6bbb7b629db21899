#include "host/catalog/catalog.h"
#include "host/project/graph/schema_graph.h"
#include "platform/gui/image.h"
#include "support/host/test_host.h"

#include <gmock/gmock.h>

namespace
{

constexpr int chainLength = 12;

// T00 <- T01 <- … <- T11: each table refers to the one before it.
std::string chain()
{
    std::string schema = "CREATE TABLE T00 (id INTEGER PRIMARY KEY);";
    for (int i = 1; i < chainLength; ++i)
        schema += os::toUtf8(
            os::format(u"CREATE TABLE T%02d (id INTEGER PRIMARY KEY, prev REFERENCES T%02d (id));", i, i - 1));
    return schema;
}

// The tables whose names can be read on the picture painted at that scale.
std::vector<std::string> namesShown(const IGrapheAnalyse& graph, double scale = 1)
{
    const gui::VectorPicture picture = gui::VectorPicture::record(graph.taille(),
                                                                  [&](gui::Painter& painter)
                                                                  {
                                                                      painter.scale(scale);
                                                                      graph.dessine(painter);
                                                                  });
    const std::string svg(picture.toSvg().begin(), picture.toSvg().end());
    std::vector<std::string> names;
    for (int i = 0; i < chainLength; ++i)
        if (const std::string name = os::toUtf8(os::format(u"T%02d", i)); svg.find(">" + name + "<") != svg.npos)
            names.push_back(name);
    return names;
}

// Past the limit, the walk along the links from the focus decides what shows; without a focus it starts from the
// first table. The picture then says what it leaves out.
TEST(SchemaGraph, PastItsLimitShowsTheNeighbourhoodOfTheFocusAndSaysSo)
{
    const test::SampleDatabase database({.schema = chain()});
    const TRef<host::Catalog> catalog = host::Catalog::open(os::fromUtf8(database.databasePath())).catalog;
    const std::string partial = "5 tables et vues sur 12";
    const struct
    {
        std::size_t limit;
        std::vector<Text> focus;
        std::vector<std::string> shown;
        std::string note;
    } cases[] = {
        {50, {u"T06"}, {"T00", "T01", "T02", "T03", "T04", "T05", "T06", "T07", "T08", "T09", "T10", "T11"}, ""},
        {5,
         {u"T06"},
         {"T04", "T05", "T06", "T07", "T08"},
         partial + " : celles que lit la requête et leurs voisines. Les autres sont omises."},
        {5, {}, {"T00", "T01", "T02", "T03", "T04"}, partial + ". Les autres sont omises."},
        {5, {u"Absente"}, {"T00", "T01", "T02", "T03", "T04"}, partial + ". Les autres sont omises."},
    };
    for (const auto& [limit, focus, shown, note] : cases)
    {
        const PGrapheAnalyse graph = host::drawSchemaGraph(*catalog->schema(), focus, limit);
        EXPECT_THAT(namesShown(*graph), testing::ElementsAreArray(shown)) << limit;
        EXPECT_EQ(os::toUtf8(graph->remarque()), note) << limit;
    }
}

// Names too small to be read are not drawn: a small overview of a large schema costs boxes, not texts.
TEST(SchemaGraph, AnOverviewDrawsNoTextThatCannotBeRead)
{
    const test::SampleDatabase database({.schema = chain()});
    const TRef<host::Catalog> catalog = host::Catalog::open(os::fromUtf8(database.databasePath())).catalog;
    const PGrapheAnalyse graph = host::drawSchemaGraph(*catalog->schema(), {});
    EXPECT_EQ(namesShown(*graph, 0.5).size(), std::size_t{chainLength});
    EXPECT_THAT(namesShown(*graph, 0.1), testing::IsEmpty());
}

}  // namespace
