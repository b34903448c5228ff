/*
 * Turns stage changes of the active traveler event into a timed offer, keeps that offer across
 * sessions and registers what is bought. Start and TryResume both lead into SetupCurrentOffer, and
 * an offer ends through Deactivate, whether by timer, purchase, late delivery or a change of run.
 * _save holds the ids and times, while two reactive properties hold the live flags until GetSave
 * copies them back. Queued callbacks and coroutines carry the weak _alive token to learn whether
 * the service still exists. The record has to be loaded before an event activates, because
 * Activate compares the run with the saved key.
 */
#include "events/mini_merge/traveler/offers/MiniMergeOfferService.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindowData.h"
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferPolicy.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseAnalyticData.h"
#include "shop/purchases/RealMoneyBundle.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// Returned by currentConfig when the saved id matches no entry, so callers get a config by value
// and need no null check.
const MiniMergeOfferConfig _NO_OFFER{};

// A missing key, a null and a value of another kind all read as empty text.
std::string TextOf(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The counterpart of TextOf: an empty text is written as null, and TextOf reads that null back as
// empty, so a record survives the round trip unchanged.
nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }

// A missing key or a null leaves the value as it was, which is the default, since from_json resets
// the record first.
template <typename T>
void ReadField(const nlohmann::json& json, const char* key, T& value) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    try {
        value = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        // A field of the wrong kind keeps its default; the rest of the record still counts.
    }
}

} // namespace

void to_json(nlohmann::json& json, const MiniMergeOfferSaveData& save) {
    json = nlohmann::json{{"occurrenceKey", TextOrNull(save.occurrenceKey)},
                          {"startedOfferIds", save.startedOfferIds},
                          {"offerId", TextOrNull(save.offerId)},
                          {"offerStartTime", save.offerStartTime},
                          {"offerEndTime", save.offerEndTime},
                          {"isRedDotActive", save.isRedDotActive},
                          {"isActive", save.isActive},
                          {"redDotOfferId", TextOrNull(save.redDotOfferId)},
                          {"openCount", save.openCount}};
}

void from_json(const nlohmann::json& json, MiniMergeOfferSaveData& save) {
    // Reset before anything else, so a reused record keeps no old fields and JSON that is not an
    // object yields plain defaults.
    save = {};
    if (!json.is_object()) return;
    save.occurrenceKey = TextOf(json, "occurrenceKey");
    // Ids are taken one by one, so a stray entry costs only itself: ["a", 5, "b"] loads as "a" and
    // "b".
    if (const auto it = json.find("startedOfferIds"); it != json.end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) save.startedOfferIds.push_back(id.get<std::string>());
    save.offerId = TextOf(json, "offerId");
    ReadField(json, "offerStartTime", save.offerStartTime);
    ReadField(json, "offerEndTime", save.offerEndTime);
    ReadField(json, "isRedDotActive", save.isRedDotActive);
    ReadField(json, "isActive", save.isActive);
    save.redDotOfferId = TextOf(json, "redDotOfferId");
    ReadField(json, "openCount", save.openCount);
}

void MiniMergeOfferService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<MiniMergeOfferService>("MiniMergeOfferService");
}

MiniMergeOfferService::MiniMergeOfferService(Dependencies dependencies) : _d(std::move(dependencies)) {
    MiniMergeTraveler1Plus1OfferBalance::Dependencies b;
    b.remoteConfig = _d.remoteConfig;
    b.staticData = _d.staticData;
    b.rewardService = _d.rewardService;
    b.broker = _d.broker;
    std::weak_ptr<bool> alive = _alive;
    // The purchase service keeps its handlers for the app's life, longer than this service.
    b.lateDelivery = [this, alive](const std::string& skuBase) {
        const auto held = alive.lock();
        return held && *held && HandleLateDelivery(skuBase);
    };
    _balance = std::make_shared<MiniMergeTraveler1Plus1OfferBalance>(std::move(b));
    // The balance is set up before it is registered as a delivery handler, so a delivery reported
    // from then on meets a prepared balance.
    _balance->Initialize();
    if (_d.purchaseService) _d.purchaseService->RegisterDeliveryHandler(_balance);
    // HandleLateDelivery can reach Deactivate, which uses the timer. Until a record is loaded it
    // returns early, so a delivery during construction does not touch the timer.
    _timer = std::make_unique<Core::TimerV2>(_d.loop);
}

