#pragma once

// The real host on a temporary project, for any test:
//
//     test::Host host;                         // over a new copy of examples/boutique.sql
//     test::Host host({.schema = "CREATE TABLE T (a);"});
//
// While it lives, pclGetApplicationHote() is this host, the language runtime is attached, and message boxes are
// answered and noted instead of shown.

#include "host/project/application.h"
#include "platform/gui/message_box.h"
#include "platform/os/library.h"
#include "support/common/files.h"

#include <deque>

namespace test
{

struct HostOptions
{
    std::string schema = {};    // SQL that makes the database; empty for the sample's
    std::string database = {};  // or the path of a database to copy
    eProduit product = eProduit::Bureau;
};

// Each cell as text, "NULL" for a null.
using Rows = std::vector<std::vector<std::string>>;

// Runs statements in SQLite's own dialect, making the database if need be. Throws on an error.
Rows runSqlite(const std::string& database, const std::string& sql);

// A temporary folder that holds boutique.db, made as the options say.
class SampleDatabase
{
public:
    explicit SampleDatabase(const HostOptions& options = {});

    const TempDir& folder() const { return m_folder; }
    std::string databasePath() const { return m_folder.file("boutique.db"); }
    Rows sqlite(const std::string& sql) const { return runSqlite(databasePath(), sql); }

private:
    TempDir m_folder;
};

class Host : public SampleDatabase, public host::Application
{
public:
    explicit Host(const HostOptions& options = {});
    ~Host() override;

    host::Project& project() { return *projects().current(); }
    IAnalyse& analysis() { return *project().analyse(); }
    // Where the query of that name is, or would be, saved.
    Text queryPath(TextView name);

    // The text of every message box so far. They get the answers queued here, then their default one.
    std::vector<Text> messages;
    std::deque<gui::Answer> answers;

    // Services that the real host lacks, for a test to play; see also projects().team().
    IServiceEtats* reports = nullptr;
    IServiceDroits* rights = nullptr;
    IServiceComparaison* comparison = nullptr;

    IServiceEtats* serviceEtats() override { return reports; }
    IServiceDroits* serviceDroits() override { return rights; }
    IServiceComparaison* serviceComparaison() override { return comparison; }

private:
    gui::Answer answer(const gui::Message& message);

    gui::MessageBoxReplacement m_messageBoxes;
};

}  // namespace test
