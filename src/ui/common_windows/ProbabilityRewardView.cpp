/*
 * Draws one chance entry: its rewards in a fixed set of slots, plus the chance or, once claimed, a
 * check mark in its place. Paths come from the template and Awake resolves them. Setup can run
 * again with new data, since it sets the visibility of slots, mark and text anew.
 */
#include "ui/common_windows/ProbabilityRewardView.h"

#include "ui/common_windows/RewardSlot.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

ProbabilityRewardView::ProbabilityRewardView(platform::scene::ComponentSettings& settings)
    : _chanceTextPath(settings.GetString("chanceText", "")), _checkMarkPath(settings.GetString("checkMark", "")) {
    if (const nlohmann::json* paths = settings.GetRaw("rewardViews"); paths && paths->is_array())
        for (const nlohmann::json& path : *paths)
            if (path.is_string()) _rewardViewPaths.push_back(path.get<std::string>());
}

void ProbabilityRewardView::Awake() {
    for (const std::string& path : _rewardViewPaths) {
        platform::scene::Node* slot = node().Find(path);
        // A missing slot is logged and left out, so rewards fill the slots that were found without
        // a gap.
        if (!slot) platform::Log::Error("ProbabilityRewardView: no reward view at '{}'", path);
        else _rewardViews.emplace_back(slot);
    }
    platform::scene::Node* chance = _chanceTextPath.empty() ? nullptr : node().Find(_chanceTextPath);
    _chanceText = chance ? chance->GetComponent<platform::ui::Text>() : nullptr;
    _checkMark = _checkMarkPath.empty() ? nullptr : node().Find(_checkMarkPath);
}

std::string ProbabilityRewardView::ChanceText(float probability, float weight) {
    // A weight of 0 or less gives 0 and avoids the division. 1 of 4 gives "25.00 %", 1 of 2000 is
    // 0.05 and gives "<0.1%", and 0 stays "0.00 %".
    const float percent = weight > 0 ? probability / weight * 100.0f : 0.0f;
    if (percent > 0 && percent < 0.1f) return "<0.1%";
    return fmt::format("{:.2f} %", percent);
}

void ProbabilityRewardView::Setup(const RewardsWithProbabilityData& data) {
    InnerView::Setup(data);
    for (size_t j = 0; j < _rewardViews.size(); ++j) {
        platform::scene::Node* slot = _rewardViews[j].get();
        if (!slot) continue;
        // With three slots and two rewards the third slot is hidden; rewards beyond the last slot
        // are not drawn.
        slot->SetActive(j < data.rewards.size());
        if (j < data.rewards.size()) RewardSlot::Show(*slot, data.rewards[j]);
    }
    if (auto* check = _checkMark.get()) check->SetActive(data.isClaimed);
    platform::ui::Text* chance = _chanceText.get();
    if (!chance) return;
    chance->node().SetActive(!data.isClaimed);
    if (!data.isClaimed) chance->setText(ChanceText(data.probability, totalWeight));
}

} // namespace Orchardy::Scripts::Core
