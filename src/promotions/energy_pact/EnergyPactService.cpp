/*
 * Runs a timed pact in which collected coins complete missions and a purchase unlocks their
 * energy. A calendar run enters through TryActivate, and Judge then resumes, begins, holds or
 * ends; RunEnergyPact connects the timer and the coin counter, and TryCompleteEvent leads to
 * EndFlow, which pays what is left and closes the record. Progress lives in _save, while _config
 * is derived from the variant stored there and must be restored before missions are judged. The
 * coroutines are static and hold a weak token, which they check after a wait before they touch the
 * service again.
 */
#include "promotions/energy_pact/EnergyPactService.h"

#include "analytics/messages/purchase/EnergyPactActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/records/RewardDataFactory.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/segment/ISegmentationService.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "promotions/RecordFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Promotions {

void to_json(nlohmann::json& json, const EnergyPactSaveData& save) {
    json = nlohmann::json{{"isInited", save.isInited},
                          {"isCompleted", save.isCompleted},
                          {"isCheatRun", save.isCheatRun},
                          {"finishDate", save.finishDate},
                          {"isPurchased", save.isPurchased},
                          {"totalCoinsCollected", save.totalCoinsCollected},
                          {"claimedMissions", save.claimedMissions},
                          {"coinsSinceLastBadgeDisplay", save.coinsSinceLastBadgeDisplay},
                          {"completedMissionsAtLastWindowOpen", save.completedMissionsAtLastWindowOpen},
                          {"coinsAtLastWindowOpen", save.coinsAtLastWindowOpen},
                          {"configId", save.configId},
                          {"variant", nullptr}};
    // The key is present either way: null without a variant, the full object with one.
    if (save.variant) json["variant"] = *save.variant;
}

void from_json(const nlohmann::json& json, EnergyPactSaveData& save) {
    // Starts from a default record, so nothing that the target held before survives the load.
    save = {};
    RecordFields::Read(json, "isInited", save.isInited);
    RecordFields::Read(json, "isCompleted", save.isCompleted);
    RecordFields::Read(json, "isCheatRun", save.isCheatRun);
    RecordFields::Read(json, "finishDate", save.finishDate);
    RecordFields::Read(json, "isPurchased", save.isPurchased);
    RecordFields::Read(json, "totalCoinsCollected", save.totalCoinsCollected);
    RecordFields::Read(json, "claimedMissions", save.claimedMissions);
    RecordFields::Read(json, "coinsSinceLastBadgeDisplay", save.coinsSinceLastBadgeDisplay);
    RecordFields::Read(json, "completedMissionsAtLastWindowOpen", save.completedMissionsAtLastWindowOpen);
    RecordFields::Read(json, "coinsAtLastWindowOpen", save.coinsAtLastWindowOpen);
    RecordFields::Read(json, "configId", save.configId);
    if (auto it = json.find("variant"); it != json.end() && it->is_object()) {
        // A damaged variant costs only the variant, not the player's progress. RestoreConfig can
        // then look it up again through configId.
        try {
            save.variant = it->get<EnergyPactVariantBalanceData>();
        } catch (const nlohmann::json::exception&) {
            save.variant.reset();
        }
    }
}

void EnergyPactService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<EnergyPactService>("EnergyPactService");
}

EnergyPactService::EnergyPactService(Dependencies dependencies)
    : CalendarPromotionService(std::move(dependencies), FEATURE_NAME, {ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL}) {
    // Reads _d and not the parameter, which the base constructor call has already moved from.
    _balance = std::make_shared<EnergyPactBalance>(_d.remoteConfig, [this] { return LateDelivery(); });
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    RegisterBadge(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isActiveRx.AsObservable(), kBadgePriority);
}

// The flag goes down first, so a coroutine or queued event that continues later finds the token
// false or expired and returns without using this object. The subscriptions follow, because their
// handlers capture this.
EnergyPactService::~EnergyPactService() {
    *_alive = false;
    _eventSubscriptions.Clear();
    _lifetime.Clear();
    _gate.Clear();
}

// The comparison is strict: at the finish date itself the run has stopped running. It may still be
// open, and Judge then sends it to completion.
bool EnergyPactService::IsRunning() const { return IsOpen() && _save.finishDate > Core::ServerTime::UtcNow(); }

