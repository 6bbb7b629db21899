/*
 * Carries changes of names, from a saved query or from the schema, into the queries that use them.
 * Each change is described through the editor and then goes through follow, which has the places
 * found, sets aside the lossy actions, asks the chooser, and applies or closes the list. Queries
 * saved during a round wait in m_waiting until it is over, so one round does not start inside
 * another. What the result allows to be forgotten is then dropped from the schema memory or the
 * reference index; the rest stays there for a later call.
 */
#include "host/project/sync/synchroniser.h"

#include "contract/editeur_requete.h"
#include "contract/module.h"
#include "host/project/application.h"
#include "host/project/project.h"
#include "platform/docview/application.h"

namespace host
{

namespace
{

constexpr TextView failure = u"Certaines requêtes n'ont pas pu être corrigées ou enregistrées.";

std::vector<TRef<ISynModification>> rootsOf(const IListeSynModification& list)
{
    std::vector<TRef<ISynModification>> roots;
    for (int position = 0; position < list.nGetNbElements(); ++position)
        roots.push_back(list.pclGetElement(position));
    return roots;
}

// Answers whether there is any place at all.
bool declineRemovals(const IListeSynModification& list)
{
    // Set for a place even when its action is kept, since the caller needs to know whether there
    // is anything to choose or apply.
    bool hasPlaces = false;
    const auto decline = [&hasPlaces](ISynModification& place)
    {
        hasPlaces = true;
        if (!place.bActionSansPerte(place.nGetActionChoisie()))
            place.SetActionChoisie(eActionSyn::Aucune);
    };
    // Goes through the places under every action, not just the chosen one: if the chooser switches
    // a change to another action, the places found there have already lost their lossy defaults.
    for (ISynModification* change : rootsOf(list))
        forEachPlace(*change, decline);
    return hasPlaces;
}

// Lists only the places under the action that each change has at the time of the call, so it is
// called after follow, once the choices are final.
Text reportOn(const IListeSynModification& list)
{
    Text report;
    for (const ISynModification* change : rootsOf(list))
    {
        report += (report.empty() ? u"" : u"\n") + describeChange(*change);
        for (const ISynModification* place : change->tabGetFils())
            report += os::format(u"\n  %s, %s : %s", place->GetLibelleType(), place->GetLibelleObjet(),
                                 place->sGetLibelleAction(place->nGetActionChoisie()));
    }
    return report;
}

}  // namespace

void forEachPlace(ISynModification& change, const std::function<void(ISynModification&)>& visit)
{
    // The places depend on the chosen action, so each action has to be selected in turn to reach
    // its own.
    const eActionSyn chosen = change.nGetActionChoisie();
    for (const eActionSyn action : change.tabGetActions())
    {
        change.SetActionChoisie(action);
        for (ISynModification* place : change.tabGetFils())
            visit(*place);
    }
    // Without this the change would be left on the last action of the list, and a mere visit would
    // have altered the user's choice.
    change.SetActionChoisie(chosen);
}

Text describeChange(const ISynModification& change, bool newNameOnItsOwnLine)
{
    // Suppression and Renommage can be active together: that is a renaming merely supposed, worded
    // "semble être devenu". Renommage alone is a certain one, "est devenu"; with neither, the
    // object has just changed.
    const bool mayBeGone = change.bCategorieActive(eCategorieSyn::Suppression);
    TextView pattern = mayBeGone ? u"%1 a disparu" : u"%1 a changé";
    if (change.bCategorieActive(eCategorieSyn::Renommage))
        pattern = mayBeGone ? u"%1 semble être devenu%3%2" : u"%1 est devenu%3%2";
    // %3 is the separator and stands before %2 in the patterns, so the arguments do not follow the
    // reading order. The patterns without a new name use neither.
    return os::formatMessage(pattern, change.GetLibelleObjet(), change.GetLibelleObjet2(),
                             newNameOnItsOwnLine ? u"\n" : u" ");
}

Synchroniser::Synchroniser(Application& application, IEdModuleTarget& editor)
    : m_application(application), m_editor(editor)
{
    // The follower captures this, so it must not stay registered longer than this object lives;
    // the destructor replaces it with an empty one.
    application.events().setChangeFollower(
        [this](const stIdentElement& query, IInfoSynModification& changes)
        {
            if (changes.piGetListe()->bToutesCreations())
                return;
            // Queued first, whatever is going on: if a round is under way, the call below returns
            // at once and the entry waits for the next draining.
            m_waiting.push_back({query.sNom, TRef(&changes)});
            followSavedQueries();
        });
}

Synchroniser::~Synchroniser()
{
    m_application.events().setChangeFollower({});
}

Synchroniser::Outcome Synchroniser::followSchema(Project& project, bool rereads)
{
    // A failed reading ends here, before any query is touched and with the pending changes kept.
    // Without rereads there is no error to test.
    if (const std::optional<Text> error = rereads ? project.reloadCatalog() : std::nullopt)
        return {.error = *error};
    // The outcome of the unfinished renames is the base to which the schema's part is added, and
    // the whole answer when no schema change is pending.
    Outcome outcome = followUnfinishedRenames(project);
    SchemaMemory& memory = project.schemaMemory();
    if (memory.pendingChanges().empty())
        return outcome;

    const TRef<IInfoSynModification> changes = m_editor.piDecritChangements(project, memory.pendingChanges());
    const Result result = follow(*changes, {});
    // PutOff and Failed skip this, which is what leaves the changes pending for the next call.
    if (result == Result::NothingTouched || result == Result::Done)
        memory.settle();
    // Applying the changes may have saved queries, whose own changes were only queued while follow
    // ran.
    followSavedQueries();
    if (result == Result::Failed)
        outcome.error = failure;
    outcome.report += (outcome.report.empty() ? u"" : u"\n") + reportOn(*changes->piGetListe());
    outcome.touchesQueries = outcome.touchesQueries || result != Result::NothingTouched;
    return outcome;
}

// The renaming that a save was made with has reached all its users, or its user chose to correct none of them.
void Synchroniser::forgetRenameFollowed(IInfoSynModification& changes)
{
    for (const ISynModification* change : rootsOf(*changes.piGetListe()))
    {
        // The index records renamings of queries only, so changes of other elements and other
        // kinds of change have nothing to forget there.
        if (change->nGetTypeElement() != eElementSyn::Requete || !change->bCategorieActive(eCategorieSyn::Renommage))
            continue;
        for (IProjet* project : changes.tabGetEnsembles())
        {
            // The index belongs to this host's Project; any other implementation of IProjet is
            // passed over. The label is the former name, under which the renaming is recorded.
            if (auto* own = dynamic_cast<Project*>(project))
                own->references().forgetRename(change->GetLibelleObjet());
        }
    }
}

// The renamings of queries that not all their users followed: one was held by another program, or the program that
// saved them was stopped before the end.
Synchroniser::Outcome Synchroniser::followUnfinishedRenames(Project& project)
{
    Outcome outcome;
    ReferenceIndex& references = project.references();
    for (const auto& [name, newName] : references.unfollowedRenames())
    {
        // The file never moved, or the query has gone since: its users name what there is.
        if (project.contient(name) || !project.contient(newName))
        {
            references.forgetRename(name);
            continue;
        }
        const TRef<IInfoSynModification> changes = m_editor.piDecritRenommageRequete(project, name, newName);
        const Result result = follow(*changes, newName);
        // A renaming put off or failed stays in the index and is met again by the next call.
        if (result == Result::NothingTouched || result == Result::Done)
            references.forgetRename(name);
        if (result == Result::Failed)
            outcome.error = failure;
        outcome.report += (outcome.report.empty() ? u"" : u"\n") + reportOn(*changes->piGetListe());
        outcome.touchesQueries = outcome.touchesQueries || result != Result::NothingTouched;
    }
    // The users saved meanwhile pass their own changes on.
    followSavedQueries();
    return outcome;
}

void Synchroniser::followSavedQueries()
{
    // Does nothing when reached from a save made inside follow; the entry is taken by the loop or
    // the call that comes after that round.
    while (!m_isFollowing && !m_waiting.empty())
    {
        // Copied and removed before following, because follow can add entries to the queue, and
        // the copy keeps hold of the changes meanwhile.
        const SavedQuery saved = m_waiting.front();
        m_waiting.pop_front();
        const Result result = follow(*saved.changes, saved.name);
        // After a failure the renaming stays recorded, so followUnfinishedRenames can try it
        // again. PutOff counts as an answer here, and the renaming is forgotten.
        if (result == Result::Failed)
            m_application.afficheErreur(failure, reportOn(*saved.changes->piGetListe()));
        else
            forgetRenameFollowed(*saved.changes);
    }
}

Synchroniser::Result Synchroniser::follow(IInfoSynModification& changes, TextView savedQuery)
{
    const docview::Application::DeletionGuard guard;
    IEditeurRequeteEtendu& queries = m_editor.clInterface();
    const TRef<IListeSynModification> list = changes.piGetListe();
    m_isFollowing = true;
    // Fills the list with the places found in each project; declineRemovals has nothing to look at
    // before that.
    for (IProjet* project : changes.tabGetEnsembles())
        queries.SynchroniseAnalyseProjet(project, *list);

    Result result = declineRemovals(*list) ? Result::Done : Result::NothingTouched;
    // The chooser is asked only when there are places, and sees them after the lossy actions have
    // been set aside.
    if (result == Result::Done && m_chooser && !m_chooser(*list, savedQuery))
        result = Result::PutOff;
    // A list is either closed, when nothing is to be done, or applied, never both.
    if (result != Result::Done)
        queries.FermeDependances(*list);
    else if (!queries.bAppliqueDependances(*list))
        result = Result::Failed;
    // Cleared before returning, or the callers' followSavedQueries would leave the queue as it is.
    m_isFollowing = false;
    return result;
}

}  // namespace host
