/*
 * Tracks which progress-offer rows of the active traveler run can be claimed, registers their
 * rewards, sells the ticket that opens the paid track, and hands over leftovers when a run ends. A
 * change of active event picks the run and its config, and ties the save record to that run
 * through an occurrence key. Row states are computed on demand from discoveries, claims and the
 * ticket flag. Claims are held twice, as lists in the save record and as sets for lookup, so both
 * must change together. Store callbacks check a shared liveness flag before touching the service.
 */
#include "events/mini_merge/traveler/MiniMergeProgressOfferService.h"

#include "analytics/messages/special_event/MiniMergeProgressOfferClaimedAnalyticMessage.h"
#include "core/save/PersistentRegistry.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseAnalyticData.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// A missing key or a non-array gives an empty list, and non-string elements are skipped without
// losing the others.
std::vector<std::string> ReadIds(const nlohmann::json& json, const char* key) {
    std::vector<std::string> ids;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return ids;
    for (const auto& id : *it)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

std::string TextOf(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }

// Fills the lookup set from the saved list and strips empty ids and duplicates from the list
// itself. Walking backwards means an erase shifts just the elements already visited, and the last
// copy of a duplicate survives: [a, "", b, a] becomes [b, a].
void Rebuild(std::vector<std::string>& list, std::set<std::string>& set) {
    set.clear();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].empty() || !set.insert(list[i]).second) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace

void to_json(nlohmann::json& json, const MiniMergeProgressOfferSaveData& save) {
    json = {{"occurrenceKey", TextOrNull(save.occurrenceKey)}, {"claimedFree", save.claimedFree},       {"claimedPaid", save.claimedPaid},
            {"seenUnlocked", save.seenUnlocked},               {"isTicketBought", save.isTicketBought}, {"stashedOccurrenceKey", TextOrNull(save.stashedOccurrenceKey)}};
}

void from_json(const nlohmann::json& json, MiniMergeProgressOfferSaveData& save) {
    // Starting from defaults means a missing or mistyped field doesn't keep a value from an
    // earlier load.
    save = {};
    if (!json.is_object()) return;
    save.occurrenceKey = TextOf(json, "occurrenceKey");
    save.claimedFree = ReadIds(json, "claimedFree");
    save.claimedPaid = ReadIds(json, "claimedPaid");
    save.seenUnlocked = ReadIds(json, "seenUnlocked");
    if (const auto it = json.find("isTicketBought"); it != json.end() && it->is_boolean()) save.isTicketBought = it->get<bool>();
    save.stashedOccurrenceKey = TextOf(json, "stashedOccurrenceKey");
}

MiniMergeProgressOfferService::MiniMergeProgressOfferService(Dependencies dependencies) : _d(std::move(dependencies)) {
    MiniMergeTravelerProgressOfferBalance::Dependencies b;
    b.remoteConfig = _d.remoteConfig;
    b.staticData = _d.staticData;
    b.rewardService = _d.rewardService;
    b.broker = _d.broker;
    // Callbacks hold the flag weakly and test its value too, since a lock held elsewhere can keep
    // the flag alive after the destructor has set it to false.
    std::weak_ptr<bool> alive = _alive;
    b.lateDelivery = [this, alive] {
        const auto held = alive.lock();
        return held && *held && HandleLateDelivery();
    };
    _balance = std::make_unique<MiniMergeTravelerProgressOfferBalance>(std::move(b));
    _balance->Initialize();
    if (_d.purchaseService) {
        // The purchase service keeps its handlers for the app's life; the
        // balance it is handed must outlive this service's own pointer.
        struct Forwarder final : Shop::IRealMoneyDeliveryHandler {
            std::weak_ptr<bool> alive;
            // A plain pointer, used after the liveness test has passed; the destructor clears the
            // flag before _balance is destroyed.
            MiniMergeTravelerProgressOfferBalance* balance;
            bool OwnsSku(const std::string& sku) override {
                const auto held = alive.lock();
                return held && *held && balance->OwnsSku(sku);
            }
            bool GrantLateDelivery(const std::string& sku) override {
                const auto held = alive.lock();
                return held && *held && balance->GrantLateDelivery(sku);
            }
        };
        auto forwarder = std::make_shared<Forwarder>();
        forwarder->alive = _alive;
        forwarder->balance = _balance.get();
        _d.purchaseService->RegisterDeliveryHandler(forwarder);
    }
}