// Targets are compared with the run's whole total, not with coins earned since the previous
// mission. A total of 250 against targets 100, 250 and 400 completes indexes 0 and 1. An index out
// of range, or no config, gives false.
bool EnergyPactService::IsMissionCompleted(int missionIndex) const {
    if (!_config || missionIndex < 0 || missionIndex >= static_cast<int>(_config->missions.size())) return false;
    return _save.totalCoinsCollected >= _config->missions[static_cast<size_t>(missionIndex)].targetCoins;
}

int EnergyPactService::CompletedCount() const {
    if (!_config) return 0;
    int count = 0;
    for (int i = 0; i < static_cast<int>(_config->missions.size()); ++i) count += IsMissionCompleted(i) ? 1 : 0;
    return count;
}

// A claimed list shorter than the mission list is accepted: the absent entries count as unclaimed.
bool EnergyPactService::IsMissionClaimed(int missionIndex) const {
    return missionIndex >= 0 && missionIndex < static_cast<int>(_save.claimedMissions.size()) &&
           _save.claimedMissions[static_cast<size_t>(missionIndex)];
}

bool EnergyPactService::AllClaimed() const {
    // all_of is true for an empty list, so without this check a record with no flags would pass as
    // fully claimed.
    return !_save.claimedMissions.empty() &&
           std::all_of(_save.claimedMissions.begin(), _save.claimedMissions.end(), [](bool claimed) { return claimed; });
}

void EnergyPactService::TryActivate(const Flow::Calendar::CalendarEventData* run) {
    _gate.Clear();
    if (!_balance->data()) return;
    // An open cheat run skips the enabled and level checks. It passes no calendar run, so none can
    // be held or change its finish date.
    if (_save.isCheatRun && IsOpen()) {
        Judge(nullptr);
        return;
    }
    if (!_gate.IsEnabled()) return;
    // The callback enters TryActivate again, so the balance and enabled checks are repeated before
    // the held run is judged.
    if (!_gate.PassesLevel(run, [this](const Flow::Calendar::CalendarEventData* held) { TryActivate(held); })) return;
    Judge(run);
}

// The order of the cases matters: a live run is resumed, one that is open but past its date is
// ended, and only with neither of these and no end flow pending may a new run begin.
void EnergyPactService::Judge(const Flow::Calendar::CalendarEventData* run) {
    if (IsRunning()) {
        Resume(run);
        return;
    }
    if (IsOpen()) {
        if (run) _heldRun = *run;
        // EndFlow judges missions through _config, which may still be empty after a launch, so it
        // is rebuilt before the run is completed.
        RestoreConfig();
        TryCompleteEvent(false);
        return;
    }
    if (_isEndFlowRunning) {
        // The previous run's end flow is still queued: the new run waits for it.
        if (run) _heldRun = *run;
        return;
    }
    if (run) Begin(*run);
}

void EnergyPactService::Resume(const Flow::Calendar::CalendarEventData* run) {
    // An active run already has its timer and coin subscriptions, so a repeated call changes
    // nothing, the finish date included.
    if (_isActiveRx.Value()) return;
    // The calendar can only extend a run. With a saved end on the 10th, a run ending on the 12th
    // moves it to the 12th, and one ending on the 8th is ignored.
    if (run && !_save.isCheatRun && run->endDate > _save.finishDate) _save.finishDate = run->endDate;
    RestoreConfig();
    bool claimable = false;
    const int count = _config ? static_cast<int>(_config->missions.size()) : 0;
    for (int i = 0; i < count; ++i) claimable = claimable || (IsMissionCompleted(i) && !IsMissionClaimed(i));
    // The window opens by itself on a resume only if the pact is bought and a completed mission
    // still waits to be claimed.
    RunEnergyPact(_save.isPurchased && claimable);
}

void EnergyPactService::Begin(const Flow::Calendar::CalendarEventData& run) {
    if (run.configId != CONFIG_ID) {
        PromotionCalendarGate::ReportUnknownConfig("EnergyPact", run, "pact");
        return;
    }
    if (!PromotionCalendarGate::MayBegin(run, _save.finishDate, Core::ServerTime::UtcNow())) return;
    const auto& balance = _balance->data();
    if (!balance) return;
    const Shop::EMonetizationSegment segment =
        _d.segmentation ? _d.segmentation->currentSegment() : Shop::EMonetizationSegment::NonPayer;
    // Here isPurchased still describes the previous run. Activate clears it, so the variant has to
    // be chosen first.
    const int index = EnergyPactBalance::ChooseVariant(*balance, segment, _save.isPurchased);
    if (index < 0) return;
    Activate(index, run.endDate, false, true);
}

