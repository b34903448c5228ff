/*
 * Keeps the saved state of a traveler run and changes it as the player moves through stages, finds
 * items, claims rewards and meets priced orders. OnActivated takes the config, lets ResetForEvent
 * choose between resuming and starting afresh, then attaches to an orders service that is already
 * known. The record in _saveData is the source; the lookup sets, reactive properties, queue and
 * ledger are filled from it, so code that replaces the record has to call AfterLoad next. Payouts
 * are keyed by event id plus run generation, which tells a repeated run of one event from the run
 * already paid.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"

#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/traveler/MiniMergeTravelerBalance.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

void WriteEntries(nlohmann::json& json, const std::vector<MiniMergeTravelerStashEntry>& entries) {
    // Made an array before the loop, so an empty list is stored as [] and not as null.
    json = nlohmann::json::array();
    // Each inner pair starts with a string, so nlohmann::json builds an object from the three
    // pairs and not a nested array.
    for (const auto& entry : entries) json.push_back({{"id", entry.id}, {"type", entry.type}, {"count", entry.count}});
}

// Reads what WriteEntries wrote and tolerates damage: anything but an array gives an empty list,
// and elements that are not objects are skipped. An object with a missing or mistyped field is
// kept with that field's default, so an entry without a count comes back with 0, which
// DefineHandedContainer later passes over.
std::vector<MiniMergeTravelerStashEntry> ReadEntries(const nlohmann::json& json) {
    std::vector<MiniMergeTravelerStashEntry> entries;
    if (!json.is_array()) return entries;
    for (const auto& item : json) {
        if (!item.is_object()) continue;
        MiniMergeTravelerStashEntry entry;
        if (auto it = item.find("id"); it != item.end() && it->is_string()) entry.id = it->get<std::string>();
        if (auto it = item.find("type"); it != item.end() && it->is_string()) entry.type = it->get<std::string>();
        if (auto it = item.find("count"); it != item.end() && it->is_number_integer()) entry.count = it->get<int32_t>();
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Leaves out untouched when the key is absent, null or of a type that does not convert. The
// swallowed exception limits the damage to one field: a string stored under "stage" costs the
// stage, and the rest of the record still loads.
template <class T>
void ReadIf(const nlohmann::json& json, const char* key, T& out) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    try {
        it->get_to(out);
    } catch (const nlohmann::json::exception&) {
    }
}

// Gives an empty list for a missing key or a value that is not an array, and skips elements that
// are not strings. Empty strings and duplicates pass through here; RebuildSet removes them from
// the three lists that have a lookup set.
std::vector<std::string> ReadIds(const nlohmann::json& json, const char* key) {
    std::vector<std::string> ids;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array()) return ids;
    for (const auto& id : *it)
        if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

} // namespace

// Writes the base fields first and then the traveler's own. Keys here and in from_json have to
// match: a key that is changed on one side leaves the field at its default after the next load,
// without any error.
void to_json(nlohmann::json& json, const MiniMergeTravelerEventSaveData& save) {
    json = nlohmann::json::object();
    WriteSaveBase(json, save);
    json["stage"] = save.stage;
    json["hasKey"] = save.hasKey;
    json["isCompleted"] = save.isCompleted;
    json["isStartedCardShown"] = save.isStartedCardShown;
    json["isCompletedCardShown"] = save.isCompletedCardShown;
    // An empty id is stored as null, which ReadIf skips on the way back, so the field returns to
    // an empty string.
    json["endedCardShownEventId"] = save.endedCardShownEventId.empty() ? nlohmann::json() : nlohmann::json(save.endedCardShownEventId);
    json["mainLevel"] = save.mainLevel;
    json["finishReportedEventId"] = save.finishReportedEventId.empty() ? nlohmann::json() : nlohmann::json(save.finishReportedEventId);
    json["grandClaimed"] = save.grandClaimed;
    json["pendingItems"] = save.pendingItems;
    nlohmann::json decisions = nlohmann::json::object();
    // JSON object keys are strings, so order 17 marked true is stored as "17": true, and from_json
    // parses the number back.
    for (const auto& [orderId, marked] : save.orderDecisions) decisions[std::to_string(orderId)] = marked;
    json["orderDecisions"] = std::move(decisions);
    json["discoveredItems"] = save.discoveredItems;
    json["claimedSlots"] = save.claimedSlots;
    json["claimedCategoryBundles"] = save.claimedCategoryBundles;
    WriteEntries(json["unclaimedStash"], save.unclaimedStash);
    json["isStashStale"] = save.isStashStale;
    if (save.handedPayout) {
        // The optional is written as an object or as null. The reader accepts just an object, so
        // null comes back as an empty optional, meaning no payout has been recorded.
        nlohmann::json handed = {{"occurrenceKey", save.handedPayout->occurrenceKey}};
        WriteEntries(handed["entries"], save.handedPayout->entries);
        json["handedPayout"] = std::move(handed);
    } else {
        json["handedPayout"] = nullptr;
    }
    json["runGeneration"] = save.runGeneration;
}

void from_json(const nlohmann::json& json, MiniMergeTravelerEventSaveData& save) {
    // Cleared first because the fields below are filled only when they are present; without this,
    // a record reused for a second load would keep values of the first one.
    save = {};
    ReadSaveBase(json, save);
    if (!json.is_object()) return;
    ReadIf(json, "stage", save.stage);
    ReadIf(json, "hasKey", save.hasKey);
    ReadIf(json, "isCompleted", save.isCompleted);
    ReadIf(json, "isStartedCardShown", save.isStartedCardShown);
    ReadIf(json, "isCompletedCardShown", save.isCompletedCardShown);
    ReadIf(json, "endedCardShownEventId", save.endedCardShownEventId);
    ReadIf(json, "mainLevel", save.mainLevel);
    ReadIf(json, "finishReportedEventId", save.finishReportedEventId);
    ReadIf(json, "grandClaimed", save.grandClaimed);
    save.pendingItems = ReadIds(json, "pendingItems");
    if (const auto it = json.find("orderDecisions"); it != json.end() && it->is_object())
        for (const auto& [key, marked] : it->items()) {
            // An entry whose key does not parse or whose value is not a boolean is dropped alone,
            // and the other decisions still load.
            const auto orderId = MiniMergeEventRepository::ParseInt(key);
            if (orderId && marked.is_boolean()) save.orderDecisions[*orderId] = marked.get<bool>();
        }
    save.discoveredItems = ReadIds(json, "discoveredItems");
    save.claimedSlots = ReadIds(json, "claimedSlots");
    save.claimedCategoryBundles = ReadIds(json, "claimedCategoryBundles");
    if (const auto it = json.find("unclaimedStash"); it != json.end()) save.unclaimedStash = ReadEntries(*it);
    ReadIf(json, "isStashStale", save.isStashStale);
    if (const auto it = json.find("handedPayout"); it != json.end() && it->is_object()) {
        MiniMergeTravelerHandedPayout handed;
        ReadIf(*it, "occurrenceKey", handed.occurrenceKey);
        if (const auto entries = it->find("entries"); entries != it->end()) handed.entries = ReadEntries(*entries);
        save.handedPayout = std::move(handed);
    }
    ReadIf(json, "runGeneration", save.runGeneration);
}

// The generator for the order decisions is seeded from the random device, so draws are not meant
// to repeat between sessions. AfterLoad in the body connects the queue and the ledger to the
// default record, which leaves the object usable before any save is loaded.
MiniMergeTravelerEvent::MiniMergeTravelerEvent(Dependencies dependencies)
    : MiniMergeSpecialEventBase(std::move(dependencies)), _random(std::random_device{}()) {
    _ledger.Configure(1.0f, INT_MAX);
    AfterLoad();
    // The orders service comes and goes with the merge screen; the traveler
    // hears it whether or not a run is active.
    if (broker())
        broker()
            ->Receive<Orders::OrderServiceLifecycleMessage>()
            .Subscribe([this](const Orders::OrderServiceLifecycleMessage& message) { HandleOrderServiceLifecycle(message.orderService); })
            .AddTo(_lifetimeSubscriptions);
}

// The handlers capture this, so both groups of subscriptions are ended before the members they use
// are destroyed.
MiniMergeTravelerEvent::~MiniMergeTravelerEvent() {
    _orderSubscriptions.Dispose();
    _lifetimeSubscriptions.Dispose();
}

void MiniMergeTravelerEvent::Dispose() {
    _lifetimeSubscriptions.Clear();
    _orderSubscriptions.Clear();
    MiniMergeSpecialEventBase::Dispose();
}

void MiniMergeTravelerEvent::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<MiniMergeTravelerEvent>("MiniMergeTravelerEvent");
}

// Builds the id of one run: event "spring" in generation 0 gives "spring:r0", and its repeat gives
// "spring:r1". The result is saved in handedPayout and compared as text, so a changed format would
// make a payout already handed out look unpaid.
std::string MiniMergeTravelerEvent::OccurrenceKey(const std::string& eventId, int32_t runGeneration) {
    return eventId + ":r" + std::to_string(runGeneration);
}

bool MiniMergeTravelerEvent::isEnabled() const { return RemoteSwitch(SWITCH); }

int MiniMergeTravelerEvent::minPlayerLevel() const { return RemoteLevel(SWITCH); }

// The pointer form of dynamic_cast gives null for a config of another kind. TryApplyBalance uses
// the reference form, which throws, so a config should have passed this test before it gets there.
bool MiniMergeTravelerEvent::IsOwnConfig(const MiniMergeSpecialEventConfig& config) const {
    return dynamic_cast<const MiniMergeTravelerEventConfig*>(&config) != nullptr;
}

// Built on first use and kept for the life of the event, so later activations read the same
// balance object.
MiniMergeTravelerBalance& MiniMergeTravelerEvent::balance() {
    if (!_balance) _balance = std::make_unique<MiniMergeTravelerBalance>(remoteConfig());
    return *_balance;
}

// ---- stages ---------------------------------------------------------------

int MiniMergeTravelerEvent::stageCount() const { return _travelerConfig ? static_cast<int>(_travelerConfig->stages.size()) : 0; }

// Stages count from 1 while the vector counts from 0, so stage 2 reads index 1. The clamp covers
// stage 0 of a default record, which reads the first entry. The last stage gives nothing, because
// there is no further board to open.
std::optional<std::string> MiniMergeTravelerEvent::currentStageKeyItemId() const {
    if (!_travelerConfig || _travelerConfig->stages.empty() || !hasNextStage()) return std::nullopt;
    const int index = std::clamp(currentStage() - 1, 0, stageCount() - 1);
    const std::string& key = _travelerConfig->stages[static_cast<size_t>(index)].keyItemId;
    if (key.empty()) return std::nullopt;
    return key;
}

// Follows the same index rule as currentStageKeyItemId, so the key and the door always come from
// the same stage entry.
std::optional<std::pair<int, int>> MiniMergeTravelerEvent::currentStageDoorPosition() const {
    if (!_travelerConfig || _travelerConfig->stages.empty() || !hasNextStage()) return std::nullopt;
    const int index = std::clamp(currentStage() - 1, 0, stageCount() - 1);
    return _travelerConfig->stages[static_cast<size_t>(index)].doorPosition;
}

std::vector<std::string> MiniMergeTravelerEvent::stageKeyItemIds() const {
    std::vector<std::string> ids;
    if (!_travelerConfig) return ids;
    const auto& stages = _travelerConfig->stages;
    // The last stage is left out, as its key would open nothing: three stages give at most two
    // ids. Writing i + 1 < size() instead of subtracting from the unsigned size keeps an empty
    // list from wrapping around.
    for (size_t i = 0; i + 1 < stages.size(); ++i)
        if (!stages[i].keyItemId.empty()) ids.push_back(stages[i].keyItemId);
    return ids;
}

// Unlike the current stage's key, this one stays the same for the whole run. MarkDiscovered
// measures mainLevel and completion by the chain this item belongs to.
std::optional<std::string> MiniMergeTravelerEvent::primaryChainKeyItemId() const {
    if (!_travelerConfig || _travelerConfig->stages.empty() || _travelerConfig->stages.front().keyItemId.empty()) return std::nullopt;
    return _travelerConfig->stages.front().keyItemId;
}

const Orchardy::Scripts::MiniMerge::MiniMergeFieldData* MiniMergeTravelerEvent::fieldData() const {
    // Clamped by the number of stageFields and not by stageCount, so a config with fewer fields
    // than stages keeps showing its last field. With no stage fields at all the base class
    // chooses.
    if (_travelerConfig && !_travelerConfig->stageFields.empty()) {
        const int last = static_cast<int>(_travelerConfig->stageFields.size()) - 1;
        return &_travelerConfig->stageFields[static_cast<size_t>(std::clamp(currentStage() - 1, 0, last))];
    }
    return MiniMergeSpecialEventBase::fieldData();
}

// Width and height are maximised separately, so fields of 7x9 and 9x6 give 9x9, a size none of
// them has but each fits into. Without a config or fields the result is 0x0, which callers have to
// expect.
std::pair<int, int> MiniMergeTravelerEvent::referenceGridSize() const {
    std::pair<int, int> size{0, 0};
    if (!_travelerConfig) return size;
    for (const auto& field : _travelerConfig->stageFields) {
        size.first = std::max(size.first, field.gridWidth);
        size.second = std::max(size.second, field.gridHeight);
    }
    return size;
}

// The record is written before the property, so an observer that reads saveData() during the
// notification already sees the new value.
void MiniMergeTravelerEvent::SetHasKey(bool value) {
    _saveData.hasKey = value;
    _hasKeyRx.SetValue(value);
}

// Needs the key and a following stage; otherwise it logs and changes nothing. With three stages,
// stage 1 and the key, the stage becomes 2 and the key is used up, so a second call right after is
// refused until SetHasKey is called again.
bool MiniMergeTravelerEvent::AdvanceStage() {
    if (!canAdvanceStage()) {
        platform::Log::Error("[MiniMergeTravelerEvent] '{}': stage advance refused — stage {}/{}, hasKey={}.", eventId(), currentStage(),
                             stageCount(), _saveData.hasKey ? "True" : "False");
        return false;
    }
    _saveData.stage += 1;
    // Published before the key is dropped, so an observer of the stage that asks for the key in
    // its handler still reads true.
    _stageRx.SetValue(_saveData.stage);
    SetHasKey(false);
    return true;
}

// ---- discoveries ----------------------------------------------------------

bool MiniMergeTravelerEvent::IsDiscovered(const std::string& itemId) const { return !itemId.empty() && _discoveredItems.count(itemId); }

// The set insert filters repeats, so each item is recorded and announced once per run. Items of
// the primary key's category also raise mainLevel, and the run completes when that level reaches
// the length of the chain: with a chain of 8, finding the level 8 item completes it.
void MiniMergeTravelerEvent::MarkDiscovered(const std::string& itemId) {
    if (itemId.empty() || !_discoveredItems.insert(itemId).second) return;
    _saveData.discoveredItems.push_back(itemId);
    const auto* skin = skinConfig().get();
    const auto* shared = sharedSkinConfig().get();
    const auto primaryKey = primaryChainKeyItemId();
    const auto* item = MiniMergeItemChain::TryGetItemConfig(skin, shared, itemId);
    const auto* primary = primaryKey ? MiniMergeItemChain::TryGetItemConfig(skin, shared, *primaryKey) : nullptr;
    // Either config can be missing, for instance when the skin does not know the item; the
    // discovery is still saved and announced, and just the level stays as it was.
    if (item && primary && item->descriptor.categoryId == primary->descriptor.categoryId)
        _saveData.mainLevel = std::max(_saveData.mainLevel, item->descriptor.lvl);
    // Sent after the record and mainLevel are updated but before completion is judged, so a
    // handler reads the new level while isCompleted() may still be false.
    _discoveredChanged.OnNext(itemId);
    if (_saveData.isCompleted || !primaryKey) return;
    const auto chain = MiniMergeItemChain::OfItem(skin, shared, *primaryKey);
    if (!chain.empty() && _saveData.mainLevel >= static_cast<int>(chain.size())) {
        // Saved before the signal, and tested above, so completion is announced once until
        // ResetForEvent clears the flag for a fresh run.
        _saveData.isCompleted = true;
        _completedRx.OnNext(rx::Unit{});
    }
}

// Raises the boot flag around the normal path, so that handlers of discoveredChanged can ask
// isBootDiscovery() while they run. A throwing handler must not leave the flag set, or later
// discoveries would pass for boot ones; hence the reset and rethrow.
void MiniMergeTravelerEvent::MarkDiscoveredAtBoot(const std::string& itemId) {
    _isBootDiscovery = true;
    try {
        MarkDiscovered(itemId);
    } catch (...) {
        _isBootDiscovery = false;
        throw;
    }
    _isBootDiscovery = false;
}

// ---- cards ----------------------------------------------------------------

bool MiniMergeTravelerEvent::TryMarkStartedCardShown() {
    // Returns true for the first call of a run and false afterwards, so the caller can use the
    // result as leave to show the card. ResetForEvent clears this flag and the one for the
    // completed card.
    if (_saveData.isStartedCardShown) return false;
    _saveData.isStartedCardShown = true;
    return true;
}

bool MiniMergeTravelerEvent::TryMarkCompletedCardShown() {
    if (_saveData.isCompletedCardShown) return false;
    _saveData.isCompletedCardShown = true;
    return true;
}

bool MiniMergeTravelerEvent::TryMarkEndedCardShown() {
    // Remembers the event id instead of a flag, and ResetForEvent leaves it alone. A repeated run
    // of the same event therefore gets no second ended card, while a new event id opens the way
    // again. An empty id means no run was ever saved.
    if (_saveData.eventId.empty() || _saveData.endedCardShownEventId == _saveData.eventId) return false;
    _saveData.endedCardShownEventId = _saveData.eventId;
    return true;
}

bool MiniMergeTravelerEvent::TryMarkFinishReported() {
    if (_saveData.eventId.empty() || _saveData.finishReportedEventId == _saveData.eventId) return false;
    _saveData.finishReportedEventId = _saveData.eventId;
    return true;
}

// Reads and clears in one step, so one MarkArrival yields true once, however many times it was
// called before. The flag is not part of the record and is lost on restart.
bool MiniMergeTravelerEvent::TryConsumeArrival() {
    const bool pending = _isArrivalPending;
    _isArrivalPending = false;
    return pending;
}

// ---- items ----------------------------------------------------------------

void MiniMergeTravelerEvent::EnqueueItem(const std::string& itemId, int count) { _queue.Enqueue(itemId, count); }

// Without a loaded skin, or with one that lists no items, there is nothing to judge by and every
// item is accepted. DecideAndAttach would otherwise strip valid rewards from orders while the skin
// is still absent.
bool MiniMergeTravelerEvent::IsDeliverableItem(const std::string& itemId) const {
    const auto& skin = skinConfig();
    if (!skin || skin->itemConfigs().empty()) return true;
    return skin->itemConfigs().count(itemId) > 0;
}

const MiniMergeTravelerCollectionsConfig* MiniMergeTravelerEvent::collections() const {
    return _travelerConfig ? &_travelerConfig->collections : nullptr;
}

const std::vector<MiniMergeMergeProductRow>* MiniMergeTravelerEvent::mergeProducts() const {
    return _travelerConfig ? &_travelerConfig->mergeProducts : nullptr;
}

// ---- book claims ----------------------------------------------------------

bool MiniMergeTravelerEvent::IsSlotClaimed(const std::string& itemId) const { return !itemId.empty() && _claimedSlots.count(itemId); }

bool MiniMergeTravelerEvent::IsCategoryBundleClaimed(const std::string& sectionKey) const {
    return !sectionKey.empty() && _claimedCategoryBundles.count(sectionKey);
}

// Shared by slot and category claims. The set decides whether the id is new, and the list is what
// gets saved, so both must be passed as a matching pair. An empty or repeated id returns false and
// sends no signal; the caller pays on true, and nothing is granted here.
bool MiniMergeTravelerEvent::Claim(const std::string& id, std::vector<std::string>& list, std::set<std::string>& set) {
    if (id.empty() || !set.insert(id).second) return false;
    list.push_back(id);
    // A stash computed before this claim may still hold what the claim pays.
    MarkStashStale();
    _collectionsChanged.OnNext(rx::Unit{});
    return true;
}

bool MiniMergeTravelerEvent::ClaimSlot(const std::string& itemId) { return Claim(itemId, _saveData.claimedSlots, _claimedSlots); }

bool MiniMergeTravelerEvent::ClaimCategoryBundle(const std::string& sectionKey) {
    return Claim(sectionKey, _saveData.claimedCategoryBundles, _claimedCategoryBundles);
}

bool MiniMergeTravelerEvent::ClaimGrand() {
    if (_saveData.grandClaimed) return false;
    _saveData.grandClaimed = true;
    // As in Claim, the stash may count the reward just claimed and has to be computed again.
    MarkStashStale();
    _collectionsChanged.OnNext(rx::Unit{});
    return true;
}

// ---- stash and payout -----------------------------------------------------

void MiniMergeTravelerEvent::SetStash(const std::vector<StashEntry>& entries) {
    // Entries with a count of zero or less are dropped, and the stale mark is lifted, because the
    // caller has just computed the contents.
    _saveData.unclaimedStash.clear();
    for (const auto& entry : entries)
        if (entry.count > 0) _saveData.unclaimedStash.push_back(entry);
    _saveData.isStashStale = false;
}

void MiniMergeTravelerEvent::ClearStash() {
    _saveData.unclaimedStash.clear();
    _saveData.isStashStale = false;
}

bool MiniMergeTravelerEvent::IsStashHanded(const std::string& occurrenceKey) const {
    return !occurrenceKey.empty() && _saveData.handedPayout && _saveData.handedPayout->occurrenceKey == occurrenceKey;
}

// Copies the entries before ClearStash runs, so the caller may pass stash() itself. Just the last
// payout is kept: a new record replaces the one before, and IsStashHanded then answers for the new
// key alone.
void MiniMergeTravelerEvent::RecordHandedPayout(const std::string& occurrenceKey, const std::vector<StashEntry>& entries) {
    HandedPayout handed{occurrenceKey, {}};
    for (const auto& entry : entries)
        if (entry.count > 0) handed.entries.push_back(entry);
    _saveData.handedPayout = std::move(handed);
    ClearStash();
}

std::optional<Rewards::RewardData> MiniMergeTravelerEvent::DefineHandedContainer() const {
    const auto& handed = _saveData.handedPayout;
    // Rebuilds the container from the saved payout and grants nothing itself. The id comes from
    // the occurrence key, so the same run always defines the same id, for example
    // "MiniMergeStash_spring:r0". No key, no entries or no usable entry gives nullopt.
    if (!handed || handed->occurrenceKey.empty() || handed->entries.empty()) return std::nullopt;
    std::vector<Rewards::RewardData> rewards;
    for (const auto& entry : handed->entries)
        if (entry.count >= 1 && !entry.type.empty()) rewards.emplace_back(entry.id, entry.count, entry.type);
    if (rewards.empty()) return std::nullopt;
    const std::string id = PayoutContainerId(handed->occurrenceKey);
    // An event made without a broker (a test's) has no table to define it in.
    if (!broker()) return std::nullopt;
    return Rewards::PredefinedRewardContainers::DefineRewardContainer(id, "Container", rewards, *broker());
}

// ---- activation -----------------------------------------------------------

bool MiniMergeTravelerEvent::TryApplyBalance(const MiniMergeSpecialEventConfig& config) {
    // Missing balance data refuses the run quietly, while data without an entry for this config id
    // is also reported, since that points to a gap in the table. Nothing in the config is changed
    // before both tests pass.
    if (!balance().data()) return false;
    const MiniMergeTravelerConfigBalanceData* entry = balance().Find(config.id);
    if (!entry) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[MiniMerge] {}: no entry in mini_merge_traveler_balance, the run is not started", config.id));
        return false;
    }
    // The registry's config objects are made writable and shared as const;
    // the balance's part of them is refreshed at every activation.
    auto& traveler = const_cast<MiniMergeTravelerEventConfig&>(dynamic_cast<const MiniMergeTravelerEventConfig&>(config));
    traveler.skinConfigAddress = entry->skinConfigAddress;
    traveler.sceneName = entry->sceneName;
    traveler.itemsInitAmount = entry->itemsInitAmount;
    // The config object outlives one activation, so tiers of the previous one are cleared first;
    // they would pile up otherwise.
    traveler.priceTiers.clear();
    for (const auto& tier : entry->priceTiers)
        if (tier) traveler.priceTiers.push_back(*tier);
    // SelectTier, SeedInitialItems and the price test in DecideAndAttach all rely on ascending
    // prices, with the cheapest tier in front. The stable sort keeps tiers of equal price in table
    // order.
    std::stable_sort(traveler.priceTiers.begin(), traveler.priceTiers.end(),
                     [](const auto& a, const auto& b) { return a.minCoinPrice < b.minCoinPrice; });
    return true;
}

void MiniMergeTravelerEvent::OnActivated() {
    // Set first, because ResetForEvent may seed items from this config's price tiers.
    _travelerConfig = std::dynamic_pointer_cast<const MiniMergeTravelerEventConfig>(config());
    _queue.Rehydrate(&_saveData.pendingItems);
    ResetForEvent();
    _ledger.Configure(1.0f, INT_MAX);
    // Comes after ResetForEvent, which may have emptied the saved decisions; the ledger has to
    // start from what is left.
    _ledger.Rehydrate(&_saveData.orderDecisions);
    // A service announced before the run began sends no second message, so its orders are picked
    // up here.
    if (auto known = _orderService.lock()) HandleOrderServiceLifecycle(known);
}

void MiniMergeTravelerEvent::ResetForEvent() {
    bool isFresh = false;
    if (_saveData.eventId != eventId()) {
        // Sent while the record still holds the old run, so handlers can read its stash and claims
        // before they are wiped below. The first run ever has an empty saved id and ends nothing.
        if (!_saveData.eventId.empty()) _runEnding.OnNext(RunEnding{_saveData.eventId, _saveData.runGeneration});
        _saveData.runGeneration = 0;
        isFresh = true;
    } else if (IsStashHanded(OccurrenceKey(_saveData.eventId, _saveData.runGeneration))) {
        // The same event starts again after its payout was handed out. Raising the generation
        // turns "spring:r0" into "spring:r1", which no longer matches handedPayout, so the new run
        // can be paid in its turn. The same event without a payout falls through and resumes.
        _saveData.runGeneration += 1;
        isFresh = true;
    }
    if (isFresh) {
        // Clears what belongs to one run. The ended card id, the reported finish id and
        // handedPayout stay, because they must outlast the run they describe. The stage starts at
        // 1, not at the record's default of 0.
        _saveData.pendingItems.clear();
        _saveData.orderDecisions.clear();
        _saveData.discoveredItems.clear();
        _saveData.claimedSlots.clear();
        _saveData.claimedCategoryBundles.clear();
        _saveData.mainLevel = 0;
        _saveData.stage = 1;
        _saveData.hasKey = false;
        _saveData.isCompleted = false;
        _saveData.isStartedCardShown = false;
        _saveData.isCompletedCardShown = false;
        _saveData.grandClaimed = false;
        ClearStash();
        SeedInitialItems();
    }
    // Stored last, after the comparison above and the RunEnding signal have used the old id.
    _saveData.eventId = eventId();
    _hasKeyRx.SetValue(_saveData.hasKey);
    _stageRx.SetValue(_saveData.stage);
    // Needed for fresh and resumed runs alike: the sets still hold the previous contents, and a
    // stale set would make Claim refuse ids of the new run.
    RebuildSet(_saveData.discoveredItems, _discoveredItems);
    RebuildSet(_saveData.claimedSlots, _claimedSlots);
    RebuildSet(_saveData.claimedCategoryBundles, _claimedCategoryBundles);
}

void MiniMergeTravelerEvent::SeedInitialItems() {
    if (!_travelerConfig || _travelerConfig->priceTiers.empty()) {
        platform::Log::Error("[MiniMergeTravelerEvent] '{}': no price tiers — the initial items cannot be seeded.", eventId());
        return;
    }
    // The front tier is the cheapest one after the sort in TryApplyBalance, so the run opens with
    // that tier's item.
    EnqueueItem(_travelerConfig->priceTiers.front().itemId, _travelerConfig->itemsInitAmount);
}

// Walks down from the dearest tier to the first one the price reaches. With tiers at 50, 100 and
// 200, a price of 150 gives the 100 tier. A price below all of them still gives the front tier, so
// the caller has to test the minimum itself. The pointer lives as long as the passed vector.
const MiniMergeTravelerPriceTier* MiniMergeTravelerEvent::SelectTier(const std::vector<MiniMergeTravelerPriceTier>& sortedTiers, int price) {
    if (sortedTiers.empty()) return nullptr;
    for (size_t i = sortedTiers.size() - 1; i >= 1; --i)
        if (sortedTiers[i].minCoinPrice <= price) return &sortedTiers[i];
    return &sortedTiers.front();
}

// ---- orders ---------------------------------------------------------------

namespace {

template <class F>
void ForEachOrder(Orders::IOrdersService& service, F&& f) {
    // Orders are gathered before the callback runs, so a callback that changes the service's
    // collections cannot break the iteration. Calling it outside the try also keeps its own
    // logic_error from being taken for a screen without external orders.
    std::vector<std::shared_ptr<Orders::OrderData>> orders;
    for (const auto& [id, order] : service.ordersRx()) orders.push_back(order);
    try {
        for (const auto& order : service.externalOrdersRx()) orders.push_back(order);
    } catch (const std::logic_error&) {
        // A screen without external orders.
    }
    for (const auto& order : orders)
        if (order) f(order);
}

} // namespace

void MiniMergeTravelerEvent::HandleOrderServiceLifecycle(const std::shared_ptr<Orders::IOrdersService>& ordersService) {
    // Old subscriptions go first, so a repeated message for the same service does not handle each
    // order twice.
    _orderSubscriptions.Clear();
    _orderService = ordersService;
    if (!ordersService) return;
    if (!isActivated()) {
        // Without an active run the orders must not offer traveler items, so leftovers are removed
        // and nothing is watched. The service is remembered above, and OnActivated comes back here
        // with it.
        ForEachOrder(*ordersService, [](const auto& order) { order->RemoveExtraRewards(&MiniMergeTravelerEvent::IsTravelerReward); });
        return;
    }
    // Orders already on the screen are handled directly; the subscriptions below take care of
    // those added later.
    ForEachOrder(*ordersService, [this](const auto& order) { DecideAndAttach(order); });
    ordersService->ordersRx()
        .ObserveAdd()
        .Subscribe([this](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<Orders::OrderData>>& added) { DecideAndAttach(added.value); })
        .AddTo(_orderSubscriptions);
    ordersService->ordersRx()
        .ObserveRemove()
        .Subscribe([this](const rx::DictionaryRemoveEvent<int32_t, std::shared_ptr<Orders::OrderData>>& removed) {
            _ledger.Prune(removed.key);
        })
        .AddTo(_orderSubscriptions);
    // Tried apart from the regular orders, so a screen without external orders keeps the
    // subscriptions made above.
    try {
        ordersService->externalOrdersRx()
            .ObserveAdd()
            .Subscribe([this](const rx::CollectionAddEvent<std::shared_ptr<Orders::OrderData>>& added) { DecideAndAttach(added.value); })
            .AddTo(_orderSubscriptions);
        ordersService->externalOrdersRx()
            .ObserveRemove()
            .Subscribe([this](const rx::CollectionRemoveEvent<std::shared_ptr<Orders::OrderData>>& removed) {
                if (removed.value) _ledger.Prune(removed.value->id());
            })
            .AddTo(_orderSubscriptions);
    } catch (const std::logic_error&) {
    }
}

void MiniMergeTravelerEvent::DecideAndAttach(const std::shared_ptr<Orders::OrderData>& order) {
    if (!order) return;
    // Items of another skin's run cannot land on this board.
    order->RemoveExtraRewards([this](const Rewards::RewardData& reward) { return IsTravelerReward(reward) && !IsDeliverableItem(reward.id()); });
    // The conditional yields a copy of the tiers, and the const reference keeps it alive to the
    // end of the method. The pointer from SelectTier points into that copy and must not be stored.
    const auto& tiers = _travelerConfig ? _travelerConfig->priceTiers : std::vector<MiniMergeTravelerPriceTier>{};
    const int price = order->EvaluateOrderPrice();
    // The price has to reach the cheapest tier: with tiers from 50, an order of 40 is not
    // eligible. The ledger is asked all the same and has the last word.
    const bool eligible = !tiers.empty() && price >= tiers.front().minCoinPrice;
    std::vector<int32_t> alive;
    if (auto service = _orderService.lock())
        for (const auto& [id, living] : service->ordersRx()) alive.push_back(id);
    if (!_ledger.Decide(order->id(), eligible, alive, _random)) return;
    const MiniMergeTravelerPriceTier* tier = SelectTier(tiers, price);
    if (!tier) return;
    const auto& extras = order->extraRewards();
    // An order can come through here again, for instance when the service is announced anew, and
    // must not gain a second traveler reward.
    if (std::any_of(extras.begin(), extras.end(), &MiniMergeTravelerEvent::IsTravelerReward)) return;
    order->AddExtraReward(Rewards::RewardData(tier->itemId, tier->itemCount, REWARD_TYPE));
}

void MiniMergeTravelerEvent::OnDeactivating() {
    // The rewards are taken off while the service can still be reached. _orderService itself is
    // kept, so the next activation finds the screen that is already open.
    if (auto service = _orderService.lock())
        ForEachOrder(*service, [](const auto& order) { order->RemoveExtraRewards(&MiniMergeTravelerEvent::IsTravelerReward); });
    _orderSubscriptions.Clear();
}

// ---- record ---------------------------------------------------------------

void MiniMergeTravelerEvent::RebuildSet(std::vector<std::string>& list, std::set<std::string>& set) {
    set.clear();
    // Of duplicates the last occurrence survives.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].empty() || !set.insert(list[i]).second) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Brings everything derived from _saveData into line with it after the record was replaced as a
// whole. Skipping it would leave the sets and properties answering for the old record.
void MiniMergeTravelerEvent::AfterLoad() {
    _queue.Rehydrate(&_saveData.pendingItems);
    _ledger.Rehydrate(&_saveData.orderDecisions);
    RebuildSet(_saveData.discoveredItems, _discoveredItems);
    RebuildSet(_saveData.claimedSlots, _claimedSlots);
    RebuildSet(_saveData.claimedCategoryBundles, _claimedCategoryBundles);
    _hasKeyRx.SetValue(_saveData.hasKey);
    _stageRx.SetValue(_saveData.stage);
}

void MiniMergeTravelerEvent::LoadSave(const SaveData& save, int) {
    // The version argument is unused; from_json already copes with absent fields by leaving
    // defaults.
    _saveData = save;
    // A grant of the payout interrupted by a restart still finds its contents.
    DefineHandedContainer();
    AfterLoad();
}

void MiniMergeTravelerEvent::LoadDefaults() {
    _saveData = {};
    AfterLoad();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
