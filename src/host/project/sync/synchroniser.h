#pragma once

#include "contract/synchronisation.h"

#include <deque>
#include <functional>

class IEdModuleTarget;

namespace host
{

class Application;
class Project;

// Has the module find the places of the queries that a change touches, has someone choose what to do with each, and
// has the module do it. It follows by itself the changes that a query is saved with; those of the schema when asked.
class Synchroniser
{
public:
    Synchroniser(Application& application, IEdModuleTarget& editor);
    Synchroniser(const Synchroniser&) = delete;
    Synchroniser& operator=(const Synchroniser&) = delete;
    ~Synchroniser();

    // Gets the changes with every renaming chosen and nothing that would remove anything, and changes those choices.
    // False leaves all the queries alone. savedQuery is empty when the changes are the schema's.
    // Without a chooser, the choices stay as they are.
    using Chooser = std::function<bool(IListeSynModification& changes, TextView savedQuery)>;
    void setChooser(Chooser chooser) { m_chooser = std::move(chooser); }

    struct Outcome
    {
        Text error;   // empty when all that was chosen is done
        Text report;  // a line for each change, followed by a line for each of its places
        bool touchesQueries = false;
    };
    // With rereads, after reading the schema again. Changes that were put off or failed come up again next time.
    Outcome followSchema(Project& project, bool rereads);

private:
    struct SavedQuery
    {
        Text name;
        TRef<IInfoSynModification> changes;
    };

    enum class Result
    {
        NothingTouched,
        Done,
        PutOff,
        Failed
    };

    Result follow(IInfoSynModification& changes, TextView savedQuery);
    Outcome followUnfinishedRenames(Project& project);
    void forgetRenameFollowed(IInfoSynModification& changes);
    void followSavedQueries();

    Application& m_application;
    IEdModuleTarget& m_editor;
    Chooser m_chooser;
    std::deque<SavedQuery> m_waiting;  // a query that is being fixed is saved with changes of its own
    bool m_isFollowing = false;
};

// Calls visit for the places of a change under each of its actions, which is the chosen one meanwhile.
void forEachPlace(ISynModification& change, const std::function<void(ISynModification& place)>& visit);

// "Client.Nom a disparu", "Client.Nom semble être devenu Client.Patronyme"; the new name on a line of its own if asked.
Text describeChange(const ISynModification& change, bool newNameOnItsOwnLine = false);

}  // namespace host
