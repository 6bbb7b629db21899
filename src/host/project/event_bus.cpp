/*
 * Passes events to the reactions subscribed to their kind, on the caller's thread and before
 * notifie returns. The bus holds reactions weakly: destroying the subscription that abonne returns
 * is what ends it.
 */
#include "host/project/event_bus.h"

namespace host
{

namespace
{

struct Subscription final : IAbonnement
{
    std::shared_ptr<IServiceEvenements::Reaction> reaction;
};

}  // namespace

std::unique_ptr<IAbonnement> EventBus::abonne(eEvenement kind, Reaction reaction)
{
    auto subscription = std::make_unique<Subscription>();
    subscription->reaction = std::make_shared<Reaction>(std::move(reaction));
    // Entries whose subscription has gone are removed here only; until then notifie skips them.
    std::erase_if(m_subscribers, [](const Subscriber& subscriber) { return subscriber.reaction.expired(); });
    m_subscribers.push_back({kind, subscription->reaction});
    return subscription;
}

void EventBus::notifie(const stEvenement& event)
{
    // A copy, since a reaction may subscribe.
    const std::vector<Subscriber> subscribers = m_subscribers;
    for (const Subscriber& subscriber : subscribers)
    {
        if (subscriber.kind != event.eGenre)
            continue;
        // The lock keeps a reaction alive while it runs, even if it destroys its own subscription.
        if (const auto reaction = subscriber.reaction.lock())
            (*reaction)(event);
    }
}

void EventBus::transmetModifications(const stIdentElement& element, IInfoSynModification& changes)
{
    if (m_changeFollower)
        m_changeFollower(element, changes);
}

}  // namespace host
