/*
 * Declares a service that keeps pending rewards as a stack in a vector and reports additions and
 * removals through two subjects. The live vector has its top at the back, while the saved record
 * lists the top first, so the two orders are opposite: rewards stacked as A, B, C are held as [A,
 * B, C] and saved as [C, B, A]. Code that moves data between the two forms has to reverse it.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "platform/rx/Subject.h"
#include "rewards/service/IPendingRewardService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core { class PersistentRegistry; }
namespace Orchardy::Scripts::Story { class ITutorialService; }

namespace Orchardy::Scripts::Rewards {

// The "PendingRewardService" record: the stack as a JSON array, top first.
// An entry that does not read is reported and left out.
struct PendingRewardServiceSaveData {
    std::vector<PendingRewardData> rewards;   // top first
};
// nlohmann::json finds this pair by argument-dependent lookup, so both must stay in the namespace
// of the record.
void to_json(nlohmann::json& json, const PendingRewardServiceSaveData& save);
void from_json(const nlohmann::json& json, PendingRewardServiceSaveData& save);

class PendingRewardService final : public IPendingRewardService,
                                   public Core::ManualPersistent<PendingRewardServiceSaveData> {
public:
    using RewardData = PendingRewardData;
    using SaveData = PendingRewardServiceSaveData;
    // True for an item id the field knows; absent means every id is accepted.
    using ItemCheck = std::function<bool(const std::string& itemId)>;

    PendingRewardService(std::shared_ptr<Story::ITutorialService> tutorialService, ItemCheck isKnownItem);
    static void RegisterPersistence(Core::PersistentRegistry& registry);

    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return added_; }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return removed_; }
    // Hands out the live vector by reference, bottom first; a later change to the stack can
    // invalidate iterators and element references taken from it.
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return _mergeFieldPendingRewards; }

    void AddReward(const PendingRewardData& rewardData) override;
    void AddRewards(const std::vector<PendingRewardData>& rewardsData) override;
    void DequeueFirstReward() override;
    bool TryMoveFirstRewardToBottom() override;
    void RemoveReward(const PendingRewardData& reward) override;

    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    // Empties the stack without emitting on removed_, so subscribers do not hear of these rewards
    // going.
    void LoadDefaults() override { _mergeFieldPendingRewards.clear(); }

private:
    // Being static, it works from the saved record alone and cannot consult isKnownItem_.
    static std::optional<PendingRewardData> AsSingleItem(const PendingRewardData& saved);
    bool IsAcceptable(const PendingRewardData& reward) const;

    std::shared_ptr<Story::ITutorialService> _tutorialService;
    ItemCheck isKnownItem_;
    rx::Subject<PendingRewardData> added_;
    rx::Subject<PendingRewardData> removed_;
    std::vector<PendingRewardData> _mergeFieldPendingRewards;   // back() is the top
    bool isLoaded_ = false;
};

} // namespace Orchardy::Scripts::Rewards
