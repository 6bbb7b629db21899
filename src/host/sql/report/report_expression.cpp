/*
 * Turns a parsed expression into the nodes of the contract. Reporter::node drops parentheses,
 * chooses the kind with kindOf, recurses into the children and then fills what is particular to
 * that kind; a NOT goes through negation instead. The free report function does this for a whole
 * expression, then walks it again with References to list what it depends on. Column names go
 * through namesOf, a small cache in front of m_names, which is shared by all the nodes a Reporter
 * builds.
 */
#include "host/sql/report/reporter.h"

#include "host/sql/syntax/walk.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

using namespace std::string_view_literals;

namespace host::sql
{
namespace
{

using enum eNoeudSQL;

// Read in both directions: kindOfWord goes from text to kind, wordFor from kind to text. A kind
// entered twice would be written with the first of its words.
constexpr std::pair<TextView, eNoeudSQL> words[] = {
    {u"+", Addition},       {u"-", Soustraction},
    {u"*", Multiplication}, {u"/", Division},
    {u"=", Egal},           {u"<>", Different},
    {u"<", Inferieur},      {u"<=", InferieurOuEgal},
    {u">", Superieur},      {u">=", SuperieurOuEgal},
    {u"IN", Dans},          {u"BETWEEN", Entre},
    {u"AND", Et},           {u"OR", Ou},
    {u"NOT", Non},          {u"AVG", Moyenne},
    {u"SUM", Somme},        {u"MIN", Minimum},
    {u"MAX", Maximum},      {u"COUNT", Compte},
    {u"LIKE", Like},        {u"IS NULL", EstNul},
    {u"MATCH", FullText},
};

// For each first unit of ASCII, the words of the table that start with it, one bit each.
constexpr auto wordsByFirstUnit = []
{
    // A word's index is its bit in a 32-bit mask, so a thirty-third word would have no bit.
    static_assert(std::size(words) <= 32);
    std::array<std::uint32_t, 128> candidates{};
    // "<>", "<" and "<=" stand at 5, 6 and 7, so the entry for '<' is 32 + 64 + 128 = 224.
    for (std::size_t i = 0; i < std::size(words); ++i)
        candidates[words[i].first.front()] |= std::uint32_t{1} << i;
    return candidates;
}();

// The match is exact, case included, so the text must already be written as in the table.
eNoeudSQL kindOfWord(TextView word)
{
    // The size test also keeps a unit above 127 from indexing past the table.
    if (word.empty() || word.front() >= wordsByFirstUnit.size())
        return Autre;
    // Each round clears the lowest bit, so candidates are tried in table order: for 'M', MIN, then
    // MAX, then MATCH.
    for (std::uint32_t candidates = wordsByFirstUnit[word.front()]; candidates != 0; candidates &= candidates - 1)
        if (const auto& [written, kind] = words[std::countr_zero(candidates)]; written == word)
            return kind;
    return Autre;
}

// What the model can hold of a LIKE: "commence par", "finit par" or "contient" a text, which it writes with '\' before
// each wildcard and each '\', and ESCAPE '\' when it has any; or, with no ESCAPE, a pattern as it is written.
// None for anything else.
std::optional<stMotifSQL> patternOf(const Expr& like)
{
    // The operands are the tested value, the pattern and, when written, the escape. Another
    // operator held by the same kind of node is refused by its text.
    if (like.text != u"LIKE"sv || like.operands.size() > 3)
        return std::nullopt;
    const Expr& pattern = withoutParentheses(*like.operands[1]);
    const Expr* escape = like.operands.size() == 3 ? &withoutParentheses(*like.operands[2]) : nullptr;
    // An ESCAPE is accepted only as the literal backslash, and only beside a literal pattern,
    // since the pattern has to be taken apart here.
    if (escape && (escape->kind != ExprKind::String || escape->text != u"\\"sv || pattern.kind != ExprKind::String))
        return std::nullopt;
    // The wildcards around a parameter are known from its flags alone. With neither, all three
    // booleans stay false; sTexte is not filled, as there is no text yet.
    if (pattern.kind == ExprKind::Parameter)
        return stMotifSQL{.bCommencePar = pattern.anyAfter && !pattern.anyBefore,
                          .bFinitPar = pattern.anyBefore && !pattern.anyAfter,
                          .bContient = pattern.anyBefore && pattern.anyAfter};
    if (pattern.kind != ExprKind::String)
        return std::nullopt;

    // Each character, and whether it is a wildcard.
    std::vector<std::pair<char16_t, bool>> units;
    // With ESCAPE, the pattern 50\%% becomes '5', '0', a plain '%' and a wildcard '%'. It is then
    // shown as bCommencePar with the text 50%%, the backslash removed.
    for (std::size_t i = 0; i < pattern.text.size(); ++i)
    {
        const bool escaped = escape && pattern.text[i] == u'\\';
        // The increment steps onto the escaped character, which the next lines then record as
        // plain.
        if (escaped && ++i == pattern.text.size())
            return std::nullopt;  // SQLite refuses it
        const char16_t unit = pattern.text[i];
        units.emplace_back(unit, !escaped && (unit == u'%' || unit == u'_'));
    }
    const auto isAny = [](const std::pair<char16_t, bool>& unit) { return unit == std::pair(u'%', true); };
    // A lone "%" must not count as both the first and the last wildcard: the middle would have a
    // length of 1 - 2. It is therefore kept as a pattern as written, while "%%" is bContient
    // around an empty middle.
    const bool before = units.size() > 1 && isAny(units.front());
    const bool after = units.size() > 1 && isAny(units.back());
    const auto middle = std::span(units).subspan(before, units.size() - before - after);
    // A wildcard left in the middle, as in "a_b%", or none at either end, means that none of the
    // three forms fits.
    const bool plain = (before || after) && std::ranges::none_of(middle, [](const auto& unit) { return unit.second; });
    if (!plain)
        return escape ? std::nullopt : std::optional(stMotifSQL{.sTexte = pattern.text});

    stMotifSQL shown{.bCommencePar = after && !before, .bFinitPar = before && !after, .bContient = before && after};
    shown.sTexte = before ? u"%" : u"";
    for (const auto& [unit, wildcard] : middle)
        shown.sTexte += unit;
    shown.sTexte += after ? u"%" : u"";
    return shown;
}

bool isSimpleLike(const Expr& like)
{
    return patternOf(like).has_value();
}

eNoeudSQL kindOfCall(const Expr& call)
{
    // A call with FILTER or OVER does not mean the same as the bare call, so it must not be shown
    // as a function or an aggregate.
    if (call.filter || call.over)
        return Autre;
    // A call not marked as an aggregate is a Fonction whatever its name; one that is marked keeps
    // a kind of its own only if bEstAgregat accepts it.
    const eNoeudSQL kind = call.aggregate ? kindOfWord(call.text) : Fonction;
    return bEstAgregat(kind) ? kind : Fonction;
}

eNoeudSQL kindOf(const Expr& node)
{
    switch (node.kind)
    {
    case ExprKind::Null:
    case ExprKind::Integer:
    case ExprKind::Real:
    case ExprKind::String:
    case ExprKind::Blob:
        return Constante;
    case ExprKind::Parameter:
        return Parametre;
    case ExprKind::Name:
        // A name tied neither to an item nor to a result's alias cannot be described as a column.
        return node.isItem || node.alias ? Colonne : Autre;
    case ExprKind::And:
    case ExprKind::Or:
    case ExprKind::Comparison:
    case ExprKind::Binary:
        // An operator that the table lacks, such as "||", comes out as Autre.
        return kindOfWord(node.text);
    case ExprKind::IsNull:
        return EstNul;
    case ExprKind::Between:
        return Entre;
    case ExprKind::In:
        return node.query ? SousRequete : Dans;
    case ExprKind::Quantified:
        return SousRequete;
    // Reporter::node relies on this test: a node shown as Like has a pattern, so taking the value
    // of patternOf there cannot throw.
    case ExprKind::Like:
        return isSimpleLike(node) ? Like : Autre;
    case ExprKind::Call:
        return kindOfCall(node);
    case ExprKind::FullText:
        return FullText;
    default:
        return Autre;
    }
}

// Collects the parameters, and the columns that do not belong to a sub-query's own tables.
class References : public Walker
{
public:
    // These point into the walked expression, which has to outlive them. A column written twice is
    // found twice.
    std::vector<const Expr*> found;

