#include "rewards/presentation/RewardsPriorityResolver.h"

#include <array>
#include <utility>

namespace Orchardy::Scripts::Rewards {

int RewardsPriorityResolver::Resolve(std::string_view type) {
    // Currencies and experience land before the story and room flows they may unlock.
    static constexpr std::array<std::pair<std::string_view, int>, 11> kPriorities{{
        {"Xp", 0}, {"General", 0}, {"Currency", 0}, {"CoinCurrency", 0}, {"GemCurrency", 0},
        {"EnergyCurrency", 0}, {"StickerPack", 0}, {"StoryMessenger", 1}, {"RoomUnlock", 2},
        {"Cleanup", 3}, {"Renovation", 4},
    }};
    for (const auto& [key, priority] : kPriorities)
        if (key == type) return priority;
    return kUnordered;
}

} // namespace Orchardy::Scripts::Rewards
