#pragma once

#include "contract/projet/evenements.h"

#include <vector>

namespace host
{

class EventBus final : public IServiceEvenements
{
public:
    std::unique_ptr<IAbonnement> abonne(eEvenement kind, Reaction reaction) override;
    void notifie(const stEvenement& event) override;
    void transmetModifications(const stIdentElement& element, IInfoSynModification& changes) override;

    // Who has the queries follow a saved query's changes. Without one, they follow when they are next opened.
    using ChangeFollower = std::function<void(const stIdentElement&, IInfoSynModification&)>;
    void setChangeFollower(ChangeFollower follower) { m_changeFollower = std::move(follower); }

private:
    struct Subscriber
    {
        eEvenement kind;
        std::weak_ptr<Reaction> reaction;  // its subscription owns it
    };

    std::vector<Subscriber> m_subscribers;
    ChangeFollower m_changeFollower;
};

}  // namespace host
