/*
 * Runs a timed offer that steps through the balance's variants while familiar quests are active.
 * Initialize waits for the loads, then Load hides the feature, resumes the saved run or starts one
 * through Activate. The record's variantCursor picks what is sold; a purchase or late delivery
 * moves it on in AdvanceAfterPurchase, and the end of the countdown or of the quests leads to
 * Deactivate. Two reactive values hold the live active and red dot states, which GetSave copies
 * into the record. Coroutines receive the service with a weak token, tested before the service is
 * used again after a wait.
 */
#include "promotions/quest_offer/QuestOfferService.h"

#include "analytics/messages/purchase/QuestOfferPurchasedAnalyticMessage.h"
#include "core/loading/ILoading.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/rx/MessageBroker.h"
#include "promotions/RecordFields.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Promotions {

namespace {
// Stands for "nothing to sell": its empty sku makes GetCurrentPrice return no price and Purchase
// skip the store.
const QuestOfferConfig _NO_OFFER{};
}

void to_json(nlohmann::json& json, const QuestOfferSaveData& save) {
    json = nlohmann::json{{"offerStartTime", save.offerStartTime},
                          {"offerEndTime", save.offerEndTime},
                          {"isRedDotActive", save.isRedDotActive},
                          {"isActive", save.isActive},
                          {"redDotCursor", save.redDotCursor ? nlohmann::json(*save.redDotCursor) : nlohmann::json()},
                          {"isEndedForCurrentStage", save.isEndedForCurrentStage},
                          {"openCount", save.openCount},
                          {"variantCursor", save.variantCursor}};
}

void from_json(const nlohmann::json& json, QuestOfferSaveData& save) {
    // Resetting first keeps older contents of the target from surviving in a field the record does
    // not supply.
    save = {};
    RecordFields::Read(json, "offerStartTime", save.offerStartTime);
    RecordFields::Read(json, "offerEndTime", save.offerEndTime);
    RecordFields::Read(json, "isRedDotActive", save.isRedDotActive);
    RecordFields::Read(json, "isActive", save.isActive);
    // to_json writes a missing cursor as null, so null and an absent key both read back as none,
    // meaning no variant has been seen.
    if (const auto it = json.find("redDotCursor"); it != json.end() && !it->is_null()) save.redDotCursor = it->get<int>();
    RecordFields::Read(json, "isEndedForCurrentStage", save.isEndedForCurrentStage);
    RecordFields::Read(json, "openCount", save.openCount);
    RecordFields::Read(json, "variantCursor", save.variantCursor);
}

void QuestOfferService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<QuestOfferService>("QuestOfferService");
}

QuestOfferService::QuestOfferService(Dependencies dependencies) : _d(std::move(dependencies)) {
    std::weak_ptr<bool> alive = _alive;
    _balance = std::make_shared<QuestOfferBalance>(
        _d.remoteConfig, _d.staticData, _d.rewards,
        // The purchase service may keep the balance longer than this service.
        [alive, this](int variantIndex) {
            // Locking can succeed after the destructor has run if a coroutine still holds the
            // token, so the flag's value is tested as well.
            auto token = alive.lock();
            return token && *token && HandleLateDelivery(variantIndex);
        },
        _d.broker);
    _balance->Initialize();
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
    _timer = std::make_unique<Core::TimerV2>(_d.loop);
    if (_d.badges)
        _d.badges->Register(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isActiveRx.AsObservable(), kBadgePriority)
            .AddTo(_collector);
}

// The flag drops first, so callbacks and coroutines holding the token find the service gone.
// Subscriptions that capture this are released before the timer is disposed.
QuestOfferService::~QuestOfferService() {
    *_alive = false;
    _timerSub.Dispose();
    _questWait.Dispose();
    _collector.Clear();
    _timer->Dispose();
}

// --- persistence ---

std::optional<QuestOfferSaveData> QuestOfferService::GetSave() {
    if (!_loaded) return std::nullopt;
    // A run survives launches in which the feature is off: its record stays as read.
    if (_isHidden) return _save;
    // Activate and Deactivate change the reactive values but not these two record fields, so they
    // are brought up to date here.
    _save.isActive = _isActiveRx.Value();
    _save.isRedDotActive = _isRedDotActiveRx.Value();
    return _save;
}

void QuestOfferService::LoadSave(const QuestOfferSaveData& save, int) {
    _save = save;
    _loaded = true;
    // The badge may show from the record before remote configuration is there.
    _isActiveRx.SetValue(save.isActive);
    _isRedDotActiveRx.SetValue(save.isRedDotActive);
}