// The flag goes false before the teardown starts. A weak token can still be locked until _alive
// itself is destroyed, which is why the checks test both the lock and the value.
MiniMergeOfferService::~MiniMergeOfferService() {
    *_alive = false;
    Dispose();
    _timer->Dispose();
}

// Ends the subscriptions but leaves the active flag alone, so a save taken afterwards still
// records the offer as running. The destructor calls it again.
void MiniMergeOfferService::Dispose() {
    _timerSub.Dispose();
    _stageSub.Dispose();
    _deferredOpenSub.Dispose();
    _collector.Clear();
}

// --- persistence ---

std::optional<MiniMergeOfferSaveData> MiniMergeOfferService::GetSave() {
    // No record is given out before LoadSave or LoadDefaults has run, so the empty starting state
    // is not offered for saving.
    if (!_isLoaded) return std::nullopt;
    _save.isActive = _isActiveRx.Value();
    _save.isRedDotActive = _isRedDotActiveRx.Value();
    return _save;
}

void MiniMergeOfferService::LoadSave(const SaveData& save, int) {
    // The record is in place before the flags change, so a subscriber that asks for the current
    // config sees the loaded offer. The timer is not started here; TryResume does that once the
    // run is known.
    _save = save;
    _isLoaded = true;
    // The badge shows at once; the activation or the settle check confirms or ends the offer.
    _isActiveRx.SetValue(save.isActive);
    _isRedDotActiveRx.SetValue(save.isRedDotActive);
}

void MiniMergeOfferService::LoadDefaults() {
    _save = {};
    _isLoaded = true;
}

// --- following the active event ---

void MiniMergeOfferService::Initialize() {
    if (!_d.directory) return;
    // Skip(1) passes over the value held at subscription, so only later changes of the active
    // event are handled.
    _d.directory->activeRx().AsObservable().Skip(1).Subscribe([this](MiniMergeSpecialEventBase* active) { HandleActiveEvent(active); }).AddTo(_collector);
    _d.directory->isSettledRx()
        .AsObservable()
        .First([](bool settled) { return settled; })
        .Subscribe([this](bool) {
            // A restored offer whose run is no longer on once every event was judged.
            if (_isActiveRx.Value() && !dynamic_cast<MiniMergeTravelerEvent*>(_d.directory->active())) Deactivate();
        })
        .AddTo(_collector);
}

void MiniMergeOfferService::HandleActiveEvent(MiniMergeSpecialEventBase* active) {
    // The cast gives null both for no event and for an event of another kind; either way there is
    // no traveler run and a running offer ends.
    _traveler = dynamic_cast<MiniMergeTravelerEvent*>(active);
    // The old stage subscription belongs to the previous event, so it goes before a new one can be
    // activated.
    _stageSub.Set(rx::Disposable{});
    if (_traveler) Activate(*_traveler);
    else if (_isActiveRx.Value()) Deactivate();
}

void MiniMergeOfferService::Activate(MiniMergeTravelerEvent& traveler) {
    if (MiniMergeTraveler1Plus1OfferPolicy::IsNewOccurrence(_save.occurrenceKey, traveler.eventId(), traveler.runGeneration())) {
        // The old offer is ended while its id is still in the record, so listeners told of the end
        // can still look it up. Clearing the started ids then lets each offer start again in the
        // new run.
        if (_isActiveRx.Value()) Deactivate();
        _save.occurrenceKey = MiniMergeTravelerEvent::OccurrenceKey(traveler.eventId(), traveler.runGeneration());
        _save.startedOfferIds.clear();
        _save.offerId.clear();
    }
    // Without balance data no offer can be looked up, so a running one ends and stages are not
    // followed for this activation.
    if (!_balance->data()) {
        if (_isActiveRx.Value()) Deactivate();
        return;
    }
    // Reached with an active offer only when the run is the saved one. The offer goes on if its
    // entry still exists and time is left, otherwise it ends here.
    if (_isActiveRx.Value() && !TryResume()) Deactivate();
    // The stage the traveler already stands on is skipped, because only a move counts as an
    // arrival: activated on stage 4, nothing starts until the stage changes.
    _stageSub.Set(traveler.stageRx().AsObservable().Skip(1).Subscribe([this](int stage) { HandleStage(stage); }));
}

