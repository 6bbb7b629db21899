/*
 * Makes a database in a temporary folder, opens a host project on it and answers the message
 * boxes. The order of construction matters: SampleDatabase makes the file, the application and the
 * message box replacement follow, then the runtime is attached, the project opened and the host
 * published through SetApplicationHote. The destructor withdraws that pointer while the host is
 * still whole, and the folder, held by the first base, goes last.
 */
#include "support/host/test_host.h"

#include "host/project/module.h"
#include "lib/hote.h"
#include "lib/valeur/runtime.h"
#include "platform/os/path.h"

#include <sqlite3.h>
#include <stdexcept>

namespace test
{

namespace
{

// Loaded once and for all: the library keeps its services, and values may outlive a host.
void attachRuntime()
{
    // The object is never deleted, so no static destructor unloads the library at exit. If the
    // load throws, the next host finds it not loaded and tries again.
    static os::Library& runtime = *new os::Library;
    if (!runtime.isLoaded() && !runtime.load(host::runtimePath()))
        throw std::runtime_error(os::toUtf8(runtime.error()));
    // Bound again for each host, not just the first: the Runtime class of support/common calls
    // OublieRuntime when it goes.
    bPrendServicesRuntime(runtime.handle());
    bLieConversionsRuntime(runtime.handle(), nVersionRuntime, nVersionModuleRequise);
    bLieCalculsRuntime(runtime.handle(), nVersionRuntime, nVersionModuleRequise);
}

int keepRow(void* rows, int count, char** cells, char** /*names*/)
{
    auto& row = static_cast<Rows*>(rows)->emplace_back();
    // SQLite gives a null pointer for a NULL, so a NULL and the text "NULL" read the same here.
    for (const char* cell : std::span(cells, count))
        row.emplace_back(cell ? cell : "NULL");
    // Any other value would make sqlite3_exec stop and fail.
    return 0;
}

}  // namespace

Rows runSqlite(const std::string& database, const std::string& sql)
{
    sqlite3* opened = nullptr;
    sqlite3_open(database.c_str(), &opened);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection(opened, sqlite3_close);

    Rows rows;
    if (sqlite3_exec(opened, ("PRAGMA synchronous = OFF;" + sql).c_str(), keepRow, &rows, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(opened));
    return rows;
}

SampleDatabase::SampleDatabase(const HostOptions& options)
{
    // A database to copy wins over a schema when both are given.
    if (!options.database.empty())
        writeFile(databasePath(), readFile(options.database));
    else
        sqlite(options.schema.empty() ? readFile(sourcePath("examples/boutique.sql")) : options.schema);
}

Host::Host(const HostOptions& options)
    : SampleDatabase(options), Application({.product = options.product}),
      m_messageBoxes([this](const gui::Message& message) { return answer(message); })
{
    attachRuntime();
    if (const auto opening = projects().open(os::fromUtf8(databasePath())); !opening.done)
        throw std::runtime_error(os::toUtf8(opening.error));
    SetApplicationHote(this);
}

Host::~Host()
{
    SetApplicationHote(nullptr);
}

Text Host::queryPath(TextView name)
{
    const Text known = project().cheminDe(name);
    return known.empty() ? os::joinPath(project().repertoire(), Text(name) + Text(host::queryExtension)) : known;
}

gui::Answer Host::answer(const gui::Message& message)
{
    // Noted before an answer is picked, so queued and default answers both leave a trace. Each box
    // uses up one queued answer: with two queued, the third box gets its default.
    messages.push_back(message.text);
    if (answers.empty())
        return message.defaultAnswer();
    const gui::Answer next = answers.front();
    answers.pop_front();
    return next;
}

}  // namespace test