void QuestOfferService::LoadDefaults() {
    _save = {};
    _loaded = true;
}

// --- load ---

void QuestOfferService::Initialize() {
    // Either load may finish last, so both run the same check, and _isLoadStarted keeps Load from
    // running twice.
    auto check = [this](Core::ELoadingState) {
        if (_isLoadStarted) return;
        if (!_d.remoteConfig || _d.remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
        if (_d.staticData && _d.staticData->loadingState().Value() != Core::ELoadingState::Loaded) return;
        _isLoadStarted = true;
        Load();
    };
    if (_d.staticData) _d.staticData->loadingState().Subscribe(check).AddTo(_collector);
    if (_d.remoteConfig) _d.remoteConfig->loadingState().Subscribe(check).AddTo(_collector);
}

void QuestOfferService::Load() {
    const bool available = _balance->data().has_value() && _d.remoteConfig->GetBoolValue(ENABLED_KEY, false) &&
                           _d.familiarQuest != nullptr;
    if (!available) {
        // Hiding returns before any quest subscription is made, and Activate and Deactivate do
        // nothing from then on.
        _isHidden = true;
        _isActiveRx.SetValue(false);
        _isRedDotActiveRx.SetValue(false);
        return;
    }
    if (!_loaded) LoadDefaults();
    // Subscribing comes before the early returns below: an offer already ended for this stage
    // stays shut now, yet the next stage change still reaches Activate, which clears that mark.
    _d.familiarQuest->onStageChangedRx().Subscribe([this](const rx::Unit&) { Activate(); }).AddTo(_collector);
    // The first value is skipped so that only later changes can end the run; a first false would
    // mark the stage as ended before the wait below could start the offer.
    _d.familiarQuest->isFamiliarQuestsActive()
        .AsObservable()
        .Skip(1)
        .Subscribe([this](bool active) {
            if (!active) Deactivate();
        })
        .AddTo(_collector);
    if (_save.isEndedForCurrentStage) {
        _isActiveRx.SetValue(false);
        _isRedDotActiveRx.SetValue(false);
        return;
    }
    if (_save.isActive) {
        // A saved run that expired while the game was closed is ended here, which also marks the
        // stage as done.
        if (!Resume()) Deactivate();
        return;
    }
    if (_d.familiarQuest->isFamiliarQuestsActive().Value()) {
        Activate();
        return;
    }
    // First ends the wait with its one value.
    _questWait = _d.familiarQuest->isFamiliarQuestsActive()
                     .AsObservable()
                     .First([](bool active) { return active; })
                     .Subscribe([this](bool) { Activate(); });
}

// --- running ---

int QuestOfferService::VariantCount() {
    const auto& balance = _balance->data();
    return balance ? static_cast<int>(balance->variants.size()) : 0;
}

QuestOfferConfig QuestOfferService::currentConfig() const {
    const auto& balance = _balance->data();
    if (!balance || balance->variants.empty()) return _NO_OFFER;
    const int last = static_cast<int>(balance->variants.size()) - 1;
    // The saved cursor may not fit the current balance. With three variants a cursor of 5 is
    // clamped to index 2, though Resume refuses to continue such a run.
    const auto& variant = balance->variants[static_cast<size_t>(std::clamp(_save.variantCursor, 0, last))];
    return variant ? variant->ToConfig() : _NO_OFFER;
}

std::string QuestOfferService::GetCurrentPrice() const {
    const QuestOfferConfig config = currentConfig();
    if (!_d.purchases || config.sku.empty()) return {};
    return _d.purchases->GetPrice(config.sku);
}

// Starts a fresh run from the first variant, also when one is already going. The cursor is reset
// before currentConfig reads it, and the active value is set before SetupRedDot, which would
// otherwise clear the dot. A 24-hour variant activated at 10:00 ends at 10:00 the next day.
void QuestOfferService::Activate() {
    if (_isHidden) return;
    _isActiveRx.SetValue(true);
    const Core::DateTime now = Core::ServerTime::UtcNow();
    _save.openCount = 0;
    _save.variantCursor = 0;
    _save.isEndedForCurrentStage = false;
    _save.redDotCursor.reset();
    const QuestOfferConfig config = currentConfig();
    _save.offerStartTime = now;
    _save.offerEndTime = now + config.duration;
    SetupRedDot();
    StartCountdown(config.duration);
    _forceRefreshRx.OnNext(rx::Unit{});
    ShowWindowEnqueue("auto");
}

bool QuestOfferService::Resume() {
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // The end instant itself counts as over. A run due to end at 10:00 and resumed at 18:00 the
    // evening before gets a countdown of 16 hours.
    if (now >= _save.offerEndTime || _save.variantCursor >= VariantCount()) return false;
    _isActiveRx.SetValue(true);
    SetupRedDot();
    StartCountdown(_save.offerEndTime - now);
    return true;
}

void QuestOfferService::Deactivate() {
    if (_isHidden) return;
    _isActiveRx.SetValue(false);
    _isRedDotActiveRx.SetValue(false);
    _save.isEndedForCurrentStage = true;
    // Unsubscribing before the stop keeps anything the timer emits while stopping from reaching
    // OnCountdownEnd.
    _timerSub.Dispose();
    _timer->Stop(false);
}

void QuestOfferService::StartCountdown(Core::TimeSpan duration) {
    _timerSub.Dispose();
    _timer->Stop(false);
    // The subscription is in place before Start, so even a very short countdown cannot end
    // unheard.
    _timerSub = _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) { OnCountdownEnd(); });
    _timer->Start(duration);
}