void EnergyPactService::Activate(int variantIndex, Core::DateTime finishDate, bool isCheat, bool withAutoOpen) {
    const auto& balance = _balance->data();
    if (!balance || variantIndex < 0 || variantIndex >= static_cast<int>(balance->variants.size()) ||
        !balance->variants[static_cast<size_t>(variantIndex)])
        return;
    const EnergyPactVariantBalanceData& variant = *balance->variants[static_cast<size_t>(variantIndex)];
    _save.finishDate = finishDate;
    _save.coinsSinceLastBadgeDisplay = 0;
    _save.completedMissionsAtLastWindowOpen = 0;
    _save.totalCoinsCollected = 0;
    _save.coinsAtLastWindowOpen = 0;
    _save.isInited = true;
    _save.isCompleted = false;
    _save.isCheatRun = isCheat;
    _save.isPurchased = false;
    _save.configId = variantIndex;
    // The record keeps its own copy, which RestoreConfig prefers to the current balance table.
    _save.variant = variant;
    // LateDelivery refuses while this is false. From here on the record describes a real run, so a
    // delivery can be applied to it.
    _loaded = true;
    _config = variant.ToConfig(variantIndex);
    // One flag for each mission, all false, so AllClaimed cannot be true until every mission has
    // been claimed.
    _save.claimedMissions.assign(_config->missions.size(), false);
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(Analytics::AnalyticMessages::Purchase::EnergyPactActivatedAnalyticMessage(variantIndex));
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage(
        FEATURE_NAME, CONFIG_ID, Core::TotalSeconds(finishDate - Core::ServerTime::UtcNow())));
    // Comes last, as it reads the finish date, the config and the counters set above.
    RunEnergyPact(withAutoOpen);
}

void EnergyPactService::RestoreConfig() {
    const auto& balance = _balance->data();
    // Only for a record without a usable variant of its own. The check for an empty list also
    // protects the clamp below, which needs an upper bound of at least 0.
    if (!_save.variant && balance && !balance->variants.empty()) {
        const int last = static_cast<int>(balance->variants.size()) - 1;
        // A saved index beyond the table falls to its last entry: 7 with three variants gives 2,
        // and a negative one gives 0.
        const auto& variant = balance->variants[static_cast<size_t>(std::clamp(_save.configId, 0, last))];
        if (variant) _save.variant = *variant;
    }
    if (_save.variant)
        _config = _save.variant->ToConfig(_save.configId);
    else
        _config.reset();
}

// Lit when more missions are complete than at the last window opening: with 2 noted then, reaching
// a third turns it on. Without a config it is off.
void EnergyPactService::UpdateRedDot() {
    _isRedDotActiveRx.SetValue(_config && !_config->missions.empty() &&
                               _save.completedMissionsAtLastWindowOpen < CompletedCount());
}

void EnergyPactService::RunEnergyPact(bool withAutoOpen) {
    // Drops the subscriptions of an earlier call. With two coin subscriptions each gain would be
    // counted twice.
    _eventSubscriptions.Clear();
    if (!_timer) _timer = std::make_unique<Core::TimerV2>(_d.loop);
    // Subscribed before Start, so an end raised during that call would still be heard.
    _timer->onTimerEndRx()
        .Subscribe([this](const rx::Unit&) {
            const bool windowOpen = _d.windows && _d.windows->openWindowsRx().Contains(Core::WindowKey<EnergyPactWindowData>());
            // With the main window open, its close ends the run.
            if (!windowOpen) TryCompleteEvent(false);
        })
        .AddTo(_eventSubscriptions);
    _timer->Start(_save.finishDate - Core::ServerTime::UtcNow());
    if (_d.currency) {
        // The shown amount rises as collect flights land, so coins count when
        // they reach the counter; spending never lowers the run's total.
        _d.currency->coinStorage()
            .amountRx()
            .AsObservable()
            .Pairwise()
            .Subscribe([this](const rx::Pair<int32_t>& change) {
                // Pairwise uses the first amount only as a baseline, so coins already owned are
                // not counted as a gain. For 100, 150, 120, 130 the total grows by 50 and then by
                // 10; the drop to 120 adds nothing but becomes the new baseline.
                if (change.current <= change.previous) return;
                const int32_t gained = change.current - change.previous;
                _save.totalCoinsCollected += gained;
                _save.coinsSinceLastBadgeDisplay += gained;
                UpdateRedDot();
                _onCoinsGained.OnNext(rx::Unit{});
            })
            .AddTo(_eventSubscriptions);
    }
    UpdateRedDot();
    // Set after the config, the timer and the red dot, so whoever reacts to the change finds them
    // ready.
    _isActiveRx.SetValue(true);
    if (withAutoOpen) ShowWindowEnqueue("auto");
}

