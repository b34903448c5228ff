#include "progress/windows/LevelRewardSlots.h"

#include "ui/common_windows/RewardSlot.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Progress {

void LevelRewardSlots::Read(platform::scene::ComponentSettings& settings) {
    if (const nlohmann::json* paths = settings.GetRaw("rewardViews"); paths && paths->is_array())
        for (const nlohmann::json& path : *paths)
            if (path.is_string()) _paths.push_back(path.get<std::string>());
}

void LevelRewardSlots::Resolve(platform::scene::Node& root) {
    for (const std::string& path : _paths) {
        platform::scene::Node* slot = root.Find(path);
        if (!slot) platform::Log::Error("[LevelWindow] no reward view at '{}'", path);
        else _slots.emplace_back(slot);
    }
}

void LevelRewardSlots::Show(const std::vector<Rewards::PendingRewardData>& rewards) {
    for (size_t i = 0; i < _slots.size(); ++i) {
        platform::scene::Node* slot = _slots[i].get();
        if (!slot) continue;
        const bool has = i < rewards.size();
        if (platform::scene::Node* parent = slot->parent()) parent->SetActive(has);
        else slot->SetActive(has);
        if (has) Core::RewardSlot::Show(*slot, rewards[i]);
    }
}

} // namespace Orchardy::Scripts::Progress
