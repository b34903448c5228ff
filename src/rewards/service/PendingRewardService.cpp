/*
 * Keeps pending rewards as a stack of single items in a vector whose back is the top, and
 * announces additions and removals to subscribers. New records are checked and split into single
 * items on the way in. Saves list the top first, so saving and loading each reverse the order, and
 * loading repairs or drops entries that do not hold exactly one item.
 */
#include "rewards/service/PendingRewardService.h"

#include "core/save/PersistentRegistry.h"
#include "platform/core/Log.h"
#include "story/tutorial/ITutorialService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Rewards {

void to_json(nlohmann::json& json, const PendingRewardServiceSaveData& save) {
    json = nlohmann::json::array();
    for (const PendingRewardData& r : save.rewards) json.push_back(r.ToJson());
}

void from_json(const nlohmann::json& json, PendingRewardServiceSaveData& save) {
    save.rewards.clear();
    // A save of the wrong shape is refused as a whole, while a bad entry inside the array costs
    // just that entry.
    if (!json.is_array()) throw std::invalid_argument("pending rewards: expected array");
    for (size_t i = 0; i < json.size(); ++i) {
        std::string problem;
        if (auto reward = PendingRewardData::FromJson(json[i], &problem)) {
            save.rewards.push_back(std::move(*reward));
            continue;
        }
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[PendingRewardService] Saved pending reward [{}] dropped: {}", i, problem));
    }
}

PendingRewardService::PendingRewardService(std::shared_ptr<Story::ITutorialService> tutorialService, ItemCheck isKnownItem)
    : _tutorialService(std::move(tutorialService)), isKnownItem_(std::move(isKnownItem)) {}

void PendingRewardService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<PendingRewardService>("PendingRewardService");
}

// Gives true when no item check was supplied, so the service also works without item data. A
// refused record is reported here, and callers need only return.
bool PendingRewardService::IsAcceptable(const PendingRewardData& reward) const {
    // Sticker packs are checked by the sticker collection when opened.
    if (reward.type != ERewardType::General || !isKnownItem_ || isKnownItem_(reward.id)) return true;
    Core::DebugExtension::ReportErrorAsException(
        fmt::format("[PendingRewardService] Unknown item id '{}' x{} not added to the pending rewards", reward.id,
                    reward.count));
    return false;
}

void PendingRewardService::AddReward(const PendingRewardData& rewardData) {
    if (!IsAcceptable(rewardData)) return;
    // A record with count 3 becomes three entries of count 1, so the top can be taken or moved one
    // item at a time.
    for (int32_t i = 0; i < rewardData.count; ++i)
        _mergeFieldPendingRewards.emplace_back(rewardData.id, 1, rewardData.type);
    // Subscribers get one event with the original count, not one per item, and by then the entries
    // are already on the stack.
    added_.OnNext(rewardData);
    if (rewardData.id == "PlantGenerator4" && _tutorialService) {
        _tutorialService->ActivateTutorial("tutorial_pending_plant_generator");
        _tutorialService->ActivateTutorial("tutorial_generator_upgrade");
    }
}

void PendingRewardService::AddRewards(const std::vector<PendingRewardData>& rewardsData) {
    for (const PendingRewardData& reward : rewardsData) AddReward(reward);
}

void PendingRewardService::DequeueFirstReward() {
    if (_mergeFieldPendingRewards.empty()) {
        platform::Log::Error("[PendingRewardService] DequeueFirstReward on an empty stack ignored");
        return;
    }
    // Copied because pop_back destroys the entry, and the event is sent after the pop so that
    // subscribers see the shortened stack.
    const PendingRewardData top = _mergeFieldPendingRewards.back();
    _mergeFieldPendingRewards.pop_back();
    removed_.OnNext(top);
}

bool PendingRewardService::TryMoveFirstRewardToBottom() {
    // One entry would not move, and on an empty vector end() - 1 would be invalid.
    if (_mergeFieldPendingRewards.size() < 2) return false;
    // Stored bottom first, [a, b, c] becomes [c, a, b]: the old top is now at the bottom and b is
    // shown next. No event is sent, since nothing was added or removed.
    std::rotate(_mergeFieldPendingRewards.begin(), _mergeFieldPendingRewards.end() - 1, _mergeFieldPendingRewards.end());
    return true;
}

void PendingRewardService::RemoveReward(const PendingRewardData& reward) {
    const auto before = _mergeFieldPendingRewards.size();
    // Erases every entry equal to the given one, not just the topmost. Subscribers get a single
    // event however many went, and none when nothing matched.
    std::erase(_mergeFieldPendingRewards, reward);
    if (_mergeFieldPendingRewards.size() != before) removed_.OnNext(reward);
}

std::optional<PendingRewardService::SaveData> PendingRewardService::GetSave() {
    SaveData save;
    // A stack of [a, b, c] with c on top is saved as c, b, a. LoadSave reads backwards to match,
    // so changing one order without the other would turn the stack over on each restart.
    save.rewards.assign(_mergeFieldPendingRewards.rbegin(), _mergeFieldPendingRewards.rend());
    return save;
}

void PendingRewardService::LoadSave(const SaveData& save, int) {
    // Just the first load takes effect; a later one would clear rewards added since.
    if (isLoaded_) return;
    isLoaded_ = true;
    _mergeFieldPendingRewards.clear();
    for (auto it = save.rewards.rbegin(); it != save.rewards.rend(); ++it)
        if (auto single = AsSingleItem(*it)) _mergeFieldPendingRewards.push_back(std::move(*single));
}

// Every entry of the stack is one item, as AddReward pushes them. A saved count
// of anything else is damage: none or less is dropped, more is taken as the one
// item it stands for, so no reader ever sums a count it cannot hold.
std::optional<PendingRewardData> PendingRewardService::AsSingleItem(const PendingRewardData& saved) {
    if (saved.count == 1) return saved;
    if (saved.count < 1) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[PendingRewardService] Saved pending reward '{}' with count {} dropped: an entry holds one item", saved.id,
            saved.count));
        return std::nullopt;
    }
    Core::DebugExtension::ReportErrorAsException(fmt::format(
        "[PendingRewardService] Saved pending reward '{}' with count {} kept as one item: an entry holds one item",
        saved.id, saved.count));
    return PendingRewardData(saved.id, 1, saved.type);
}

} // namespace Orchardy::Scripts::Rewards
