#pragma once

// host/catalog shows a SQLite database as an analysis: tables and views are data files, columns are items,
// indexes are keys, foreign keys are links and FTS5 tables are full-text indexes. It only ever reads,
// and holds neither a connection nor a lock between two calls.

#include "host/catalog/schema.h"

namespace host
{

class Catalog final : public CImplInterfaceAddRefRelease<IAnalyse>
{
public:
    struct Opened
    {
        TRef<Catalog> catalog;  // null on failure
        Text error;
    };
    static Opened open(TextView databasePath);

    // The same analysis over the schema as it is now. On failure, the reason; the former schema then stays.
    std::optional<Text> reload();
    // Another program has changed the schema since it was read.
    bool isStale() const;
    // Hold it across a reload to compare the two.
    const TRef<Schema>& schema() const { return m_schema; }

    Text sGetNomFichier() const override;
    Text sGetRepertoire() const override;
    Text sGetNom() const override;
    int nGetNbFichier() override { return static_cast<int>(m_schema->tables().size()); }
    bool bExisteFichier(TextView name) override { return m_schema->findTable(name) != nullptr; }
    TRef<IFichierGenerique> piGetFichierParNom(TextView name) override { return TRef(m_schema->findTable(name)); }
    TRef<IFichierGenerique> piGetFichier(int position) override;
    std::uint64_t nGetLecture() const override { return m_nLecture; }
    int nGetNbLiaisons() const override { return static_cast<int>(m_schema->links().size()); }
    const stLiaison* pclGetLiaison(int position) const override;
    std::span<const stLiaison* const> tabLiaisonsDuFichier(TextView name) const override;
    std::span<const stDossierAnalyse> tabDossiers() const override { return m_schema->folders(); }
    std::vector<stConnexion> tabConnexions() const override;
    TRef<IDescriptionAnalyse> piGetDescriptionAnalyse(bool reload) override;

private:
    explicit Catalog(Text path) : m_path(std::move(path)) {}

    Text m_path;
    TRef<Schema> m_schema;
    std::uint64_t m_nLecture = 0;
};

}  // namespace host