MiniMergeProgressOfferService::~MiniMergeProgressOfferService() {
    *_alive = false;
    _discoverySub.Dispose();
    _disposables.Dispose();
}

void MiniMergeProgressOfferService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<MiniMergeProgressOfferService>("MiniMergeProgressOfferService");
}

void MiniMergeProgressOfferService::Initialize() {
    // The count listens first: the directory's current event is handled at once.
    _changedRx.AsObservable()
        .Subscribe([this](const rx::Unit&) {
            // Counted afresh on each change, so a row adds 0, 1 or 2. An unlocked, unclaimed row
            // gives 1 without the ticket, as its paid side is Padlocked, and 2 with it.
            int count = 0;
            for (const auto& row : GetRowStates())
                count += (row.free == MiniMergeProgressOfferState::RewardState::Claimable) + (row.paid == MiniMergeProgressOfferState::RewardState::Claimable);
            _claimableCountRx.SetValue(count);
        })
        .AddTo(_disposables);
    if (_d.directory)
        _d.directory->activeRx().Subscribe([this](MiniMergeSpecialEventBase* active) { HandleActiveEventChanged(active); }).AddTo(_disposables);
}

const Core::IReadOnlyTimer* MiniMergeProgressOfferService::timer() const {
    return _travelerEvent ? &_travelerEvent->timer() : nullptr;
}

void MiniMergeProgressOfferService::Changed() { _changedRx.OnNext(rx::Unit{}); }

void MiniMergeProgressOfferService::SetInactive() {
    // Listeners hear of the switch once, not on repeated event changes. The flag drops before
    // Changed(), so the recount ends at 0.
    if (!_isActiveRx.Value()) return;
    _isActiveRx.SetValue(false);
    Changed();
}

// Detaches from the old run, then attaches to the new one if it is a traveler event and the
// balance has a record. Anything else, null included, leaves the offer inactive with an empty
// config but keeps the save record.
void MiniMergeProgressOfferService::HandleActiveEventChanged(MiniMergeSpecialEventBase* active) {
    _discoverySub.Set(rx::Disposable{});
    _travelerEvent = nullptr;
    _currentConfig = {};
    auto* traveler = dynamic_cast<MiniMergeTravelerEvent*>(active);
    const MiniMergeTravelerProgressOfferBalanceData* record = _balance->data();
    if (!traveler || !record) {
        SetInactive();
        return;
    }
    _travelerEvent = traveler;
    _currentConfig = MiniMergeTravelerProgressOfferBalance::ToConfig(*record);
    // The reset comes before RehydrateClaims(), or the sets would keep the previous run's claims.
    // The active flag follows both, so listeners that read row states get the new run's data.
    ResetIfNewOccurrence(MiniMergeTravelerEvent::OccurrenceKey(traveler->eventId(), traveler->runGeneration()));
    RehydrateClaims();
    _isActiveRx.SetValue(true);
    // Discoveries of items outside the offer's rows change no row state, so they raise no event.
    _discoverySub.Set(traveler->discoveredChanged().Subscribe([this](const std::string& id) {
        size_t index = 0;
        if (TryGetRow(id, index)) Changed();
    }));
    Changed();
}

// The same key keeps claims, ticket and hand-over mark, so a run attached again carries on; a
// different key starts an empty record.
void MiniMergeProgressOfferService::ResetIfNewOccurrence(const std::string& occurrenceKey) {
    if (_saveData.occurrenceKey == occurrenceKey) return;
    // A ticket belongs to one run.
    _saveData = SaveData{occurrenceKey, {}, {}, {}, false, {}};
}