bool MiniMergeOfferService::TryResume() {
    const auto* data = _balance->data();
    const auto* entry = data ? data->Find(_save.offerId) : nullptr;
    if (!entry || !_traveler) return false;
    // The run may have been shortened since the offer started.
    if (_traveler->endDate() < _save.offerEndTime) _save.offerEndTime = _traveler->endDate();
    // The end above is only ever moved earlier: a saved 18:00 with a run ending at 15:00 becomes
    // 15:00, while a longer run adds nothing. At 14:20 that leaves 40 minutes; at exactly 15:00
    // the offer is over.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (now >= _save.offerEndTime) return false;
    // Resuming bypasses Start, so the bundle's contents have to be defined here as well.
    Shop::RealMoneyBundle::DefineContainer(entry->skuBase, entry->AllRewards(), _d.broker);
    SetupCurrentOffer(_save.offerEndTime - now);
    return true;
}

void MiniMergeOfferService::HandleStage(int stage) {
    const auto* data = _balance->data();
    // Stage 1 and below start nothing. The started ids go to the policy with the stage, since they
    // are the record of what this run has already offered.
    if (stage <= 1 || !data) return;
    if (const auto* offer = MiniMergeTraveler1Plus1OfferPolicy::FindTriggered(data->offers, stage, _save.startedOfferIds)) Start(*offer, true);
}

// An offer that starts while another runs replaces it: the new one's timer simply takes over.
void MiniMergeOfferService::Start(const MiniMergeTraveler1Plus1OfferBalanceEntry& offer, bool isArrival) {
    // The id is added once even if the same offer is started again.
    if (std::find(_save.startedOfferIds.begin(), _save.startedOfferIds.end(), offer.id) == _save.startedOfferIds.end())
        _save.startedOfferIds.push_back(offer.id);
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // Without a traveler the run end is set to the offer's own end, so a 24-hour offer gets now
    // plus 24 hours as its limit and is not cut short.
    const Core::DateTime runEnd = _traveler ? _traveler->endDate() : now + std::chrono::duration_cast<Core::TimeSpan>(std::chrono::hours(offer.durationHours));
    _save.offerId = offer.id;
    // Cleared so the dot lights again even when the same offer id is started a second time.
    _save.redDotOfferId.clear();
    _save.openCount = 0;
    _save.offerStartTime = now;
    _save.offerEndTime = MiniMergeTraveler1Plus1OfferPolicy::EndTime(now, offer.durationHours, runEnd);
    // A window still waiting on the previous offer's arrival must not open in place of this one's.
    _deferredOpenSub.Set(rx::Disposable{});
    // The record is complete by now, so listeners read the new offer. This also has to precede
    // SetupCurrentOffer, because SetupRedDot turns the dot off for an inactive offer.
    _isActiveRx.SetValue(true);
    Shop::RealMoneyBundle::DefineContainer(offer.skuBase, offer.AllRewards(), _d.broker);
    SetupCurrentOffer(_save.offerEndTime - now);
    if (isArrival && _d.directory && _d.directory->isOverlayHeld()) OpenAfterArrival();
    else ShowWindowEnqueue("auto");
}

// The common last step of a new and a resumed offer. The offer id and the active flag must already
// be set.
void MiniMergeOfferService::SetupCurrentOffer(Core::TimeSpan timeLeft) {
    SetupRedDot();
    SetupTimer(timeLeft);
    // When one offer replaces another isActiveRx stays true, so this signal is what marks the
    // change.
    _forceRefreshRx.OnNext(rx::Unit{});
}

// --- red dot ---

bool MiniMergeOfferService::IsWindowOpen() const {
    return _d.windows && _d.windows->openWindowsRx().Contains(Core::WindowKey<MiniMergeOfferWindowData>());
}

