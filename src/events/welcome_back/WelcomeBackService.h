#pragma once
#include "events/welcome_back/WelcomeBackBalance.h"

#include "core/save/IAutoPersistent.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ILoginService;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

// A player back after days away gets a tier of rewards, chosen by the days
// since the last login when the start's welcome-back event is presented, and
// then a few cheap orders on the merge screen. The event is queued at every
// start and decides when it is shown; a won tier is saved at once and shown
// again unchanged until it is claimed, and the claim clears it in the same
// save pass that stores its reward promises.
class WelcomeBackService final : public Core::IAutoPersistent, public di::IInitializable, public di::IDisposable {
public:
    struct Dependencies {
        std::shared_ptr<Core::ILoginService> login;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig;
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
        // Picks clients for the extra orders.
        std::shared_ptr<platform::Random> random;
    };

    explicit WelcomeBackService(Dependencies dependencies);
    ~WelcomeBackService() override;
    WelcomeBackService(const WelcomeBackService&) = delete;
    WelcomeBackService& operator=(const WelcomeBackService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    void Initialize() override;
    void Dispose() override;
    void OnLoaded(int) override {}

    // The saved tier in the current balance; none without one.
    const WelcomeBackTierBalanceData* pendingTier();
    // Registers the pending tier's rewards and clears the tier; empty without one.
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> Claim();
    // The window's claim flow has ended (also on failure): the event's queue goes on.
    void CompleteRewardsGranted();
    bool isEnabled() const;

    int pendingTierNumber() const { return _pendingTier; }
    int pendingDaysAway() const { return _pendingDaysAway; }
    bool isExtraOrdersOwed() const { return _isExtraOrdersOwed; }
    int coldStartDaysAway() const { return _coldStartDaysAway; }
    WelcomeBackBalance& balance() { return _balance; }

private:
    static task::Task<void> ShowWhileAlive(WelcomeBackService* self, std::shared_ptr<bool> alive);
    task::Task<void> Show();
    task::Task<void> WaitForRewardsGranted();
    void ScheduleExtraOrders();
    void AddOwedOrders();
    int PlayerLevel() const;

    Dependencies _d;
    int _pendingTier = 0;
    int _pendingDaysAway = 0;
    bool _isExtraOrdersOwed = false;
    int _coldStartDaysAway = 0;
    std::optional<task::CompletionSource<void>> _rewardsGranted;
    std::shared_ptr<Orders::IOrdersService> _ordersService;
    WelcomeBackBalance _balance;
    rx::CompositeDisposable _disposables;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
