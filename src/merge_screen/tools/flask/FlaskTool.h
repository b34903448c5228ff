/*
 * Holds the flask's state as reactive values that views can follow, next to plain members for the
 * break count and the current loot. What outlives a session is FlaskToolSaveData: the fed value,
 * the state number, the loot and the break count. Stage and fill fraction are not in that record.
 * The services come in as one Dependencies struct, and the loot is a value type that callers may
 * read or edit through lootHelperData().
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "merge_field/boosters/IFieldFlask.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "rewards/records/PendingRewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IItemProgressServiceFacade;
class MergeFieldConfig;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Rewards {
class IPendingRewardService;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The loot of one fill: the items it yields and the three bonus cards, of
// which the player opens as many as the stage the flask reached.
struct LootHelperData {
    float progressAtBreak = 0;
    std::vector<Rewards::PendingRewardData> rewards;
    uint8_t availableBonusRewardsCount = 0;
    // None until the loot window first shows the cards; then the opened cards' indexes, in order.
    std::optional<std::vector<int32_t>> pickedBonusRewards;
    std::array<Rewards::PendingRewardData, 3> bonusRewardVariants;

    // Cards not yet shown count as no picks, so None and an empty list give the same answer. With
    // two cards available and {1} picked, one is left. The subtraction is signed: more picks than
    // available cards gives a negative number, not a huge one.
    int32_t rewardsLeft() const {
        return availableBonusRewardsCount - (pickedBonusRewards ? static_cast<int32_t>(pickedBonusRewards->size()) : 0);
    }
    // Compares member by member, the float exactly. None and an empty pick list are unequal here
    // although rewardsLeft() treats them alike.
    bool operator==(const LootHelperData&) const = default;
};

// The record "FlaskTool".
struct FlaskToolSaveData {
    int32_t valueProgress = 0;
    // A plain number of the same width as FlaskTool::ESate: 0 for Normal, 1 for Broken. The type
    // itself does not stop a record from holding another number.
    int32_t state = 0;
    std::optional<LootHelperData> lootHelperData;
    int32_t breaksCount = 0;
    bool operator==(const FlaskToolSaveData&) const = default;
};
void to_json(nlohmann::json& json, const LootHelperData& loot);
void from_json(const nlohmann::json& json, LootHelperData& loot);
void to_json(nlohmann::json& json, const FlaskToolSaveData& save);
void from_json(const nlohmann::json& json, FlaskToolSaveData& save);

// The flask beside the field: fed items fill three stages; broken from stage 1
// on, it yields items worth a share of the reached stage's cost and bonus
// cards, which go to the pending rewards for the player to place.
class FlaskTool final : public MergeField::IFieldFlask,
                        public IFlaskTool,
                        public Core::ManualPersistent<FlaskToolSaveData>,
                        public di::IInitializable,
                        public di::IDisposable {
public:
    using SaveData = FlaskToolSaveData;
    using EFeedStatus = MergeField::EFlaskFeedStatus;
    // The numbers are spelled out because the save record keeps the state as an int32_t; keep them
    // stable when adding a state.
    enum class ESate : int32_t { Normal = 0, Broken = 1 };
    // isFull() compares the stage with this. The bonus card arrays have their own literal length
    // of three, so changing this constant does not resize them.
    static constexpr uint8_t _MAX_STAGES = 3;
    // Stands in for a bonus card the tables cannot fill.
    static constexpr const char* kFallbackBonusId = "GemCurrency4";
    static constexpr const char* kCharcoalCategory = "PyroCharcoalItem";

    struct Dependencies {
        std::shared_ptr<Rewards::IPendingRewardService> pendingRewards;
        std::shared_ptr<const MergeField::IItemProgressServiceFacade> itemProgress;
        std::shared_ptr<const Data::IStaticDataService> staticData;
        std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
        // The one plain pointer among the dependencies: it is not owned, so the broker has to
        // outlive the tool.
        rx::MessageBroker* broker = nullptr;
        std::shared_ptr<platform::Random> random;
    };

    explicit FlaskTool(Dependencies dependencies);
    ~FlaskTool() override;
    FlaskTool(const FlaskTool&) = delete;
    FlaskTool& operator=(const FlaskTool&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    void Initialize() override;
    void Dispose() override;

    // IFieldFlask
    EFeedStatus GetFeedStatus(const MergeField::FieldItem& item) const override;
    void Feed(const MergeField::FieldItem& item) override;
    void UnFeed(const MergeField::FieldItem& item) override;
    int32_t valueProgress() const override { return _valueProgressRx.Value(); }
    uint8_t stage() const override { return _stageRx.Value(); }
    float progress() const override { return _progressRx.Value(); }
    // An event stream, not a stored value: a late subscriber learns the current state from
    // stateRx().
    rx::Observable<bool> onBrokenChangedRx() const override { return _onBrokenChanged.AsObservable(); }

    // IFlaskTool
    int32_t breaksCount() const override { return _breaksCount; }
    // Like the other reactive getters below, hands out a reference to a member, valid only as long
    // as the tool lives.
    const rx::IReadOnlyReactiveProperty<uint8_t>& stageRx() const override { return _stageRx; }

    // Overwrites the count outright. It is a plain integer, so nobody is notified.
    void breaksCount(int32_t value) { _breaksCount = value; }
    const rx::IReadOnlyReactiveProperty<float>& progressRx() const { return _progressRx; }
    const rx::IReadOnlyReactiveProperty<int32_t>& valueProgressRx() const { return _valueProgressRx; }
    rx::Observable<rx::Unit> onFed() const { return _onFed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<ESate>& stateRx() const { return _stateRx; }
    ESate state() const { return _stateRx.Value(); }
    bool isFull() const { return stage() == _MAX_STAGES; }
    // Goes by the stage, not by the fed value: a flask that has been fed but is still at stage 0
    // counts as empty.
    bool isEmpty() const { return stage() == 0; }
    const std::optional<LootHelperData>& lootHelperData() const { return _lootHelperData; }
    // Lets the caller change the loot in place, for instance to record a picked card. The loot is
    // not reactive, so such a change raises no signal.
    std::optional<LootHelperData>& lootHelperData() { return _lootHelperData; }

    void Break();
    void PrepareLootHelperData();
    void ApplyToPendingRewards();
    void ResetFlask();

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    // The member initialisers already describe a new flask: value 0, stage 0, Normal and no loot.
    // Calling this on a flask in use clears nothing; it leaves the state as it is.
    void LoadDefaults() override {}

    // The fill fraction of a value against the three tiers' cumulative costs.
    float ValueToProgress(int32_t value) const;

private:
    int32_t ValuabilityOf(const std::string& itemId) const;
    void SetValue(int32_t value);
    void SetState(ESate state);
    void ApplyStage(float progress);
    std::array<Rewards::PendingRewardData, 3> GetBonusRewardVariants();
    static void RepairLoot(LootHelperData& loot);

    Dependencies _d;
    rx::ReactiveProperty<uint8_t> _stageRx{0};
    rx::ReactiveProperty<float> _progressRx{0.0f};
    rx::ReactiveProperty<int32_t> _valueProgressRx{0};
    rx::Subject<rx::Unit> _onFed;
    rx::ReactiveProperty<ESate> _stateRx{ESate::Normal};
    rx::Subject<bool> _onBrokenChanged;
    int32_t _breaksCount = 0;
    std::optional<LootHelperData> _lootHelperData;
    // Declared last and so destroyed first, while the properties and subjects above still exist.
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
