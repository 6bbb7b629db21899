#pragma once

#include "host/project/sync/schema_shape.h"

namespace host
{

// The shape of the schema that a project's queries last followed, kept in a file of the project's folder.
// Where that file cannot be written, the memory lasts as long as the object.
class SchemaMemory
{
public:
    explicit SchemaMemory(Text path);

    // The schema has just been read. Unless something has gone from it, it becomes the one remembered.
    void observe(IAnalyse& analysis);
    // What the queries have yet to follow, as of the last reading.
    const std::vector<stChangementAnalyse>& pendingChanges() const { return m_pending; }
    // They have followed it, as far as the user wants them to.
    void settle();

private:
    Text m_path;
    std::optional<SchemaShape> m_remembered;
    SchemaShape m_current;
    std::vector<stChangementAnalyse> m_pending;
};

}  // namespace host
