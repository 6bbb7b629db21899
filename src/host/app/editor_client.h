#pragma once

#include "contract/editeur_requete.h"
#include "host/sql/translation/translate.h"
#include "platform/os/text.h"

#include <optional>

class IEdModuleTarget;
class IEditeurTreeView;
class IProjet;

namespace host
{

class Application;
class Module;
class Project;

// What the program asks of the module's editor, in the program's own terms. Queries go by their logical names.
class EditorClient
{
public:
    EditorClient(Application& application, Module& module) : m_application(application), m_module(module) {}

    // Empty when no query is active.
    static Text activeQuery();

    IEdModuleTarget& module() const;

    void newQuery();
    bool open(TextView name);
    // As the query is now: the code service only hears of a change when the diagram is next refreshed, and never of
    // an earlier version.
    Text activeSql() const;
    bool isEarlierVersionActive() const;
    // Saves the text as a new query of the current project, and opens it: saved, with the warning of a text whose
    // syntax is not recognised; or why it cannot.
    stResultatImport importSql(TextView name, TextView sql);
    // The module's side of the list of queries. Borrowed.
    IEditeurTreeView* treeOf(IProjet& project);

    // Which queries are open, and how they are seen, from one opening of the project to the next.
    void rememberDocuments();
    void restoreDocuments();
    // Remembers them again once other queries are open, so that a start after a crash opens again those that were
    // open, and offers their recovered versions.
    void followDocuments();

    // All false for a query that is not open.
    bool isWritable(TextView name) const;
    bool isTyped(TextView name) const;
    // Asks the user first.
    bool switchToTypedSql(TextView name);
    // Has the diagram of the active query show the text that was typed.
    void refreshSqlBox();

    // That text of the query as SQLite runs it, for a person to take to another program: its parameters stay, as
    // ":name", and the queries that it reads as tables are those of the project.
    sql::Translation sqliteText(TextView name, TextView text) const;

private:
    // The project and the queries open in it, as last remembered.
    Text openDocuments() const;
    Text freeQueryName(const Project& project) const;

    Application& m_application;
    Module& m_module;
    std::optional<Text> m_remembered;
};

}  // namespace host
