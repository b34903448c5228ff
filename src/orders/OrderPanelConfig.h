#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::Orders {

// The orders panel's tuning and art: one delay in seconds per reward-group
// rank (read by the reward flights and the delayed extra grants), the card
// template, the icon of each reward class and the decor per client. Sprites
// are named as the interface's sprite source knows them.
//
// Asset JSON: {"rewardGroupDelays": [..], "orderViewTemplate": "<address>",
// "rewardIcons": {"CoinsOrderReward": "<sprite>", ..}, "orderDecorFrames":
// {"<client id>": "<sprite>"}, "orderCraftTimeDecorBackgrounds": {..},
// "ingredientMatchStateBackgrounds": {"Default": "<sprite>", "Matched": ..}}.
struct OrderPanelConfig {
    std::vector<float> _rewardGroupDelays{0.0f};
    std::string orderViewTemplate;
    // Reward class name ("CoinsOrderReward") to its icon.
    std::map<std::string, std::string> rewardIcons;
    std::map<std::string, std::string> orderDecorFrames;
    std::map<std::string, std::string> orderCraftTimeDecorBackgrounds;
    // By match state value (EIngredientMatchState).
    std::map<int32_t, std::string> ingredientMatchStateBackgrounds;

    // No delays give 0; a rank outside the list uses its nearest end.
    float RewardGroupDelayFor(int32_t group) const {
        if (_rewardGroupDelays.empty()) return 0.0f;
        const auto last = static_cast<int32_t>(_rewardGroupDelays.size()) - 1;
        return _rewardGroupDelays[static_cast<size_t>(std::clamp(group, 0, last))];
    }

    // The icon of a reward kind (the type a reward is held under); empty when there is none.
    std::string RewardIconFor(std::type_index rewardKind) const;

    // Null for text that is not such an object; broken members are named in
    // `problems` and keep their defaults.
    static std::shared_ptr<OrderPanelConfig> Read(std::string_view json, std::vector<std::string>* problems = nullptr);
};

// The class name of the order reward kinds the panel knows ("CoinsOrderReward",
// "EnergyOrderReward"); empty for any other.
std::string OrderRewardClassName(std::type_index rewardKind);

} // namespace Orchardy::Scripts::Orders
