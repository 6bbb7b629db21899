/*
 * Compares each schema read with the shape last remembered, and holds the differences as pending
 * until settle adopts the new shape and writes it.
 */
#include "host/project/sync/schema_memory.h"

#include "platform/os/file.h"

namespace host
{

SchemaMemory::SchemaMemory(Text path) : m_path(std::move(path))
{
    if (Bytes file; !os::readFile(m_path, file))
        m_remembered = SchemaShape::decode(std::string(file.begin(), file.end()));
}

void SchemaMemory::observe(IAnalyse& analysis)
{
    m_current = SchemaShape::of(analysis);
    // With nothing remembered, because the file is absent or was refused by decode, there is
    // nothing to follow.
    m_pending = m_remembered ? changesBetween(*m_remembered, m_current) : std::vector<stChangementAnalyse>();
    if (m_pending.empty())
        settle();
}

void SchemaMemory::settle()
{
    m_pending.clear();
    if (m_remembered == m_current)
        return;
    m_remembered = m_current;
    os::writeOwnFile(m_path, os::asBytes(m_current.encode()));
}

}  // namespace host
