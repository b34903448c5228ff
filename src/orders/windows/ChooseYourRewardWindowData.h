#pragma once
#include "core/windows/WindowData.h"
#include "rewards/records/RewardData.h"

#include "platform/task/CompletionSource.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::render {
struct Sprite;
}

namespace Orchardy::Scripts::Orders {

// The rewards a player-pick generator offers. `result` gets the chosen item
// id, or none when the window goes away without a choice; copies share it.
struct ChooseYourRewardWindowData : Core::WindowData {
    ChooseYourRewardWindowData(std::vector<Rewards::RewardData> rewards, const platform::render::Sprite* chestIcon)
        : rewards(std::move(rewards)), chestIcon(chestIcon) {}

    std::vector<Rewards::RewardData> rewards;
    const platform::render::Sprite* chestIcon = nullptr;
    task::CompletionSource<std::optional<std::string>> result;
};

} // namespace Orchardy::Scripts::Orders