void QuestOfferService::OnCountdownEnd() {
    // A purchase still waiting for the store holds the offer open past its time; its result
    // decides whether the offer ends.
    if (!_buyCompletion) {
        Deactivate();
        return;
    }
    Core::DebugExtension::ForgetWithReport(EndAfterFailedPurchase(_alive, this));
}

task::Task<void> QuestOfferService::EndAfterFailedPurchase(std::weak_ptr<bool> alive, QuestOfferService* self) {
    const QuestOfferBuyResult result = co_await self->WaitForBuyResult();
    // The service may have been destroyed during the wait, so self is not used until the token has
    // been checked.
    auto token = alive.lock();
    if (!token || !*token) co_return;
    // A successful purchase has already moved the offer on.
    if (!result.isSuccess) self->Deactivate();
}

void QuestOfferService::AdvanceAfterPurchase() {
    // With three variants, a purchase at cursor 2 gives 2 + 1 >= 3 and ends the offer, while one
    // at cursor 0 moves to 1 with that variant's full duration counted from now.
    if (_save.variantCursor + 1 >= VariantCount()) {
        Deactivate();
        return;
    }
    const Core::DateTime now = Core::ServerTime::UtcNow();
    _save.variantCursor += 1;
    const QuestOfferConfig config = currentConfig();
    _save.offerStartTime = now;
    _save.offerEndTime = now + config.duration;
    StartCountdown(config.duration);
    // The dot is lit directly, even with the window open, where SetupRedDot would mark the new
    // variant as seen.
    _isRedDotActiveRx.SetValue(true);
}

// --- red dot ---

bool QuestOfferService::IsWindowOpen() const {
    return _d.windows && _d.windows->openWindowsRx().Contains(Core::WindowKey<QuestOfferWindowData>());
}

void QuestOfferService::SetupRedDot() {
    if (!_isActiveRx.Value()) {
        _isRedDotActiveRx.SetValue(false);
        return;
    }
    if (IsWindowOpen()) {
        MarkSeen(_save.variantCursor);
        return;
    }
    // The dot shows while the variant on sale differs from the last one seen: seen 0 and on sale 1
    // lights it, 1 and 1 does not.
    _isRedDotActiveRx.SetValue(!_save.redDotCursor || *_save.redDotCursor != _save.variantCursor);
}

void QuestOfferService::MarkSeen(int cursor) {
    // An ended offer records no view, so redDotCursor keeps its last value.
    if (!_isActiveRx.Value()) return;
    _save.redDotCursor = cursor;
    _isRedDotActiveRx.SetValue(false);
}

// --- window ---

void QuestOfferService::ShowWindowEnqueue(std::string source) {
    if (!_d.orchestrator) return;
    std::weak_ptr<bool> alive = _alive;
    // The orchestrator may run these callbacks much later, so both carry the weak token. The first
    // opens the window and the second waits for it to close.
    _d.orchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window, [alive, this, source] { return OpenWindow(alive, this, source); }, -1,
        std::nullopt, std::nullopt, false, [alive, this] { return WaitForClose(alive, this); });
}

task::Task<void> QuestOfferService::OpenWindow(std::weak_ptr<bool> alive, QuestOfferService* self, std::string source) {
    auto token = alive.lock();
    if (!token || !*token || !self->_d.windows) co_return;
    // The offer may have ended while the event sat in the queue, so its state is tested again.
    if (!self->_isActiveRx.Value()) co_return;
    // An offer the store cannot price yet is not pushed on the player.
    if (source == "auto" && self->GetCurrentPrice().empty()) co_return;
    // Counts the openings in the current run; Activate sets it back to 0 and Purchase sends it
    // with the analytics message.
    self->_save.openCount += 1;
    self->MarkSeen(self->_save.variantCursor);
    // The window service is copied and the token released before the wait, so nothing after this
    // line depends on self.
    auto windows = self->_d.windows;
    token.reset();
    co_await windows->OpenFor(QuestOfferWindowData{}, std::move(source));
}