void MiniMergeOfferService::SetupRedDot() {
    if (!_isActiveRx.Value()) {
        _isRedDotActiveRx.SetValue(false);
        return;
    }
    // A window that is already open counts as seen, so the dot does not light behind it.
    // Otherwise, with offer "b" running and "a" as the last one opened, the dot shows until
    // MarkRedDotOpened stores "b".
    if (IsWindowOpen()) {
        MarkRedDotOpened(_save.offerId);
        return;
    }
    // Every new offer shows the dot until its window has been opened once.
    _isRedDotActiveRx.SetValue(_save.redDotOfferId != _save.offerId);
}

void MiniMergeOfferService::MarkRedDotOpened(const std::string& offerId) {
    if (!_isActiveRx.Value()) return;
    _save.redDotOfferId = offerId;
    _isRedDotActiveRx.SetValue(false);
}

// --- timer and end ---

void MiniMergeOfferService::SetupTimer(Core::TimeSpan timeLeft) {
    // The old subscription is dropped before the timer is stopped and started, so the previous
    // countdown cannot end the new offer.
    _timerSub.Set(rx::Disposable{});
    _timer->Stop(false);
    std::weak_ptr<bool> alive = _alive;
    // Subscribed before Start, so an end that comes at once is not missed. The token goes along
    // because EndOffer may still be waiting when the service is destroyed.
    _timerSub.Set(_timer->onTimerEndRx().Subscribe([this, alive](const rx::Unit&) { Core::DebugExtension::ForgetWithReport(EndOffer(alive, this)); }));
    _timer->Start(timeLeft);
}

// Ends the offer when its time is up, unless a purchase is in flight. The offer then stays active
// until the store answers, and ends here only if the purchase failed.
task::Task<void> MiniMergeOfferService::EndOffer(std::weak_ptr<bool> alive, MiniMergeOfferService* self) {
    if (!self->_buyCompletion) {
        self->Deactivate();
        co_return;
    }
    const MiniMergeOfferBuyResult result = co_await self->WaitForBuyResult();
    // The service may be gone after the wait, so self must not be touched before this check.
    const auto held = alive.lock();
    if (!held || !*held) co_return;
    // A successful purchase has already ended the offer.
    if (!result.isSuccess) self->Deactivate();
}

// Leaves the offer id and times in the record and keeps the stage subscription, so a later stage
// can still start another offer.
void MiniMergeOfferService::Deactivate() {
    _isActiveRx.SetValue(false);
    _isRedDotActiveRx.SetValue(false);
    _deferredOpenSub.Set(rx::Disposable{});
    _timerSub.Set(rx::Disposable{});
    _timer->Stop(false);
}

// --- window ---

void MiniMergeOfferService::ShowWindowEnqueue(std::string source) {
    // Kept in a member because the queue may open the window much later; OpenWindow reads whatever
    // source was stored last.
    _openSource = std::move(source);
    if (!_d.orchestrator) return;
    // With no overlay held there is no request to nest under, so the window takes its own place in
    // the queue.
    if (!_d.directory || !_d.directory->isOverlayHeld()) {
        EnqueueTopLevel();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    std::shared_ptr<Flow::Events::IAwaitableRequest> nested;
    // When the overlay's request is over by now, the orchestrator queues this one on its own.
    _d.orchestrator->EnqueueNestedEvent(_d.directory->overlayRequest(), Flow::Events::EGameEventType::Window,
                                        [alive, this] { return OpenAndWait(alive, this); }, nested);
}

void MiniMergeOfferService::EnqueueTopLevel() {
    if (!_d.orchestrator) return;
    std::weak_ptr<bool> alive = _alive;
    // Opening and waiting for the close are handed over as two separate steps here, while the
    // nested request takes both as one task through OpenAndWait.
    _d.orchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window, [alive, this] { return OpenWindow(alive, this); }, -1, std::nullopt, std::nullopt, false,
        [alive, this] { return WaitForClose(alive, this); });
}

