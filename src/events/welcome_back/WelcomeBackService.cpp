/*
 * Carries a returning player's bonus from the start of the game to the claim and the extra orders
 * that follow. Initialize queues a start window, whose callback fixes and saves the tier before
 * opening it, and the queue then waits until CompleteRewardsGranted is called. Claim turns the
 * tier into reward promises and leaves a saved debt of extra orders, paid one frame later once an
 * orders service is known. Callbacks that may outlive the service share the _alive flag and test
 * it before touching the object.
 */
#include "events/welcome_back/WelcomeBackService.h"

#include "events/welcome_back/WelcomeBackExtraOrders.h"
#include "events/welcome_back/WelcomeBackWindowData.h"

#include "analytics/messages/WelcomeBackBonusClaimedAnalyticMessage.h"
#include "core/login/ILoginService.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderMessages.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

// _balance reads from _d, not from the moved-from parameter, so _d must stay declared before
// _balance.
WelcomeBackService::WelcomeBackService(Dependencies dependencies)
    : _d(std::move(dependencies)), _balance(_d.remoteConfig) {}

WelcomeBackService::~WelcomeBackService() {
    *_alive = false;
    Dispose();
}

// The days measured at the cold start are not registered, since each start takes them anew. Only
// the days belonging to a won tier are kept.
void WelcomeBackService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Auto<WelcomeBackService>("WelcomeBackService")
        .Field("_pendingTier", &WelcomeBackService::_pendingTier)
        .Field("_pendingDaysAway", &WelcomeBackService::_pendingDaysAway)
        .Field("_isExtraOrdersOwed", &WelcomeBackService::_isExtraOrdersOwed);
}

void WelcomeBackService::Initialize() {
    // Only the report of this start counts: a return from the background or
    // a midnight while running decides nothing.
    if (_d.login) _coldStartDaysAway = _d.login->daysSinceLastLoginRx().Value();
    if (_d.gameEventsOrchestrator)
        _d.gameEventsOrchestrator->EnqueueStartWindow(
            Flow::Events::EStartWindow::WelcomeBack, [this, alive = _alive] { return ShowWhileAlive(this, alive); },
            [this, alive = _alive] {
                // After the service is gone the wait reports itself done, so the queue is not held
                // up.
                return *alive ? WaitForRewardsGranted() : task::CompletedTask();
            });
    if (_d.broker)
        _d.broker->Receive<Orders::OrderServiceLifecycleMessage>()
            .Subscribe([this](const Orders::OrderServiceLifecycleMessage& message) {
                _ordersService = message.orderService;
                // Also pays a debt loaded from an earlier session, where the player claimed but
                // left before the orders were added.
                ScheduleExtraOrders();
            })
            .AddTo(_disposables);
}

void WelcomeBackService::Dispose() {
    _disposables.Clear();
    // A frame wait already under way then finds no orders service and adds nothing, while the owed
    // flag stays set.
    _ordersService.reset();
}

bool WelcomeBackService::isEnabled() const {
    return _d.remoteConfig && _d.remoteConfig->GetBoolValue("welcome_back_enabled", false);
}

int WelcomeBackService::PlayerLevel() const {
    return _d.playerProgress ? _d.playerProgress->playerLevelRx().Value() : 0;
}

const WelcomeBackTierBalanceData* WelcomeBackService::pendingTier() {
    return _pendingTier > 0 ? WelcomeBackBalance::Find(_balance.data(), _pendingTier) : nullptr;
}

// The queue may present the event after the service is gone (a test's, or a
// teardown's), so the coroutine holds the liveness flag, not the service.
task::Task<void> WelcomeBackService::ShowWhileAlive(WelcomeBackService* self, std::shared_ptr<bool> alive) {
    if (*alive) co_await self->Show();
}

