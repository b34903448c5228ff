/*
 * Declares the offer's saved record and the service that runs it. GetSave() hands out _saveData,
 * while the id sets, the config and the event pointer are runtime state, rebuilt from the record,
 * the balance and the directory. Initialize() subscribes to the directory, whose active event
 * decides whether the offer is active. Readers follow the active flag, the change signal and the
 * claimable count, and ask for row states when they need them.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerProgressOfferBalance.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeSpecialEventBase;
class MiniMergeTravelerEvent;

// The record "MiniMergeProgressOfferService": the claims, the ticket and the
// hand-over of one run, named by its occurrence key.
struct MiniMergeProgressOfferSaveData {
    // Empty until a traveler run has been attached; attaching a run with a different key resets
    // the whole record.
    std::string occurrenceKey;
    std::vector<std::string> claimedFree;
    std::vector<std::string> claimedPaid;
    // Ids already returned by TakeNewlyUnlocked(), kept so an unlock isn't announced again after a
    // reload.
    std::vector<std::string> seenUnlocked;
    bool isTicketBought = false;
    // Equals occurrenceKey once the run's leftovers were handed over; empty before that.
    std::string stashedOccurrenceKey;

    bool operator==(const MiniMergeProgressOfferSaveData&) const = default;
};
void to_json(nlohmann::json& json, const MiniMergeProgressOfferSaveData& save);
void from_json(const nlohmann::json& json, MiniMergeProgressOfferSaveData& save);

class MiniMergeProgressOfferService final : public IMiniMergeProgressOfferService,
                                            public di::IDisposable,
                                            public Core::ManualPersistent<MiniMergeProgressOfferSaveData>,
                                            public di::IInitializable {
public:
    using SaveData = MiniMergeProgressOfferSaveData;

    // directory and purchaseService may be null: the offer then stays inactive, or has an empty
    // price and sells no ticket. broker must be set before the first Claim(), which publishes
    // through it.
    struct Dependencies {
        std::shared_ptr<MiniMergeEventDirectory> directory;
        std::shared_ptr<Shop::IPurchaseService> purchaseService;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Data::IStaticDataService> staticData;
        rx::MessageBroker* broker = nullptr;
    };

    explicit MiniMergeProgressOfferService(Dependencies dependencies);
    ~MiniMergeProgressOfferService() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    rx::Observable<rx::Unit> changedRx() const override { return _changedRx.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const override { return _claimableCountRx; }
    const Core::IReadOnlyTimer* timer() const override;
    const MiniMergeProgressOfferConfig& currentConfig() const override { return _currentConfig; }
    bool isTicketBought() const override { return _saveData.isTicketBought; }
    // True from the start of a purchase in BuyTicket() until it settles; the optional holds a
    // value for just that time.
    bool isBuying() const override { return _buyCompletion.has_value(); }
    std::vector<MiniMergeProgressOfferState::Row> GetRowStates() const override;
    std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string& itemId, bool isPaidTrack) override;
    std::vector<Claimed> ClaimAll(bool isPaidTrack) override;
    std::vector<std::string> TakeNewlyUnlocked() override;
    task::Task<bool> BuyTicket(std::string source) override;
    std::string GetTicketPrice() const override;
    std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string& endedEventId, int32_t runGeneration,
                                                         const IsDiscovered& isDiscovered) override;

    void Initialize() override;
    void Dispose() override { _disposables.Clear(); }
    std::optional<SaveData> GetSave() override { return _saveData; }
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const SaveData& saveData() const { return _saveData; }
    MiniMergeTravelerProgressOfferBalance& balance() { return *_balance; }
    // Reached through the balance when the store delivers a ticket outside a purchase.
    bool HandleLateDelivery();

private:
    // Static with an explicit self, so the coroutine doesn't rely on the object outliving it;
    // after the wait, self is used once alive has been checked.
    static task::Task<bool> RunPurchase(std::weak_ptr<bool> alive, MiniMergeProgressOfferService* self, std::string source);
    void HandleActiveEventChanged(MiniMergeSpecialEventBase* active);
    void SetInactive();
    void ResetIfNewOccurrence(const std::string& occurrenceKey);
    void RehydrateClaims();
    // The test for empty keeps a fresh record, where both keys are empty, from counting as handed
    // over.
    bool IsStashedOut() const { return !_saveData.stashedOccurrenceKey.empty() && _saveData.stashedOccurrenceKey == _saveData.occurrenceKey; }
    MiniMergeProgressOfferState::Ids BuildDiscoveredSet(const std::vector<MiniMergeProgressOfferRow>& rows, const IsDiscovered& isDiscovered) const;
    const MiniMergeProgressOfferRow* TryGetRow(const std::string& itemId, size_t& index) const;
    MiniMergeTravelerEvent* FindTravelerOfSave() const;
    void Changed();

    Dependencies _d;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::Subject<rx::Unit> _changedRx;
    rx::ReactiveProperty<int> _claimableCountRx{0};
    std::unique_ptr<MiniMergeTravelerProgressOfferBalance> _balance;
    rx::CompositeDisposable _disposables;
    rx::SerialDisposable _discoverySub;
    // Lookup copies of the three lists in _saveData; change a set and its list together, or a
    // reload brings back the old state.
    std::set<std::string> _claimedFree, _claimedPaid, _seenUnlocked;
    // Up during ClaimAll(), so the claims inside it don't each raise a change.
    bool _isClaimingAll = false;
    SaveData _saveData;
    // Not owned; cleared on each change of active event before a new run is attached.
    MiniMergeTravelerEvent* _travelerEvent = nullptr;
    MiniMergeProgressOfferConfig _currentConfig;
    std::optional<task::CompletionSource<bool>> _buyCompletion;
    // Shared so that weak holders can test it. Its initializer runs before the constructor body,
    // which already passes it to callbacks.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
