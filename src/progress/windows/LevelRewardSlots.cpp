/*
 * Turns template paths into reward cells in three steps that must run in order: Read collects
 * paths, Resolve finds their views, Show fills or hides them.
 */
#include "progress/windows/LevelRewardSlots.h"

#include "ui/reward_views/RewardView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Progress {

// A missing or non-array setting leaves no cells, and entries that are not strings are skipped.
void LevelRewardSlots::Read(platform::scene::ComponentSettings& settings) {
    if (const nlohmann::json* paths = settings.GetRaw("rewardViews"); paths && paths->is_array())
        for (const nlohmann::json& path : *paths)
            if (path.is_string()) _paths.push_back(path.get<std::string>());
}

void LevelRewardSlots::Resolve(platform::scene::Node& root) {
    for (const std::string& path : _paths) {
        platform::scene::Node* slot = root.Find(path);
        auto* view = slot ? slot->GetComponent<Core::RewardView>() : nullptr;
        // A path without a view takes no cell, so later ones move up: if the second of three is
        // missing, reward 1 goes to the third path's view.
        if (!view) platform::Log::Error("[LevelWindow] no reward view at '{}'", path);
        else _views.emplace_back(view);
    }
}

void LevelRewardSlots::Show(const std::vector<Rewards::PendingRewardData>& rewards) {
    for (size_t i = 0; i < _views.size(); ++i) {
        Core::RewardView* view = _views[i].get();
        if (!view) continue;
        const bool has = i < rewards.size();
        // Switching the parent hides whatever surrounds the view as well.
        if (platform::scene::Node* parent = view->node().parent()) parent->SetActive(has);
        else view->node().SetActive(has);
        if (has) view->Setup(rewards[i]);
    }
}

} // namespace Orchardy::Scripts::Progress