task::Task<void> WelcomeBackService::Show() {
    const WelcomeBackBalanceData* data = _balance.data();
    // Drops a saved tier that the current balance no longer has, such as tier 4 when only three
    // are left. Without a readable balance the tier is kept for a later start.
    if (data && _pendingTier > 0 && !WelcomeBackBalance::Find(data, _pendingTier)) {
        _pendingTier = 0;
        _pendingDaysAway = 0;
        if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::GrantReward);
    }
    const bool loaded = _d.remoteConfig && _d.remoteConfig->loadingState().Value() == Core::ELoadingState::Loaded;
    // The switch gates only new tiers: one already pending is still shown after the feature is
    // turned off.
    if (_pendingTier == 0 && loaded && isEnabled()) {
        const int tier = WelcomeBackBalance::TierFor(_balance.data(), _coldStartDaysAway, PlayerLevel());
        if (tier != 0) {
            _pendingTier = tier;
            _pendingDaysAway = _coldStartDaysAway;
            // Saved before the window opens, so quitting with it open does not lose the tier or
            // its day count.
            if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::GrantReward);
        }
    }
    if (!pendingTier() || !_d.windowService) co_return;
    // Must exist before the window opens, because the claim flow may finish before anyone asks for
    // the wait.
    _rewardsGranted.emplace();
    co_await _d.windowService->OpenFor(WelcomeBackWindowData{}, "auto");
}

task::Task<void> WelcomeBackService::WaitForRewardsGranted() {
    // An empty slot means that nothing was shown or that the claim flow has already ended, so
    // there is nothing to wait for.
    if (!_rewardsGranted) return task::CompletedTask();
    return _rewardsGranted->task();
}

void WelcomeBackService::CompleteRewardsGranted() {
    if (!_rewardsGranted) return;
    // The source is taken out and the slot emptied first, so code resumed by the result sees no
    // wait in progress. A second call does nothing.
    auto granted = std::move(*_rewardsGranted);
    _rewardsGranted.reset();
    granted.TrySetResult();
}

std::vector<std::shared_ptr<Rewards::IRewardPromise>> WelcomeBackService::Claim() {
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises;
    const WelcomeBackTierBalanceData* tier = pendingTier();
    if (!tier) return promises;
    if (_d.rewardService)
        for (const auto& reward : tier->GetRewards()) promises.push_back(_d.rewardService->Register(reward));
    // Published before the reset below, as the message carries the tier and days about to be
    // cleared.
    if (_d.broker)
        _d.broker->Publish(Analytics::AnalyticMessages::Global::WelcomeBackBonusClaimedAnalyticMessage{_pendingTier,
                                                                                                        _pendingDaysAway});
    _pendingTier = 0;
    _pendingDaysAway = 0;
    // Set before the save, so the debt is stored along with the cleared tier and survives a quit
    // before the next frame. A second Claim finds no tier and returns an empty list.
    _isExtraOrdersOwed = true;
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
    ScheduleExtraOrders();
    return promises;
}

void WelcomeBackService::ScheduleExtraOrders() {
    if (!_ordersService || !_isExtraOrdersOwed || !_d.loop) return;
    // The orders service announces itself while the screen is still being
    // built, and a claim runs inside the window's flow: both add on the next frame.
    auto alive = _alive;
    // The lambda takes everything as parameters and captures nothing: the closure dies at the end
    // of this statement, while parameters live on in the coroutine's frame.
    Core::DebugExtension::ForgetWithReport([](WelcomeBackService* self, std::shared_ptr<bool> alive,
                                              platform::FrameLoop* loop) -> task::Task<void> {
        co_await task::NextFrame(task::CancellationToken::None(), loop);
        if (*alive) self->AddOwedOrders();
    }(this, alive, _d.loop));
}

void WelcomeBackService::AddOwedOrders() {
    // Checked again because a frame has passed: the service may have been disposed, or another
    // scheduled call may have paid the debt.
    if (!_ordersService || !_isExtraOrdersOwed) return;
    const WelcomeBackBalanceData* data = _balance.data();
    // Without a balance the debt stays, and the next orders service announcement tries again.
    if (!data) return;
    // Cleared before any order is created, so the debt is paid once. It counts as paid even when a
    // full panel means that no order is added.
    _isExtraOrdersOwed = false;
    WelcomeBackExtraOrders::Sources sources;
    sources.staticOrders = _d.staticData ? &_d.staticData->staticOrdersV2() : nullptr;
    sources.fieldConfig = _d.mergeFieldConfig.get();
    sources.characters = _d.staticData ? &_d.staticData->charactersConfig() : nullptr;
    sources.random = _d.random.get();
    WelcomeBackExtraOrders::AddExtraOrders(*_ordersService, data->extraOrders ? &*data->extraOrders : nullptr,
                                           PlayerLevel(), sources);
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