void MiniMergeProgressOfferService::RehydrateClaims() {
    Rebuild(_saveData.claimedFree, _claimedFree);
    Rebuild(_saveData.claimedPaid, _claimedPaid);
    Rebuild(_saveData.seenUnlocked, _seenUnlocked);
}

MiniMergeProgressOfferState::Ids MiniMergeProgressOfferService::BuildDiscoveredSet(const std::vector<MiniMergeProgressOfferRow>& rows,
                                                                                   const IsDiscovered& isDiscovered) const {
    MiniMergeProgressOfferState::Ids discovered;
    if (!isDiscovered) return discovered;
    for (const auto& row : rows)
        if (!row.itemId.empty() && isDiscovered(row.itemId)) discovered.insert(row.itemId);
    return discovered;
}

std::vector<MiniMergeProgressOfferState::Row> MiniMergeProgressOfferService::GetRowStates() const {
    if (!_isActiveRx.Value() || !_travelerEvent) return {};
    MiniMergeTravelerEvent* run = _travelerEvent;
    const auto discovered = BuildDiscoveredSet(_currentConfig.rows, [run](const std::string& id) { return run->IsDiscovered(id); });
    return MiniMergeProgressOfferState::Evaluate(_currentConfig.rows, discovered, _claimedFree, _claimedPaid, _saveData.isTicketBought);
}

// Returns the first matching row, or null. The pointer leads into _currentConfig and is invalid
// once that is replaced; index is meaningful just when a row is found.
const MiniMergeProgressOfferRow* MiniMergeProgressOfferService::TryGetRow(const std::string& itemId, size_t& index) const {
    if (itemId.empty()) return nullptr;
    for (index = 0; index < _currentConfig.rows.size(); ++index)
        if (_currentConfig.rows[index].itemId == itemId) return &_currentConfig.rows[index];
    return nullptr;
}

// Claims one side of one row. Null means that nothing was claimed, or that the claim was recorded
// without a promise because that side has no reward or registration failed. After the end-of-run
// hand-over IsStashedOut() refuses the claim, so leftovers aren't paid twice.
std::shared_ptr<Rewards::IRewardPromise> MiniMergeProgressOfferService::Claim(const std::string& itemId, bool isPaidTrack) {
    size_t index = 0;
    const MiniMergeProgressOfferRow* row = _isActiveRx.Value() && !IsStashedOut() ? TryGetRow(itemId, index) : nullptr;
    if (!row || !_travelerEvent) return nullptr;
    const auto state = MiniMergeProgressOfferState::EvaluateRow(itemId, _travelerEvent->IsDiscovered(itemId) ? MiniMergeProgressOfferState::Ids{itemId}
                                                                                                            : MiniMergeProgressOfferState::Ids{},
                                                                _claimedFree, _claimedPaid, _saveData.isTicketBought);
    if ((isPaidTrack ? state.paid : state.free) != MiniMergeProgressOfferState::RewardState::Claimable) return nullptr;
    // Recorded before the reward registers: a failing registration never makes the claim repeatable.
    (isPaidTrack ? _claimedPaid : _claimedFree).insert(itemId);
    (isPaidTrack ? _saveData.claimedPaid : _saveData.claimedFree).push_back(itemId);
    rx::MessageBroker& broker = *_d.broker;
    // Rows are numbered from 1 in the message: index 0 is sent as 1.
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::MiniMergeProgressOfferClaimedAnalyticMessage(
        _travelerEvent->configId(), static_cast<int32_t>(index + 1), std::string(isPaidTrack ? "vip" : "free")));
    const auto& reward = isPaidTrack ? row->paidReward : row->freeReward;
    std::shared_ptr<Rewards::IRewardPromise> promise;
    if (reward && _d.rewardService) {
        try {
            promise = _d.rewardService->Register(*reward);
        } catch (const std::exception& e) {
            platform::Log::Error("[MiniMergeProgressOfferService] Failed to register the reward of row '{}' (id '{}', type '{}'): {}. Check the "
                                 "progress offer balance's reward types — is a controller registered?",
                                 itemId, reward->id(), reward->type(), e.what());
        }
    }
    if (!_isClaimingAll) Changed();
    return promise;
}