void EnergyPactService::ShowWindowEnqueue(std::string openSource) {
    if (!_d.orchestrator) return;
    // The queued event may run after this object is gone. It merely passes the pointer on, and
    // ShowMainWindow checks the token before using it.
    std::weak_ptr<bool> alive = _alive;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window,
                                  [alive, this, openSource] { return ShowMainWindow(alive, this, openSource); });
}

task::Task<void> EnergyPactService::ShowMainWindow(std::weak_ptr<bool> alive, EnergyPactService* self,
                                                   std::string openSource) {
    {
        auto token = alive.lock();
        if (!token || !*token || !self->_d.windows) co_return;
        // Noted before the window opens, so a mission completed while it is open can light the red
        // dot again.
        self->_save.completedMissionsAtLastWindowOpen = self->CompletedCount();
        self->_isRedDotActiveRx.SetValue(false);
    }
    // The local shared pointer keeps the window service usable during the wait without reading it
    // through self.
    auto windows = self->_d.windows;
    // Awaited from before the open, so a window closed at once is still seen.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<EnergyPactWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(EnergyPactWindowData{}, std::move(openSource)));
    co_await std::move(closed);
    auto token = alive.lock();
    if (!token || !*token) co_return;
    // Either every reward was claimed, or time ran out, perhaps while the window was open, in
    // which case the timer handler left the ending to this line.
    if (self->AllClaimed() || !(self->_timer && self->_timer->isRunningRx().Value())) self->TryCompleteEvent(true);
}

task::Task<bool> EnergyPactService::TryPurchase(std::string windowName, std::string openSource) {
    return Purchase(_alive, this, std::move(windowName), std::move(openSource));
}

task::Task<bool> EnergyPactService::Purchase(std::weak_ptr<bool> alive, EnergyPactService* self, std::string windowName,
                                             std::string openSource) {
    if (!self->_d.purchases || !self->_config) co_return false;
    auto purchases = self->_d.purchases;
    // Copied, because self and its config may be gone or changed by the time the store answers.
    const std::string sku = self->_config->sku;
    Shop::PurchaseAnalyticData analytics{"EnergyPact", std::move(windowName), std::move(openSource)};
    const bool bought = co_await purchases->RealMoneyPurchase(sku, std::move(analytics));
    if (!bought) co_return false;
    auto token = alive.lock();
    // The purchase did succeed, so the caller hears true even if the service has ended and its
    // record can no longer be touched.
    if (!token || !*token) co_return true;
    self->_save.isPurchased = true;
    // Saved at once and not left to a later save, because real money was spent.
    self->SaveRecord();
    co_return true;
}

// Marks the mission but grants nothing itself. The mark keeps TryGrantUnclaimedRewards from paying
// the same mission at the end of the run.
void EnergyPactService::ClaimMission(int missionIndex) {
    if (!_save.isPurchased || !IsMissionCompleted(missionIndex) || IsMissionClaimed(missionIndex)) return;
    if (missionIndex >= static_cast<int>(_save.claimedMissions.size())) _save.claimedMissions.resize(static_cast<size_t>(missionIndex) + 1, false);
    _save.claimedMissions[static_cast<size_t>(missionIndex)] = true;
}

int32_t EnergyPactService::GetAndResetCoinsSinceLastBadgeDisplay() {
    // Reading empties the counter, so each gained coin is reported to one caller only. The run's
    // total is not affected.
    const int32_t coins = _save.coinsSinceLastBadgeDisplay;
    _save.coinsSinceLastBadgeDisplay = 0;
    return coins;
}

bool EnergyPactService::LateDelivery() {
    // Before the record is there, a purchase could not be tied to a run, so the delivery is turned
    // down and nothing changes.
    if (!_loaded) return false;
    if (!_save.isInited) {
        Core::DebugExtension::ReportErrorAsException("[EnergyPact] a pact was delivered, but the player has none: nothing to unlock");
        return true;
    }
    _save.isPurchased = true;
    // A finished run has no window left to claim from, so its completed missions are paid here.
    // For an open run the flag is enough: the player claims, or EndFlow pays the rest.
    if (_save.isCompleted) {
        RestoreConfig();
        Core::DebugExtension::ForgetWithReport(TryGrantUnclaimedRewards(_alive, this, true));
    }
    SaveRecord();
    return true;
}