    using Walker::walk;
    void walk(const Expr& node) override
    {
        const bool isOwn = std::find(m_ownTables.begin(), m_ownTables.end(), node.source) != m_ownTables.end();
        // An alias counts only outside sub-queries, where m_depth is 0. Items are judged by their
        // table instead, so a sub-query's reference to an outer table is kept at any depth.
        if (node.kind == ExprKind::Parameter || (node.isItem && !isOwn) || (node.alias && m_depth == 0))
            found.push_back(&node);
        Walker::walk(node);
    }

    void walk(const Query& query) override
    {
        // The tables are noted before going down, so that the columns met below are already known
        // to be the sub-query's own.
        for (const Select& part : query.parts)
            for (const SourcePtr& source : part.from)
                forEachTable(*source, [this](const Source& table) { m_ownTables.push_back(&table); });
        ++m_depth;
        Walker::walk(query);
        --m_depth;
    }

private:
    // Nothing is removed on leaving a sub-query: tables are compared by address, so those of one
    // sub-query never match the columns of another.
    std::vector<const Source*> m_ownTables;
    int m_depth = 0;
};

}  // namespace

// A Span ends just past its last unit, the contract's range on it: 5 to 8 becomes 5 to 7. An empty
// span at 5 gives 5 to 5, never an end before its beginning.
stEtendueSQL inclusive(Span span)
{
    return {span.begin, std::max(span.begin, span.end - 1)};
}

TextView wordFor(eNoeudSQL kind)
{
    for (const auto& [word, known] : words)
        if (known == kind)
            return word;
    return {};
}

void report(const Expr& expression, stExpressionSQL& result)
{
    Reporter reporter(result.sTexte, result.clNoms);
    result.stRacine = reporter.node(expression);
    result.nAttribut = expression.type == eQBTYPES::Inconnu;

    const Expr& root = withoutParentheses(expression);
    // Only a bare item of a table that has a file gives its digits and decimals. For a sum, or a
    // column of a sub-query, both fields keep the values they had.
    if (const TRef<IRubriqueGenerique> item =
            root.isItem && root.source->file ? root.source->file->piGetRubrique(root.text) : nullptr)
    {
        result.nChiffres = item->nGetChiffres();
        result.nDecimales = item->nGetDecimales();
    }

    References references;
    references.walk(expression);
    // The references are listed in the order of the text, which the walk need not follow.
    std::sort(references.found.begin(), references.found.end(),
              [](const Expr* a, const Expr* b) { return a->span.begin < b->span.begin; });
    for (const Expr* reference : references.found)
        result.tabReferences.push_back(reporter.node(*reference));
}

stNoeudSQL Reporter::node(const Expr& written)
{
    stNoeudSQL shown;
    node(written, shown);
    return shown;
}

void Reporter::node(const Expr& written, stNoeudSQL& shown)
{
    // The range and the text shown are thus those of the expression inside its parentheses.
    const Expr& inner = withoutParentheses(written);
    if (inner.kind == ExprKind::Not)
        return negation(inner, shown);

    // The wildcards around a parameter belong to its LIKE.
    const Span span{inner.span.begin + inner.anyBefore, inner.span.end - inner.anyAfter};
    shown.eGenre = kindOf(inner);
    // With a wildcard on both sides, a parameter spanning 10 to 20 is cut to 11 to 19 and shown as
    // the inclusive range 11 to 18.
    shown.stEtendue = inclusive(span);
    shown.sTexte = span.in(m_source);
    shown.eType = inner.type;
    shown.bNon = inner.negated;
    shown.bDistinct = inner.distinct;
    shown.bTous = inner.all;

    // Each child is built in place. The recursion grows only the child's own vectors, so the
    // reference it fills stays valid until the next child is added.
    shown.tabOperandes.reserve(inner.operands.size());
    forEachChild(inner, [&](const Expr& child) { node(child, shown.tabOperandes.emplace_back()); });

    // A single branch runs, and the kind comes first: a node left as Autre can still get a value
    // from the tests on the parsed node at the end.
    if (shown.eGenre == Constante)
        describeLiteral(inner, shown);
    else if (shown.eGenre == Colonne)
        describeColumn(inner, shown.stColonne);
    else if (shown.eGenre == Like)
        shown.stMotif = patternOf(inner).value();
    else if (shown.eGenre == SousRequete)
        describeSubquery(inner, shown);
    else if (inner.fullTextIndex)
        shown.sValeur = inner.fullTextIndex->sNom;
    else if (inner.kind == ExprKind::Parameter || inner.kind == ExprKind::Call || inner.kind == ExprKind::Today)
        shown.sValeur = inner.text;
}

// "NOT a = b" and "NOT (a = b)" are one comparison with its flag: parentheses around a single condition change
// nothing, NULLs included. What has no flag, AND and OR among them, stays a whole expression under NOT.
void Reporter::negation(const Expr& whole, stNoeudSQL& shown)
{
    // The operand is built directly in shown, then either flipped or wrapped. Flipping rather than
    // setting the flag makes NOT over "a NOT IN (1, 2)" a plain IN, and lets two NOTs cancel out.
    node(*whole.operands.front(), shown);
    const bool hasFlag = bEstComparaison(shown.eGenre) || shown.eGenre == Dans || shown.eGenre == Entre ||
                         shown.eGenre == Like || shown.eGenre == EstNul;
    if (hasFlag)
        shown.bNon = !shown.bNon;
    else
    {
        // What a move leaves behind is unspecified, so shown is made anew before it becomes the
        // NOT around its operand.
        stNoeudSQL operand = std::move(shown);
        shown = {};
        shown.eGenre = Non;
        shown.eType = eQBTYPES::Booleen;
        shown.tabOperandes.push_back(std::move(operand));
    }
    // In both cases this replaces the operand's range and text with those that include the NOT.
    shown.stEtendue = inclusive(whole.span);
    shown.sTexte = whole.span.in(m_source);
}

void Reporter::describeLiteral(const Expr& literal, stNoeudSQL& shown) const
{
    // A value that integerValue can read is rewritten in decimal. Any other literal keeps its
    // parsed text, save NULL, whose value is empty.
    const std::optional<std::int64_t> integer = integerValue(literal);
    shown.sValeur = integer ? os::toText(*integer) : literal.kind == ExprKind::Null ? Text() : literal.text;
    // The order of the tests matters: an integer literal for which integerValue gives nothing
    // falls through to Reel, with its text as parsed.
    shown.eConstante = integer                            ? eConstanteSQL::Entier
                       : literal.kind == ExprKind::Null   ? eConstanteSQL::Nulle
                       : literal.kind == ExprKind::String ? eConstanteSQL::Texte
                       : literal.kind == ExprKind::Blob   ? eConstanteSQL::Binaire
                                                          : eConstanteSQL::Reel;
}

void Reporter::describeColumn(const Expr& name, stColonneSQL& shown)
{
    // An alias is followed to what it stands for. In "SELECT price AS p ... ORDER BY p", p shows
    // the item price and the alias p; if p stood for a sum, only the alias would be filled.
    const Expr& meant = name.alias ? withoutParentheses(*name.alias->value) : name;
    if (meant.isItem)
    {
        std::tie(shown.sFichier, shown.sQualificatif) = namesOf(*meant.source);
        shown.sRubrique = m_names.sGarde(meant.text);
        shown.nIndice = meant.index;
    }
    shown.bQualifiee = !name.qualifier.empty();
    shown.bExterne = name.outerMark;
    if (name.alias)
        shown.sAlias = m_names.sGarde(name.alias->alias);
}

std::pair<TextView, TextView> Reporter::namesOf(const Source& table)
{
    // Before eight tables have been met, the slots past m_keptCount hold nothing yet.
    const std::size_t kept = std::min(m_keptCount, m_kept.size());
    for (std::size_t i = 0; i < kept; ++i)
        if (m_kept[i].table == &table)
            return m_kept[i].names;

    const TextView file = m_names.sGarde(table.file ? TextView(table.name) : TextView(fileName(table)));
    const Text& visibleName = table.visibleName();
    // When the statement gives the table no other name, both views are the same kept text.
    const TextView qualifier = visibleName.empty() || visibleName == file ? file : m_names.sGarde(visibleName);
    // The ninth table takes slot 0 again. A table pushed out only has its names asked of m_names
    // once more.
    m_kept[m_keptCount++ % m_kept.size()] = {&table, {file, qualifier}};
    return {file, qualifier};
}

void Reporter::describeSubquery(const Expr& test, stNoeudSQL& shown)
{
    shown.pclSousRequete = subquery(*test.query);
    // An IN or any other test over a query has no ALL or ANY, so eMode and eComparaison stay as
    // they were made.
    if (test.kind != ExprKind::Quantified)
        return;
    shown.eMode = test.all ? eModeSousRequete::Toutes : eModeSousRequete::AuMoinsUne;
    shown.eComparaison = kindOfWord(test.text);
}

}  // namespace host::sql