std::vector<IMiniMergeProgressOfferService::Claimed> MiniMergeProgressOfferService::ClaimAll(bool isPaidTrack) {
    std::vector<Claimed> claimed;
    if (!_isActiveRx.Value()) return claimed;
    _isClaimingAll = true;
    try {
        // The ids are copied out first, so claims made in the loop can't disturb it. Claims
        // without a promise are left out of the result.
        for (const auto& id : MiniMergeProgressOfferState::ClaimableItemIds(GetRowStates(), isPaidTrack))
            if (auto promise = Claim(id, isPaidTrack)) claimed.emplace_back(id, std::move(promise));
    } catch (...) {
        // Lowered on a throw too; left up, it would silence Changed() in later single claims.
        _isClaimingAll = false;
        throw;
    }
    _isClaimingAll = false;
    if (!claimed.empty()) Changed();
    return claimed;
}

// Returns discovered rows not yet reported and marks them in both the set and the save list. With
// rows a, b and c, discoveries a and b, and a already seen, it returns b; an immediate second call
// returns nothing.
std::vector<std::string> MiniMergeProgressOfferService::TakeNewlyUnlocked() {
    if (!_isActiveRx.Value() || !_travelerEvent) return {};
    MiniMergeTravelerEvent* run = _travelerEvent;
    const auto discovered = BuildDiscoveredSet(_currentConfig.rows, [run](const std::string& id) { return run->IsDiscovered(id); });
    auto ids = MiniMergeProgressOfferState::NewlyUnlocked(_currentConfig.rows, discovered, _seenUnlocked);
    for (const auto& id : ids) {
        _seenUnlocked.insert(id);
        _saveData.seenUnlocked.push_back(id);
    }
    return ids;
}

std::string MiniMergeProgressOfferService::GetTicketPrice() const {
    return _isActiveRx.Value() && _d.purchaseService ? _d.purchaseService->GetPrice(_currentConfig.sku) : std::string();
}

task::Task<bool> MiniMergeProgressOfferService::BuyTicket(std::string source) {
    // A second caller shares the purchase in flight.
    if (_buyCompletion) return _buyCompletion->task();
    if (!_isActiveRx.Value()) return task::FromResult(false);
    if (_saveData.isTicketBought) return task::FromResult(true);
    _buyCompletion.emplace();
    // Taken before the purchase starts, because RunPurchase() may finish without waiting and reset
    // _buyCompletion.
    auto shared = _buyCompletion->task();
    task::Forget(RunPurchase(_alive, this, std::move(source)));
    return shared;
}

// Nobody may hold the service while the store dialog is open: the flow holds its liveness flag.
task::Task<bool> MiniMergeProgressOfferService::RunPurchase(std::weak_ptr<bool> alive, MiniMergeProgressOfferService* self, std::string source) {
    bool bought = false;
    // A copy, so callers waiting on the purchase still get an answer if the service, and
    // _buyCompletion with it, is destroyed meanwhile.
    auto completion = *self->_buyCompletion;
    try {
        if (self->_d.purchaseService) {
            Shop::PurchaseAnalyticData analytics{"MiniMergeProgressOfferService", "MiniMergeProgressOfferWindow", source};
            task::Task<bool> purchase = self->_d.purchaseService->RealMoneyPurchase(self->_currentConfig.sku, std::move(analytics));
            const bool ok = co_await std::move(purchase);
            // self may dangle after the wait, so the flag is tested before any use of it. If the
            // service is gone, waiters get false.
            const auto held = alive.lock();
            if (!held || !*held) {
                completion.TrySetResult(false);
                co_return false;
            }
            if (ok) {
                self->_saveData.isTicketBought = true;
                bought = true;
                self->Changed();
            }
        }
    } catch (const std::exception& e) {
        platform::Log::Error("[MiniMergeProgressOfferService] the ticket purchase failed: {}", e.what());
    }
    // Cleared before the result is set, so code resumed by it sees isBuying() as false. A caught
    // exception also lands here, so a failed purchase doesn't block the next one.
    if (const auto held = alive.lock(); held && *held) self->_buyCompletion.reset();
    completion.TrySetResult(bought);
    co_return bought;
}

