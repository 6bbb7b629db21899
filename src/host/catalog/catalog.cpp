/*
 * Opens a SQLite file, keeps the schema read from it and answers questions about tables and links
 * from that copy in memory. open gives out a catalog only after a successful reload, which is why
 * the other methods use m_schema without testing it. reload and isStale each connect for the
 * length of the call, while rows are read through the object that openDataAccess makes.
 */
#include "host/catalog/catalog.h"

#include "host/catalog/data_access.h"
#include "host/sql/sqlite/database.h"
#include "platform/os/path.h"

#include <atomic>

namespace host
{

Catalog::Opened Catalog::open(TextView databasePath)
{
    const TRef<Catalog> catalog = TRef(new Catalog(os::absolutePath(databasePath)));
    if (std::optional<Text> error = catalog->reload())
        return {nullptr, std::move(*error)};
    return {catalog, {}};
}

std::optional<Text> Catalog::reload()
{
    try
    {
        Database database(m_path, Database::Access::ReadOnly);
        // Assigned once the whole read has succeeded: an exception leaves the former schema and
        // its number in place.
        m_schema = Schema::read(database, m_path);
        // Shared by the catalogs of the process, so that readings of two catalogs get different
        // numbers too. The first one is 1.
        static std::atomic<std::uint64_t> s_nLectures = 0;
        m_nLecture = ++s_nLectures;
        return std::nullopt;
    }
    catch (const DatabaseError& error)
    {
        return m_path + u" : " + error.message;
    }
}

bool Catalog::isStale() const
{
    try
    {
        Database database(m_path, Database::Access::ReadOnly);
        return Schema::versionOf(database) != m_schema->version();
    }
    catch (const DatabaseError&)
    {
        return false;  // locked or gone: there is nothing better to read for now
    }
}

Text Catalog::sGetNomFichier() const
{
    return os::fileNameOf(m_path);
}

Text Catalog::sGetRepertoire() const
{
    return os::directoryOf(m_path);
}

Text Catalog::sGetNom() const
{
    return os::stemOf(m_path);
}

TRef<IFichierGenerique> Catalog::piGetFichier(int position)
{
    // A table counts its references on its schema, so the one returned stays valid after a reload.
    return TRef(position >= 0 && position < nGetNbFichier() ? &m_schema->tables()[position] : nullptr);
}

const stLiaison* Catalog::pclGetLiaison(int position) const
{
    // Points into the schema itself: hold schema() to go on using it after a reload.
    return position >= 0 && position < nGetNbLiaisons() ? &m_schema->links()[position] : nullptr;
}

std::span<const stLiaison* const> Catalog::tabLiaisonsDuFichier(TextView name) const
{
    return m_schema->linksOf(name);
}

std::vector<stConnexion> Catalog::tabConnexions() const
{
    return {{sGetNom(), u"Base SQLite " + sGetNomFichier()}};
}

TRef<IDescriptionAnalyse> Catalog::piGetDescriptionAnalyse(bool /*reload*/)
{
    return openDataAccess(*this);
}

}  // namespace host