// Arriving inside the board overlay: the window waits for the stage's greeting,
// or for the overlay to close, whichever comes first.
void MiniMergeOfferService::OpenAfterArrival() {
    if (!_traveler) return;
    // The merged stream carries true for the greeting and false for the closed overlay.
    auto greeted = _traveler->arrivalShownRx().Select([](const rx::Unit&) { return true; });
    if (_d.windows) {
        const std::type_index overlay = Core::WindowKey<MiniMergeWindowData>();
        greeted = greeted.Merge(
            _d.windows->onWindowCloseRx().Where([overlay](const std::type_index& type) { return type == overlay; }).Select([](const std::type_index&) {
                return false;
            }));
    }
    // First lets one signal decide and ignores the other, so the window is queued at most once per
    // arrival.
    _deferredOpenSub.Set(greeted.First().Subscribe([this](bool isGreeted) {
        // The offer may have run out while the greeting was awaited.
        if (!_isActiveRx.Value()) return;
        if (isGreeted) {
            ShowWindowEnqueue("auto");
            return;
        }
        // The overlay window has closed, so there is nothing left to nest in and the request goes
        // straight to the top level.
        _openSource = "auto";
        EnqueueTopLevel();
    }));
}

task::Task<void> MiniMergeOfferService::OpenWindow(std::weak_ptr<bool> alive, MiniMergeOfferService* self) {
    auto held = alive.lock();
    // Checked when the queue reaches the request, not when it was made: an offer that ended in
    // between opens no window.
    if (!held || !*held || !self->_d.windows || !self->_isActiveRx.Value()) co_return;
    self->_save.openCount += 1;
    self->MarkRedDotOpened(self->_save.offerId);
    // What the wait needs is copied into the coroutine, since self may be destroyed while the
    // window opens and is not used again below.
    auto windows = self->_d.windows;
    std::string source = self->_openSource;
    held.reset();
    co_await windows->OpenFor(MiniMergeOfferWindowData{}, std::move(source));
}

task::Task<void> MiniMergeOfferService::WaitForClose(std::weak_ptr<bool> alive, MiniMergeOfferService* self) {
    auto held = alive.lock();
    // Returns at once when no window is open, for instance because OpenWindow declined, so the
    // queue is not held up.
    if (!held || !*held || !self->IsWindowOpen()) co_return;
    auto windows = self->_d.windows;
    held.reset();
    co_await windows->WaitUntilWindowClose(Core::WindowKey<MiniMergeOfferWindowData>());
}

// The token is copied into both steps, because the second has to check again whether the service
// outlived the first.
task::Task<void> MiniMergeOfferService::OpenAndWait(std::weak_ptr<bool> alive, MiniMergeOfferService* self) {
    co_await OpenWindow(alive, self);
    co_await WaitForClose(alive, self);
}

// --- purchase ---

const MiniMergeTraveler1Plus1OfferBalanceEntry* MiniMergeOfferService::CurrentEntry() const {
    const auto* data = _balance->data();
    // Looked up afresh on each call. The id outlives the offer, so a result does not mean that the
    // offer is still running.
    return data ? data->Find(_save.offerId) : nullptr;
}

MiniMergeOfferConfig MiniMergeOfferService::currentConfig() const {
    const auto* entry = CurrentEntry();
    return entry ? entry->ToConfig() : _NO_OFFER;
}

std::string MiniMergeOfferService::GetCurrentPrice() const {
    const std::string sku = currentConfig().sku;
    return _d.purchaseService && !sku.empty() ? _d.purchaseService->GetPrice(sku) : std::string();
}

task::Task<MiniMergeOfferBuyResult> MiniMergeOfferService::WaitForBuyResult() {
    // With no purchase in flight the caller gets a failed result at once instead of waiting.
    if (!_buyCompletion) return task::FromResult(MiniMergeOfferBuyResult::Failed());
    return _buyCompletion->task();
}