// Finds the run that the save record belongs to by rebuilding each traveler's occurrence key; null
// if no known run matches.
MiniMergeTravelerEvent* MiniMergeProgressOfferService::FindTravelerOfSave() const {
    if (!_d.directory) return nullptr;
    for (const auto& event : _d.directory->events()) {
        auto* traveler = dynamic_cast<MiniMergeTravelerEvent*>(event.get());
        if (traveler && MiniMergeTravelerEvent::OccurrenceKey(traveler->savedEventId(), traveler->runGeneration()) == _saveData.occurrenceKey)
            return traveler;
    }
    return nullptr;
}

// Returns false when the balance has no record to decide with; true means the delivery is settled,
// even when it pays nothing.
bool MiniMergeProgressOfferService::HandleLateDelivery() {
    const MiniMergeTravelerProgressOfferBalanceData* record = _balance->data();
    if (!record) return false;
    MiniMergeTravelerEvent* traveler = _isActiveRx.Value() ? _travelerEvent : FindTravelerOfSave();
    // A ticket for a run no longer known is acknowledged and grants nothing.
    if (!traveler) return true;
    if (!IsStashedOut()) {
        if (_saveData.isTicketBought) return true;
        _saveData.isTicketBought = true;
        Changed();
        return true;
    }
    // The run's leftovers were already handed: the ticket pays what it would have unlocked.
    std::vector<Rewards::RewardData> rewards;
    // If the run ended with row a discovered and no ticket, the hand-over gave its free reward; a
    // ticket arriving now pays its paid one, unless that was already claimed.
    for (const auto& row : record->rows)
        if (row && row->paidReward && traveler->IsDiscovered(row->itemId) && !_claimedPaid.count(row->itemId)) rewards.push_back(*row->paidReward);
    if (rewards.empty()) return true;
    return _balance->GrantBundle(rewards);
}

// Collects a finished run's unclaimed rewards for the caller, registering nothing itself. Event id
// and generation must both match the record, or the result is empty.
std::vector<Rewards::RewardData> MiniMergeProgressOfferService::TakeEndOfRunRewards(const std::string& endedEventId, int32_t runGeneration,
                                                                                   const IsDiscovered& isDiscovered) {
    const MiniMergeTravelerProgressOfferBalanceData* record = _balance->data();
    if (endedEventId.empty() || _saveData.occurrenceKey.empty() ||
        _saveData.occurrenceKey != MiniMergeTravelerEvent::OccurrenceKey(endedEventId, runGeneration) || IsStashedOut() || !record)
        return {};
    // Built from the balance and the caller's callback, because _currentConfig and _travelerEvent
    // may already be cleared when the active event has changed.
    const auto config = MiniMergeTravelerProgressOfferBalance::ToConfig(*record);
    const auto discovered = BuildDiscoveredSet(config.rows, isDiscovered);
    auto rewards = MiniMergeProgressOfferState::ClaimableRewards(config.rows, discovered, _claimedFree, _claimedPaid, _saveData.isTicketBought);
    // From here on a repeat call returns nothing, Claim() refuses, and a late ticket pays its
    // rewards directly instead of unlocking rows.
    if (!rewards.empty()) _saveData.stashedOccurrenceKey = _saveData.occurrenceKey;
    return rewards;
}

// Claim() checks the sets, not the lists, so they must be rebuilt whenever the record is replaced.
void MiniMergeProgressOfferService::LoadSave(const SaveData& save, int) {
    _saveData = save;
    RehydrateClaims();
}

void MiniMergeProgressOfferService::LoadDefaults() {
    _saveData = {};
    RehydrateClaims();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
