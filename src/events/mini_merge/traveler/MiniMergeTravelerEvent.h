/*
 * Declares the traveler event, its saved record and the signals other code can watch. Getters
 * mostly read the record directly, while changes go through methods that keep the record, the
 * lookup sets and the reactive properties in step. A run is driven from activation through stages,
 * discoveries and claims to a stash, which is recorded as handed out under the run's occurrence
 * key. The record survives restarts; the flags for boot discovery and arrival do not.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/tables/MiniMergeTravelerConfig.h"
#include "events/mini_merge/tokens/MiniMergeOrderTokenLedger.h"
#include "events/mini_merge/traveler/MiniMergePendingItemQueue.h"
#include "rewards/records/RewardData.h"

#include "platform/rx/Subject.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class OrderData;
} // namespace Orchardy::Scripts::Orders

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTravelerBalance;

// One owed reward. Id, type and count are all needed to build it, and an entry with a count below
// 1 or an empty type is left out of the payout container.
struct MiniMergeTravelerStashEntry {
    std::string id;
    // A reward type key.
    std::string type;
    int32_t count = 0;

    bool operator==(const MiniMergeTravelerStashEntry&) const = default;
};

// The last run whose end payout was handed out.
struct MiniMergeTravelerHandedPayout {
    // Event id and generation in the form of OccurrenceKey. IsStashHanded compares the whole text.
    std::string occurrenceKey;
    std::vector<MiniMergeTravelerStashEntry> entries;

    bool operator==(const MiniMergeTravelerHandedPayout&) const = default;
};

// The record "MiniMergeTravelerEvent".
struct MiniMergeTravelerEventSaveData : MiniMergeEventSaveBase {
    // Counts from 1 during a run; 0 means no run has been started yet.
    int32_t stage = 0;
    bool hasKey = false;
    bool isCompleted = false;
    bool isStartedCardShown = false;
    bool isCompletedCardShown = false;
    // Holds an event id where the two flags above hold a boolean, so it needs no reset: a
    // different event simply no longer matches. finishReportedEventId works the same way.
    std::string endedCardShownEventId;
    // Highest level discovered in the chain of the first stage's key item; it never falls within a
    // run.
    int32_t mainLevel = 0;
    std::string finishReportedEventId;
    bool grandClaimed = false;
    // Bottom first.
    std::vector<std::string> pendingItems;
    // Keyed by order id. The ledger is given the address of this map.
    std::map<int32_t, bool> orderDecisions;
    // This list and the two after it are saved as lists, but hold no empty or repeated ids once
    // RebuildSet has run.
    std::vector<std::string> discoveredItems;
    std::vector<std::string> claimedSlots;
    std::vector<std::string> claimedCategoryBundles;
    std::vector<MiniMergeTravelerStashEntry> unclaimedStash;
    // Set by claims made after the stash was computed, and lifted by SetStash and ClearStash.
    bool isStashStale = false;
    std::optional<MiniMergeTravelerHandedPayout> handedPayout;
    // Counts repeats of the same event id from 0; a new event id sets it back to 0.
    int32_t runGeneration = 0;

    bool operator==(const MiniMergeTravelerEventSaveData&) const = default;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both have to stay in the
// namespace of the record.
void to_json(nlohmann::json& json, const MiniMergeTravelerEventSaveData& save);
void from_json(const nlohmann::json& json, MiniMergeTravelerEventSaveData& save);

// The traveler kind: a run across several stage boards whose doors a key
// item opens. Orders of the merge screen carry traveler items that wait on
// the run's pending stack; what the run still owes at its end is paid once.
class MiniMergeTravelerEvent final : public MiniMergeSpecialEventBase,
                                     public Core::ManualPersistent<MiniMergeTravelerEventSaveData> {
public:
    using Random = MiniMergeOrderTokenLedger::Random;
    using SaveData = MiniMergeTravelerEventSaveData;
    using StashEntry = MiniMergeTravelerStashEntry;
    using HandedPayout = MiniMergeTravelerHandedPayout;

    // Carries its own copies of id and generation, so a handler may keep it after the record has
    // moved on to the next run.
    struct RunEnding {
        std::string eventId;
        int32_t runGeneration = 0;
        std::string occurrenceKey() const { return OccurrenceKey(eventId, runGeneration); }
    };

    static constexpr const char* FEATURE_NAME = "MiniMergeTravelerSpecialEvent";
    static constexpr const char* ENABLED_KEY = "mini_merge_traveler_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "mini_merge_traveler_min_level";
    static constexpr int DEFAULT_MIN_LEVEL = 16;
    static constexpr Events::CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    // Marks an order's extra reward as the traveler's. Removal goes by this type alone, so a
    // reward given the same type elsewhere would be removed from orders as well.
    static constexpr const char* REWARD_TYPE = "MiniMergeGeneral";
    static constexpr const char* PAYOUT_PREFIX = "MiniMergeStash_";

    explicit MiniMergeTravelerEvent(Dependencies dependencies);
    ~MiniMergeTravelerEvent() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    static std::string OccurrenceKey(const std::string& eventId, int32_t runGeneration);
    static std::string PayoutContainerId(const std::string& occurrenceKey) { return PAYOUT_PREFIX + occurrenceKey; }
    static const MiniMergeTravelerPriceTier* SelectTier(const std::vector<MiniMergeTravelerPriceTier>& sortedTiers, int price);
    // Says nothing about the skin an item belongs to, which is why DecideAndAttach also asks
    // IsDeliverableItem.
    static bool IsTravelerReward(const Rewards::RewardData& reward) { return reward.type() == REWARD_TYPE; }

    const std::string& featureName() const override { return _featureName; }
    bool isEnabled() const override;
    int minPlayerLevel() const override;
    // Hands the base class its part of the same record, so what it writes there is saved with the
    // rest.
    MiniMergeEventSaveBase& runSave() override { return _saveData; }
    bool IsOwnConfig(const MiniMergeSpecialEventConfig& config) const override;
    const Orchardy::Scripts::MiniMerge::MiniMergeFieldData* fieldData() const override;
    void Dispose() override;

    // The record.
    const SaveData& saveData() const { return _saveData; }
    const std::string& savedEventId() const { return _saveData.eventId; }
    const std::string& savedConfigId() const { return _saveData.configId; }
    Core::DateTime savedEndDate() const { return _saveData.endDate; }
    int32_t runGeneration() const { return _saveData.runGeneration; }
    int32_t mainLevel() const { return _saveData.mainLevel; }
    bool isCompleted() const { return _saveData.isCompleted; }
    bool isCompletedCardShown() const { return _saveData.isCompletedCardShown; }
    bool grandClaimed() const { return _saveData.grandClaimed; }
    bool isStashStale() const { return _saveData.isStashStale; }
    const std::vector<StashEntry>& stash() const { return _saveData.unclaimedStash; }

    // Stages and the key.
    int currentStage() const { return _saveData.stage; }
    int stageCount() const;
    // False on the last stage, as with stage 3 of 3, and also without a config, where stageCount()
    // is 0.
    bool hasNextStage() const { return currentStage() < stageCount(); }
    bool canAdvanceStage() const { return _saveData.hasKey && hasNextStage(); }
    std::optional<std::string> currentStageKeyItemId() const;
    std::optional<std::pair<int, int>> currentStageDoorPosition() const;
    std::vector<std::string> stageKeyItemIds() const;
    std::optional<std::string> primaryChainKeyItemId() const;
    std::pair<int, int> referenceGridSize() const;
    void SetHasKey(bool value);
    void GrantKey() { SetHasKey(true); }
    bool AdvanceStage();

    // Discoveries.
    bool IsDiscovered(const std::string& itemId) const;
    void MarkDiscovered(const std::string& itemId);
    void MarkDiscoveredAtBoot(const std::string& itemId);
    // Meaningful just inside a handler that runs during MarkDiscoveredAtBoot; at other times it is
    // false.
    bool isBootDiscovery() const { return _isBootDiscovery; }

    // Cards and arrival.
    bool TryMarkStartedCardShown();
    bool TryMarkCompletedCardShown();
    bool TryMarkEndedCardShown();
    bool TryMarkFinishReported();
    void MarkArrival() { _isArrivalPending = true; }
    bool TryConsumeArrival();
    void NotifyArrivalShown() { _arrivalShownRx.OnNext(rx::Unit{}); }

    // Items.
    void EnqueueItem(const std::string& itemId, int count);
    bool IsDeliverableItem(const std::string& itemId) const;

    // The collection book's claims.
    bool IsSlotClaimed(const std::string& itemId) const;
    bool ClaimSlot(const std::string& itemId);
    bool IsCategoryBundleClaimed(const std::string& sectionKey) const;
    bool ClaimCategoryBundle(const std::string& sectionKey);
    bool ClaimGrand();
    void MarkStashStale() { _saveData.isStashStale = true; }

    // The stash and the end payout.
    void SetStash(const std::vector<StashEntry>& entries);
    void ClearStash();
    bool IsStashHanded(const std::string& occurrenceKey) const;
    // Call it with the key of the run being paid: ResetForEvent looks for that key to decide
    // whether the same event starts a new generation.
    void RecordHandedPayout(const std::string& occurrenceKey, const std::vector<StashEntry>& entries);
    std::optional<Rewards::RewardData> DefineHandedContainer() const;

    MiniMergePendingItemQueue& queue() { return _queue; }
    const rx::IReadOnlyReactiveProperty<int>& stageRx() const { return _stageRx; }
    const rx::IReadOnlyReactiveProperty<bool>& hasKeyRx() const { return _hasKeyRx; }
    rx::Observable<rx::Unit> arrivalShownRx() const { return _arrivalShownRx.AsObservable(); }
    rx::Observable<rx::Unit> completedRx() const { return _completedRx.AsObservable(); }
    rx::Observable<std::string> discoveredChanged() const { return _discoveredChanged.AsObservable(); }
    rx::Observable<rx::Unit> collectionsChanged() const { return _collectionsChanged.AsObservable(); }
    // Fires when another event takes over a saved run, before the old data is cleared. A repeat of
    // the same event does not fire it.
    rx::Observable<RunEnding> runEnding() const { return _runEnding.AsObservable(); }
    // Null without a config.
    const MiniMergeTravelerCollectionsConfig* collections() const;
    const std::vector<MiniMergeMergeProductRow>* mergeProducts() const;
    const std::shared_ptr<const MiniMergeTravelerEventConfig>& travelerConfig() const { return _travelerConfig; }

    // Returns a full copy, so later changes to the run do not reach a save already taken.
    std::optional<SaveData> GetSave() override { return _saveData; }
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // Public for tests of the order rewards.
    void HandleOrderServiceLifecycle(const std::shared_ptr<Orders::IOrdersService>& ordersService);
    // May be called repeatedly for one order; an order that already has a traveler reward gets no
    // other.
    void DecideAndAttach(const std::shared_ptr<Orders::OrderData>& order);
    void SeedInitialItems();

protected:
    bool TryApplyBalance(const MiniMergeSpecialEventConfig& config) override;
    void OnActivated() override;
    void OnDeactivating() override;

private:
    void ResetForEvent();
    void AfterLoad();
    MiniMergeTravelerBalance& balance();
    static void RebuildSet(std::vector<std::string>& list, std::set<std::string>& set);
    bool Claim(const std::string& id, std::vector<std::string>& list, std::set<std::string>& set);

    // Given the address of _saveData.pendingItems, so it has to be rehydrated whenever the record
    // is replaced.
    MiniMergePendingItemQueue _queue;
    rx::ReactiveProperty<int> _stageRx{0};
    rx::ReactiveProperty<bool> _hasKeyRx{false};
    rx::Subject<rx::Unit> _arrivalShownRx;
    rx::Subject<rx::Unit> _completedRx;
    rx::Subject<std::string> _discoveredChanged;
    rx::Subject<rx::Unit> _collectionsChanged;
    rx::Subject<RunEnding> _runEnding;
    // Lookup copies of the lists in the record. They are not saved, and a change has to reach both
    // the set and its list.
    std::set<std::string> _discoveredItems;
    std::set<std::string> _claimedSlots;
    std::set<std::string> _claimedCategoryBundles;
    SaveData _saveData;
    // Null until the first activation; the methods that read it answer with empty, null or zero
    // values in that case.
    std::shared_ptr<const MiniMergeTravelerEventConfig> _travelerConfig;
    // Weak, because the service belongs to the merge screen and must be free to go away with it;
    // each use locks it first.
    std::weak_ptr<Orders::IOrdersService> _orderService;
    MiniMergeOrderTokenLedger _ledger;
    Random _random;
    // Emptied at every change of service, so the subscription that listens for such changes has to
    // live in the other group.
    rx::CompositeDisposable _orderSubscriptions;
    rx::CompositeDisposable _lifetimeSubscriptions;
    // The type is just declared above, so the destructor is defined in the source file, where the
    // type is complete.
    std::unique_ptr<MiniMergeTravelerBalance> _balance;
    bool _isBootDiscovery = false;
    bool _isArrivalPending = false;
    // featureName() returns a reference to a string, so the constant needs a string object that
    // lives as long as the event.
    const std::string _featureName = FEATURE_NAME;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