task::Task<MiniMergeOfferBuyResult> MiniMergeOfferService::BuyCurrent(std::string source) {
    // A second buyer shares the purchase in flight.
    if (_buyCompletion) return _buyCompletion->task();
    if (!_isActiveRx.Value()) return task::FromResult(MiniMergeOfferBuyResult::Failed());
    _buyCompletion.emplace();
    // Taken before Purchase runs, because Purchase resets _buyCompletion and can do so without
    // ever waiting, as when the config has no sku.
    auto shared = _buyCompletion->task();
    // The completion is passed by value, so Purchase can still answer waiting callers after the
    // member is reset or the service is gone.
    task::Forget(Purchase(_alive, this, *_buyCompletion, std::move(source)));
    return shared;
}

task::Task<MiniMergeOfferBuyResult> MiniMergeOfferService::Purchase(std::weak_ptr<bool> alive, MiniMergeOfferService* self,
                                                                    task::CompletionSource<MiniMergeOfferBuyResult> completion, std::string source) {
    MiniMergeOfferBuyResult result = MiniMergeOfferBuyResult::Failed();
    // What is paid is the offer on sale when the purchase began, whatever runs when the store answers.
    const MiniMergeOfferConfig config = self->currentConfig();
    const std::string boughtId = self->_save.offerId;
    // Held locally so the purchase service stays alive through the wait even if this service does
    // not.
    auto purchases = self->_d.purchaseService;
    try {
        if (purchases && !config.sku.empty()) {
            task::Task<bool> storePurchase =
                purchases->RealMoneyPurchase(config.sku, Shop::PurchaseAnalyticData{"MiniMergeOfferService", "MiniMergeOfferWindow", source});
            const bool bought = co_await std::move(storePurchase);
            const auto held = alive.lock();
            if (bought && held && *held) {
                // Registered at once, so the purchase service's commit one frame later saves them too.
                result.isSuccess = true;
                result.paidRewards = self->RegisterRewards(config.paidRewards);
                result.freeRewards = self->RegisterRewards(config.freeRewards);
                // Only the offer that was paid for ends: if "a" was bought and "b" started
                // meanwhile, "b" keeps running.
                if (self->_isActiveRx.Value() && self->_save.offerId == boughtId) self->Deactivate();
            }
        }
    } catch (const std::exception& error) {
        Core::DebugExtension::ReportException(error);
    }
    // Reset before the result is published, so a caller resumed by it sees isBuying as false and
    // can buy again. Errors caught above also come through here, so waiting callers get an answer.
    if (const auto held = alive.lock(); held && *held) self->_buyCompletion.reset();
    completion.TrySetResult(result);
    co_return result;
}

// Each reward is registered on its own, so one that throws is logged and left out while the rest
// go on. The list can therefore be shorter than the rewards and must not be matched to them by
// index.
std::vector<std::shared_ptr<Rewards::IRewardPromise>> MiniMergeOfferService::RegisterRewards(const std::vector<Rewards::RewardData>& rewards) {
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises;
    if (!_d.rewardService) return promises;
    for (const auto& reward : rewards) {
        try {
            promises.push_back(_d.rewardService->Register(reward));
        } catch (const std::exception& error) {
            platform::Log::Error("[MiniMergeOfferService] Failed to register offer reward '{}' (type '{}'): {}. Check the offer's reward types — is a "
                                 "controller registered?",
                                 reward.id(), reward.type(), error.what());
        }
    }
    return promises;
}

// --- late delivery ---

bool MiniMergeOfferService::HandleLateDelivery(const std::string& skuBase) {
    // Before the record is read the purchase stays pending with the store.
    if (!_isLoaded) return false;
    const auto* data = _balance->data();
    if (!data || !data->offers) return false;
    const MiniMergeTraveler1Plus1OfferBalanceEntry* entry = nullptr;
    // The running offer is tried first, since several entries may sell the same product; otherwise
    // the first match in balance order is taken.
    const auto* current = _isActiveRx.Value() ? CurrentEntry() : nullptr;
    if (current && current->Sells(skuBase)) entry = current;
    else
        for (const auto& offer : *data->offers)
            if (offer && offer->Sells(skuBase)) {
                entry = &*offer;
                break;
            }
    if (!entry) return false;
    const bool granted = _balance->GrantBundle(*entry);
    // A delivery for another offer leaves the running one alone, and a grant that fails ends
    // nothing.
    if (granted && entry == current) Deactivate();
    return granted;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
