/*
 * Reduces a schema to names and comparable texts, and converts that shape to and from a text file.
 * Each line holds a tag, a shape and a name separated by tabs, and column and index lines belong
 * to the last table line above them. A fixed first and last line frame the whole, so that decode
 * refuses a file cut short.
 */
#include "host/project/sync/schema_shape.h"

#include "contract/analyse.h"
#include "lib/chaine.h"

namespace host
{

namespace
{

constexpr TextView firstLine = u"TQReq schema 1";
constexpr TextView lastLine = u"end";
constexpr TextView tableTag = u"table";
constexpr TextView columnTag = u"column";
constexpr TextView indexTag = u"fulltext";

// A shape is only ever compared with another.
Text onOneLine(Text shape)
{
    // Tabs and line breaks are among the characters replaced, so a shape cannot split its line or
    // shift the name.
    std::ranges::replace_if(
        shape, [](char16_t unit) { return unit < u' '; }, u' ');
    return shape;
}

// The name comes last, and so may hold tabs; a line break in it is written as a character that no name holds.
Text lineOf(TextView tag, TextView shape, Text name)
{
    std::ranges::replace(name, u'\n', u'\0');
    return Text(tag) + u'\t' + Text(shape) + u'\t' + name + u'\n';
}

SchemaShape::Table shapeOf(IFichierGenerique& file)
{
    SchemaShape::Table table{Text(file.pszGetNom())};
    for (int position = 0; position < file.nGetNbRubrique(); ++position)
    {
        const TRef<IRubriqueGenerique> column = file.piGetRubriqueIndice(position);
        // In upper case, so that a type respelled in another case does not count as a change.
        table.columns.push_back({Text(column->pszGetNom()), onOneLine(os::toUpper(column->GetNomType()))});
    }
    for (const stIndexFullText& index : file.tabIndexFullText())
    {
        Text columns;
        // The order counts: "nom, ville" and "ville, nom" are different shapes.
        for (const Text& column : index.tabRubriques)
            columns += (columns.empty() ? u"" : u", ") + column;
        table.fullTextIndexes.push_back({index.sNom, onOneLine(columns)});
    }
    return table;
}

}  // namespace

SchemaShape SchemaShape::of(IAnalyse& analysis)
{
    SchemaShape schema;
    for (int position = 0; position < analysis.nGetNbFichier(); ++position)
        schema.tables.push_back(shapeOf(*analysis.piGetFichier(position)));
    return schema;
}

std::string SchemaShape::encode() const
{
    Text text = Text(firstLine) + u'\n';
    for (const Table& table : tables)
    {
        // A table has no shape of its own, so two tabs in a row stand before its name.
        text += lineOf(tableTag, {}, table.name);
        for (const Member& column : table.columns)
            text += lineOf(columnTag, column.shape, column.name);
        for (const Member& index : table.fullTextIndexes)
            text += lineOf(indexTag, index.shape, index.name);
    }
    return os::toUtf8(text + Text(lastLine) + u'\n');
}

std::optional<SchemaShape> SchemaShape::decode(std::string_view file)
{
    // A version control system may have changed the line ends.
    CTString text = os::fromUtf8(file);
    text.Remplace(u"\r\n", u"\n");
    // Without the trimming, the final line break would yield an empty last line, and the check on
    // lastLine would fail.
    const CTStringArray lines = tabDecoupe(os::trimmed(text), u"\n");
    // Two lines are enough: they are the file of a schema without tables.
    if (lines.size() < 2 || lines.front() != firstLine || lines.back() != lastLine)
        return std::nullopt;

    SchemaShape schema;
    for (const CTString& line : std::span(lines).subspan(1, lines.size() - 2))
    {
        // For "column", tab, "TEXT", tab, "nom", the tabs are at 6 and 11, so shapeAt is 7 and
        // nameAt 12. The tag is the first 6 characters, the shape the 4 from 7, and the name all
        // the rest, further tabs included.
        const int shapeAt = line.nChercheCar(u'\t') + 1;
        const int nameAt = line.nChercheCar(u'\t', shapeAt) + 1;
        const CTString tag = line.Left(shapeAt - 1);
        Member member{line.Depuis(nameAt), line.Mid(shapeAt, nameAt - 1 - shapeAt)};
        std::ranges::replace(member.name, u'\0', u'\n');

        // One line with an unknown tag or too few tabs, or a column before the first table,
        // refuses the whole file rather than giving a partial schema, whose gaps would distort the
        // comparison.
        if (nameAt > 0 && tag == tableTag)
            schema.tables.push_back({member.name});
        else if (nameAt > 0 && !schema.tables.empty() && (tag == columnTag || tag == indexTag))
            (tag == columnTag ? schema.tables.back().columns : schema.tables.back().fullTextIndexes).push_back(member);
        else
            return std::nullopt;
    }
    return schema;
}

}  // namespace host
