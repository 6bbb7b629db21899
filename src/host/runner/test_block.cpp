/*
 * Decodes a test request from a block of bytes, reading its fields in one fixed order. Each field
 * is an entry: a kind and a size, then the data. A failed check is recorded in the buffer and the
 * reading goes on, so that read decides once, at the end, whether there is a request. The entries
 * are counted on the way and compared with the number announced at the start.
 */
#include "host/runner/test_block.h"

#include "lib/buffer/buffer.h"

namespace host
{
namespace
{

// After the first fault it only answers empty values.
class BlockReader
{
public:
    explicit BlockReader(ByteView block) : m_buffer(block) {}

    std::optional<stDemandeTest> read()
    {
        require(m_buffer.wLitWord() == 0 && m_buffer.dwLitDWord() == 0);
        const std::uint32_t entries = m_buffer.dwLitDWord();
        require(integer() == nVERSION_BLOC_TEST);

        stDemandeTest request;
        request.sSQL = text();
        request.sNom = text();
        request.sMotCle = text();
        request.sConnexion = text();
        request.bParcoursDynamique = option();
        // The count comes from the block, so a failure must end the loop however many sources are
        // announced. Braces evaluate from left to right, which keeps the two texts in the block's
        // order.
        for (std::uint32_t sources = integer(); sources > 0 && !m_buffer.bEstEnEchec(); --sources)
            request.tabSources.push_back({text(), text()});
        request.bSansCorrection = option();
        request.bUnicode = option();

        require(entries == m_entries && m_buffer.dwLitDWord() == 0 && m_buffer.nGetReste() == 0);
        return m_buffer.bEstEnEchec() ? std::nullopt : std::optional(std::move(request));
    }

private:
    bool require(bool condition)
    {
        if (!condition)
            m_buffer.SignaleEchec();
        return !m_buffer.bEstEnEchec();
    }

    // Its size, which the block is known to hold.
    std::size_t entry(eEntreeTest kind)
    {
        ++m_entries;
        require(m_buffer.dwLitDWord() == static_cast<std::uint32_t>(kind));
        const std::size_t size = m_buffer.dwLitDWord();
        return require(size <= m_buffer.nGetReste()) ? size : 0;
    }

    std::uint32_t integer()
    {
        return require(entry(eEntreeTest::Entier) == sizeof(std::uint32_t)) ? m_buffer.dwLitDWord() : 0;
    }

    Text text()
    {
        const std::size_t size = entry(eEntreeTest::Texte);
        if (!require(size > 0 && size % sizeof(char16_t) == 0))
            return {};
        // The size includes a closing zero unit: "ab" takes 6 bytes, and 6 / 2 - 1 leaves 2 units
        // to read before it.
        Text value(size / sizeof(char16_t) - 1, u'\0');
        for (char16_t& unit : value)
            unit = m_buffer.wLitWord();
        require(m_buffer.wLitWord() == 0);
        return value;
    }

    bool option()
    {
        const Text value = text();
        return require(value == sVRAI_TEST || value == sFAUX_TEST) && value == sVRAI_TEST;
    }

    CTQBuffer m_buffer;
    std::uint32_t m_entries = 0;
};

}  // namespace

std::optional<stDemandeTest> readTestBlock(ByteView block)
{
    return BlockReader(block).read();
}

}  // namespace host
