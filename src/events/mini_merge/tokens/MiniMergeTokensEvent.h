#pragma once
#include "core/save/IManualPersistent.h"
#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/tokens/MiniMergeOrderTokenLedger.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class OrderData;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Rewards {
class EnergyStorage;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeTokensEventConfig;

// The record "MiniMergeTokensEvent".
struct MiniMergeTokensEventSaveData : MiniMergeEventSaveBase {
    // Tokens at the last save.
    int32_t energyAmount = 0;
    // Order id to whether the order carries tokens.
    std::map<int32_t, bool> orderDecisions;

    bool operator==(const MiniMergeTokensEventSaveData&) const = default;
};
void to_json(nlohmann::json& json, const MiniMergeTokensEventSaveData& save);
void from_json(const nlohmann::json& json, MiniMergeTokensEventSaveData& save);

// The tokens kind: while a run is active, some orders of the merge screen
// carry tokens, and collecting such an order puts them into `energy`, the
// board's energy in the event's overlay scene.
class MiniMergeTokensEvent final : public MiniMergeSpecialEventBase,
                                   public Core::ManualPersistent<MiniMergeTokensEventSaveData> {
public:
    using Random = MiniMergeOrderTokenLedger::Random;

    static constexpr const char* FEATURE_NAME = "MiniMergeTokensSpecialEvent";
    static constexpr const char* ENABLED_KEY = "mini_merge_tokens_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "mini_merge_tokens_min_level";
    static constexpr int DEFAULT_MIN_LEVEL = 14;
    static constexpr Events::CalendarEventSwitch SWITCH{ENABLED_KEY, MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL};
    static constexpr const char* ENERGY_ID = "mini_merge_energy";

    explicit MiniMergeTokensEvent(Dependencies dependencies, uint32_t randomSeed = Random::default_seed);
    ~MiniMergeTokensEvent() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    const std::string& featureName() const override { return _featureName; }
    bool isEnabled() const override;
    int minPlayerLevel() const override;
    MiniMergeEventSaveBase& runSave() override { return _saveData; }
    bool IsOwnConfig(const MiniMergeSpecialEventConfig& config) const override;

    // The tokens; null until the first activation.
    const std::shared_ptr<Rewards::EnergyStorage>& energy() const { return _energy; }
    const MiniMergeOrderTokenLedger& ledger() const { return _ledger; }
    const MiniMergeTokensEventSaveData& saveData() const { return _saveData; }

    std::optional<MiniMergeTokensEventSaveData> GetSave() override;
    void LoadSave(const MiniMergeTokensEventSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

protected:
    void OnActivated() override;
    void OnDeactivating() override;

private:
    void HandleOrderServiceLifecycle(const std::shared_ptr<Orders::IOrdersService>& ordersService);
    void DecideAndAttach(Orders::IOrdersService& service, const std::shared_ptr<Orders::OrderData>& order);

    std::shared_ptr<Rewards::EnergyStorage> _energy;
    MiniMergeTokensEventSaveData _saveData;
    std::shared_ptr<const MiniMergeTokensEventConfig> _tokensConfig;
    // A disposed orders service goes with its scene; holding it weakly never
    // hands a gone one to the attach step.
    std::weak_ptr<Orders::IOrdersService> _orderService;
    MiniMergeOrderTokenLedger _ledger;
    Random _random;
    rx::CompositeDisposable _orderSubscriptions;
    const std::string _featureName = FEATURE_NAME;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
