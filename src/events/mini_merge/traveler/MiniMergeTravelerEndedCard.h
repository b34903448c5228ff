#pragma once
#include "core/time/DateTime.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/Task.h"

#include <memory>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ISaveService;
class IWindowService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Rewards {
class IRewardService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class IMiniMergeProgressOfferService;
class MiniMergeEventDirectory;

// The end of a traveler run: the finished report once per event id, the
// ended card once per event id, and what the run still owes paid once per
// run as one container, within five days of its end.
class MiniMergeTravelerEndedCard final : public di::IInitializable, public di::IDisposable {
public:
    static constexpr const char* OPEN_SOURCE = "auto";
    static constexpr Core::TimeSpan PAYOUT_LIFETIME = std::chrono::hours(24 * 5);

    struct Dependencies {
        std::shared_ptr<MiniMergeEventDirectory> directory;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windows;
        // Absent: no offer leftovers.
        std::shared_ptr<IMiniMergeProgressOfferService> progressOffer;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Core::ISaveService> saveService;
        rx::MessageBroker* broker = nullptr;
    };

    explicit MiniMergeTravelerEndedCard(Dependencies dependencies);
    ~MiniMergeTravelerEndedCard() override;

    void Initialize() override;
    void Dispose() override;

    static std::vector<MiniMergeTravelerStashEntry> BuildPayout(const std::vector<MiniMergeTravelerStashEntry>& stash, bool isStashStale,
                                                                Core::DateTime endDate, Core::DateTime now,
                                                                const std::vector<Rewards::RewardData>& offerRewards);
    static bool IsWithinLifetime(Core::DateTime endDate, Core::DateTime now);
    // A run whose saved end lies ahead has not ended, whether or not it is active now.
    static bool IsStillScheduled(Core::DateTime endDate, Core::DateTime now);
    static bool CanPay(const std::string& eventId, bool isHanded, bool isActivated) { return !eventId.empty() && !isHanded && !isActivated; }

    void Pay(MiniMergeTravelerEvent& event, const std::string& eventId, int32_t runGeneration, bool isActivated);
    // The card's turn: the event window in its ended form, unless a new run
    // of the kind has begun by then; the settle step waits for it to close.
    task::Task<void> OpenCard(MiniMergeTravelerEvent& event);
    task::Task<void> WaitForClose();

private:
    task::Task<void> PayAfterCard(MiniMergeTravelerEvent* target, std::weak_ptr<bool> alive);

private:
    void HandleActive(MiniMergeSpecialEventBase* active);
    void RunSettledPass();
    void HandleEnded(MiniMergeTravelerEvent& event);
    void ReportFinished(MiniMergeTravelerEvent& event, bool hasUnclaimed);
    void PayEnded(MiniMergeTravelerEvent& event) { Pay(event, event.savedEventId(), event.runGeneration(), event.isActivated()); }

    Dependencies _d;
    rx::CompositeDisposable _disposables;
    MiniMergeTravelerEvent* _lastActive = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