task::Task<void> QuestOfferService::WaitForClose(std::weak_ptr<bool> alive, QuestOfferService* self) {
    auto token = alive.lock();
    // When OpenWindow declined to open, for example for lack of a price, this returns at once
    // instead of waiting for a close that would not come.
    if (!token || !*token || !self->_d.windows || !self->IsWindowOpen()) co_return;
    auto windows = self->_d.windows;
    token.reset();
    co_await windows->WaitUntilWindowClose(Core::WindowKey<QuestOfferWindowData>());
}

// --- purchase ---

task::Task<QuestOfferBuyResult> QuestOfferService::WaitForBuyResult() {
    // Without a purchase under way the answer is an immediate failure, so a caller is never left
    // waiting.
    if (!_buyCompletion) return task::FromResult(QuestOfferBuyResult::Failed());
    return _buyCompletion->task();
}

task::Task<QuestOfferBuyResult> QuestOfferService::BuyCurrent(std::string source) {
    // A second call during a purchase shares the first one's task, and its own source is ignored.
    if (_buyCompletion) return _buyCompletion->task();
    _buyCompletion.emplace();
    // The completion is passed by value because Purchase resets the member before setting the
    // result on its own copy.
    return Purchase(_alive, this, *_buyCompletion, std::move(source));
}

task::Task<QuestOfferBuyResult> QuestOfferService::Purchase(std::weak_ptr<bool> alive, QuestOfferService* self,
                                                            task::CompletionSource<QuestOfferBuyResult> completion,
                                                            std::string source) {
    QuestOfferBuyResult result = QuestOfferBuyResult::Failed();
    // What is paid is the variant on sale when the purchase began, whatever
    // the offer has moved to by the time the store answers.
    const QuestOfferConfig config = self->currentConfig();
    const int boughtCursor = self->_save.variantCursor;
    auto purchases = self->_d.purchases;
    try {
        if (purchases && !config.sku.empty()) {
            Shop::PurchaseAnalyticData analytics{"QuestOfferService", "QuestOfferWindow", source};
            task::Task<bool> storePurchase = purchases->RealMoneyPurchase(config.sku, std::move(analytics));
            const bool bought = co_await storePurchase;
            auto token = alive.lock();
            if (bought && token && *token) {
                result.isSuccess = true;
                if (self->_d.rewards) {
                    for (const auto& reward : config.paidRewards) result.paidPromises.push_back(self->_d.rewards->Register(reward));
                    for (const auto& reward : config.freeRewards) result.freePromises.push_back(self->_d.rewards->Register(reward));
                }
                rx::MessageBroker& broker = *self->_d.broker;
                broker.Publish(Analytics::AnalyticMessages::Purchase::QuestOfferPurchasedAnalyticMessage(
                    config.sku, self->_d.familiarQuest ? self->_d.familiarQuest->currentStageIndex() : 0,
                    self->_save.openCount));
                // The offer may have moved while the store was answering. If variant 1 was bought
                // and a stage change then reset the cursor to 0, the new run is left where it is.
                if (self->_isActiveRx.Value() && self->_save.variantCursor == boughtCursor) self->AdvanceAfterPurchase();
            }
        }
    } catch (const std::exception& error) {
        // The error is reported and not rethrown, so the lines below still clear the purchase and
        // answer those waiting.
        Core::DebugExtension::ReportException(error);
    }
    // Clearing comes before the result is set, so code resumed by it finds no purchase under way
    // and can start the next one.
    if (auto token = alive.lock(); token && *token) self->_buyCompletion.reset();
    completion.TrySetResult(result);
    co_return result;
}

// --- late delivery ---

bool QuestOfferService::HandleLateDelivery(int variantIndex) {
    // Before the record is loaded the cursor means nothing yet, and LoadSave would overwrite any
    // progress made here.
    if (!_loaded) return false;
    if (!_balance->GrantBundle(variantIndex)) return false;
    // The grant has succeeded by now, whichever variant it was. The offer moves on just when that
    // variant is still on sale: a delivery for 0 with the cursor at 1 pays out and leaves the run
    // alone.
    if (_isActiveRx.Value() && variantIndex == _save.variantCursor) AdvanceAfterPurchase();
    return true;
}

} // namespace Orchardy::Scripts::Promotions
