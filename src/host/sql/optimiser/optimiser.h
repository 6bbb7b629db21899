#pragma once

// host/sql/optimiser finds the indexes that would speed a query up, and creates those that the user accepts.
// Candidates come from the query's tree. They are tried on an empty copy of the schema, in memory, and only those
// that SQLite's planner takes in place of a scan, an automatic index or a sort are proposed.

#include "contract/optimiseur.h"
#include "host/catalog/catalog.h"
#include "host/sql/sqlite/database.h"

namespace host
{

class Optimiser final : public IOptimSQL
{
public:
    std::optional<std::vector<stCleProposee>> proposeCles(const stDemandeOptimisation& request,
                                                          const std::function<bool()>& shouldStop) override;

private:
    void followSchema(const Text& path);

    // Both are kept for as long as the schema stays the same.
    Text m_path;
    TRef<Catalog> m_catalog;
    std::optional<Database> m_emptyCopy;
};

// See IServiceAnalyse::ajouteCles. The created ones are added to created, in order, under the names that they took.
stClesEcrites createIndexes(TextView databasePath, std::span<const stNouvelleCle> keys,
                            std::vector<stNouvelleCle>* created = nullptr);

}  // namespace host
