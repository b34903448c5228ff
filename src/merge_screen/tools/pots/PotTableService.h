#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "core/time/TimeSpan.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MergeField {
class MergeFieldService;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class OrderData;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class IPlayerInventoryService;

// One stored brewing of the record "PotTableService".
struct PotCraftEventSaveData {
    // Running or paused: the countdown's start and end; completed: both the order's status time.
    Core::DateTime startTime{};
    Core::DateTime endTime{};
    int32_t potIndex = 0;
    int32_t orderId = -1;
    bool isPaused = false;
    int32_t boostPercentage = 20;
    // Paused: the whole span of the last start, so a paused brewing restarts with it; otherwise until the end.
    Core::TimeSpan leftTime() const;
    bool operator==(const PotCraftEventSaveData&) const = default;
};

struct PotTableServiceSaveData {
    int32_t activePotIndex = 0;
    std::vector<PotCraftEventSaveData> craftEvents;
    bool operator==(const PotTableServiceSaveData&) const = default;
};
void to_json(nlohmann::json& json, const PotCraftEventSaveData& entry);
void from_json(const nlohmann::json& json, PotCraftEventSaveData& entry);
void to_json(nlohmann::json& json, const PotTableServiceSaveData& save);
void from_json(const nlohmann::json& json, PotTableServiceSaveData& save);

// The merge screen's brewing station: keeps a usable pot facing the player when
// an order is prepared on the pot cells, brews it on a tap, and frees the pot at
// the end or, with the claim lock, when the order leaves the board.
class PotTableService final : public IPotTableService,
                              public IPotSelector,
                              public Core::ManualPersistent<PotTableServiceSaveData> {
public:
    using SaveData = PotTableServiceSaveData;
    using CraftEvent = PotCraftEventSaveData;
    static constexpr int32_t kPotsCount = 5;
    static constexpr const char* kClaimLockKey = "pot_claim_lock_enabled";

    struct Dependencies {
        std::shared_ptr<Orders::IOrdersService> ordersService;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        // Empties the pot cells when a brewing starts.
        std::shared_ptr<MergeField::MergeFieldService> mergeFieldService;
        std::shared_ptr<const IPlayerInventoryService> inventory;
        // Optional: without it the claim lock is on.
        std::shared_ptr<const Core::IRemoteConfigService> remoteConfig;
        rx::MessageBroker* broker = nullptr;
        // The brewings' countdowns tick here; the current loop when null.
        platform::FrameLoop* frameLoop = nullptr;
    };

    explicit PotTableService(Dependencies dependencies);
    ~PotTableService() override;
    PotTableService(const PotTableService&) = delete;
    PotTableService& operator=(const PotTableService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // IPotTableService
    const rx::ReactiveDictionary<int32_t, std::shared_ptr<PotData>>& potsRx() const override { return _potsRx; }
    const rx::IReadOnlyReactiveProperty<std::shared_ptr<PotData>>& activePotRx() const override { return _activePotRx; }
    const rx::ReactiveCollection<std::shared_ptr<PotionCraftEvent>>& potionCraftEventsRx() const override {
        return _potionCraftEventsRx;
    }
    EPotInteractionStatus TriggerActivePot() override;
    rx::Observable<int32_t> switchToPotRequest() const override { return _switchToPotRequest.AsObservable(); }
    bool isClaimLockEnabled() const override;

    // IPotSelector
    void SetActivePot(int32_t activePotIndex) override;

    int32_t GetUnlockedPotCount() const;
    int32_t GetEmptyPotCount() const;

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override { SetActivePot(0); }
    void ReloadSave(const SaveData& save, Core::ESaveLoadReason reason) override;

private:
    void HandleOrderPreparedForCrafting();
    // The pot the table should turn to, -1 to stay.
    int32_t PickSwitchTarget() const;
    std::shared_ptr<PotionCraftEvent> StartCrafting(const std::shared_ptr<PotData>& pot,
                                                    const std::shared_ptr<Orders::OrderData>& order,
                                                    std::optional<Core::TimeSpan> leftTime, int32_t boostPercentage);
    void HandleCraftingEnded(const std::shared_ptr<PotionCraftEvent>& brewing);
    void ReleaseOrderPot(int32_t orderId);
    void RemoveBrewing(const std::shared_ptr<PotionCraftEvent>& brewing);
    void LoadCrafting(const CraftEvent& entry);
    // True when the stored brewing needs no countdown any more; `order` is the order found, if any.
    bool TryComplete(const CraftEvent& entry, std::shared_ptr<Orders::OrderData>& order);
    std::shared_ptr<PotData> PotAt(int32_t index) const;
    void PublishStarted(const PotionCraftEvent& brewing) const;
    void PublishCompleted(int32_t orderId) const;

    Dependencies _d;
    rx::ReactiveDictionary<int32_t, std::shared_ptr<PotData>> _potsRx;
    rx::ReactiveProperty<std::shared_ptr<PotData>> _activePotRx{nullptr};
    rx::ReactiveCollection<std::shared_ptr<PotionCraftEvent>> _potionCraftEventsRx;
    rx::Subject<int32_t> _switchToPotRequest;
    rx::CompositeDisposable _subscriptions;
    // The table's own watch on each brewing it holds.
    std::map<const PotionCraftEvent*, rx::CompositeDisposable> _brewingWatches;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