void EnergyPactService::TryCompleteEvent(bool withChallengeOverWindow) {
    // The timer, the closing window and Judge can all ask for the end. The two flags let only the
    // first request through, both while the flow waits and after it has finished.
    if (_save.isCompleted || _isEndFlowRunning) return;
    _isEndFlowRunning = true;
    _eventSubscriptions.Clear();
    // Goes down before the end flow runs, so the run stops showing as active even while the flow
    // is still queued.
    _isActiveRx.SetValue(false);
    if (!_d.orchestrator) {
        Core::DebugExtension::ForgetWithReport(EndFlow(_alive, this, withChallengeOverWindow));
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Other, [alive, this, withChallengeOverWindow] {
        return EndFlow(alive, this, withChallengeOverWindow);
    });
}

task::Task<void> EnergyPactService::EndFlow(std::weak_ptr<bool> alive, EnergyPactService* self, bool withChallengeOverWindow) {
    bool openClaims = false;
    {
        auto token = alive.lock();
        if (!token || !*token) co_return;
        // True for any bought pact with an unclaimed mission, including missions that were not
        // completed. The window can therefore appear when the grant below adds up to nothing.
        openClaims = self->_save.isPurchased && !self->AllClaimed();
        if ((withChallengeOverWindow || openClaims) && self->_d.windows) {
            auto windows = self->_d.windows;
            auto closed = windows->WaitUntilWindowClose(Core::WindowKey<EnergyPactChallengeOverWindowData>());
            Core::DebugExtension::ForgetWithReport(windows->OpenFor(EnergyPactChallengeOverWindowData{}, "unknown"));
            // Releases the token before the wait, so this coroutine does not keep it alive for as
            // long as the window stays open.
            token.reset();
            co_await std::move(closed);
        }
    }
    {
        auto token = alive.lock();
        if (!token || !*token) co_return;
        // Asked again after the window: a pact delivered while it was open
        // still pays the missions completed in its run.
        openClaims = self->_save.isPurchased && !self->AllClaimed();
    }
    if (openClaims) co_await TryGrantUnclaimedRewards(alive, self, false);
    auto token = alive.lock();
    if (!token || !*token) co_return;
    // Set only after the grant has finished. Until then the record still describes an open run.
    self->_save.isCompleted = true;
    self->SaveRecord();
    self->_isEndFlowRunning = false;
    // Has to be the last step, because Activate overwrites the record that was just closed and
    // saved. The exchange empties _heldRun first, so a held run is begun once, and Begin checks it
    // against the finish date of the run that ended.
    if (auto held = std::exchange(self->_heldRun, std::nullopt)) self->Begin(*held);
}

task::Task<void> EnergyPactService::TryGrantUnclaimedRewards(std::weak_ptr<bool> alive, EnergyPactService* self,
                                                             bool withEnqueue) {
    std::shared_ptr<Rewards::RewardPromise> promise;
    {
        auto token = alive.lock();
        if (!token || !*token || !self->_config) co_return;
        int32_t sum = 0;
        for (int i = 0; i < static_cast<int>(self->_config->missions.size()); ++i) {
            if (!self->IsMissionCompleted(i) || self->IsMissionClaimed(i)) continue;
            if (i >= static_cast<int>(self->_save.claimedMissions.size()))
                self->_save.claimedMissions.resize(static_cast<size_t>(i) + 1, false);
            // Marked before anything is granted, so a second call made during the wait finds these
            // missions claimed and cannot pay them again.
            self->_save.claimedMissions[static_cast<size_t>(i)] = true;
            sum += self->_config->missions[static_cast<size_t>(i)].reward.count();
        }
        // With rewards of 20, 30 and 50, the first claimed and only the second also completed, the
        // sum is 30. A sum of 0 needs no reward at all.
        if (sum == 0 || !self->_d.rewards) co_return;
        promise = self->_d.rewards->Register(Rewards::RewardDataFactory::Energy(sum));
    }
    if (!promise) co_return;
    // EndFlow passes false and LateDelivery true. From here on only the promise is used, so the
    // service may go away during the wait.
    promise->Grant(withEnqueue);
    co_await promise->WaitUntilComplete();
}

} // namespace Orchardy::Scripts::Promotions
