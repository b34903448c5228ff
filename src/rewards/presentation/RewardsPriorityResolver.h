#pragma once
#include <string_view>

namespace Orchardy::Scripts::Rewards {

// Presentation order of reward kinds in a batch: lower lands first.
class RewardsPriorityResolver {
public:
    static constexpr int kUnordered = 999999;
    static int Resolve(std::string_view type);
};

} // namespace Orchardy::Scripts::Rewards
