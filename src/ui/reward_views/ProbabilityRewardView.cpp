/*
 * Shows one outcome of a draw: its rewards in fixed slots, plus either a chance text or a check
 * mark. Awake resolves the template paths to views, and Setup fills them from the data. The chance
 * is worked out from totalWeight, so the weight has to be set before Setup.
 */
#include "ui/reward_views/ProbabilityRewardView.h"

#include "ui/reward_views/RewardView.h"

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
        auto* view = slot ? slot->GetComponent<RewardView>() : nullptr;
        // A path without a view adds no slot, so later views move up: if the second of three is
        // missing, the third shows the second reward.
        if (!view) platform::Log::Error("ProbabilityRewardView: no reward view at '{}'", path);
        else _rewardViews.emplace_back(view);
    }
    platform::scene::Node* chance = _chanceTextPath.empty() ? nullptr : node().Find(_chanceTextPath);
    _chanceText = chance ? chance->GetComponent<platform::ui::Text>() : nullptr;
    _checkMark = _checkMarkPath.empty() ? nullptr : node().Find(_checkMarkPath);
}

// Weight 5 of 200 is 2.5 percent and gives "2.50 %"; 1 of 2000 is 0.05 percent and gives "<0.1%";
// a weight of 0 stays "0.00 %".
std::string ProbabilityRewardView::ChanceText(float probability, float weight) {
    const float percent = weight > 0 ? probability / weight * 100.0f : 0.0f;
    if (percent > 0 && percent < 0.1f) return "<0.1%";
    return fmt::format("{:.2f} %", percent);
}

void ProbabilityRewardView::Setup(const RewardsWithProbabilityData& data) {
    InnerView::Setup(data);
    for (size_t j = 0; j < _rewardViews.size(); ++j) {
        RewardView* view = _rewardViews[j].get();
        if (!view) continue;
        // Slots without a reward are hidden, so a row set up again with fewer rewards shows no
        // leftovers.
        if (j < data.rewards.size()) view->Setup(data.rewards[j]);
        else view->Hide();
    }
    if (auto* check = _checkMark.get()) check->SetActive(data.isClaimed);
    platform::ui::Text* chance = _chanceText.get();
    if (!chance) return;
    chance->node().SetActive(!data.isClaimed);
    if (!data.isClaimed) chance->setText(ChanceText(data.probability, totalWeight));
}

} // namespace Orchardy::Scripts::Core
