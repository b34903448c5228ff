/*
 * Tests loaded numbers against the reward kinds and gives each kind its text name. The range test
 * and the name table hold the same set of kinds separately, so a new kind has to be added to both.
 */
#include "rewards/records/ERewardType.h"

#include <array>
#include <utility>

namespace Orchardy::Scripts::Rewards {

namespace {

constexpr std::array<std::pair<ERewardType, std::string_view>, 14> kNames{{
    {ERewardType::General, "General"},
    {ERewardType::CoinCurrency, "CoinCurrency"},
    {ERewardType::EnergyCurrency, "EnergyCurrency"},
    {ERewardType::GemCurrency, "GemCurrency"},
    {ERewardType::MortarTool, "MortarTool"},
    {ERewardType::FlaskTool, "FlaskTool"},
    {ERewardType::StoryMessenger, "StoryMessenger"},
    {ERewardType::Renovation, "Renovation"},
    {ERewardType::Pot, "Pot"},
    {ERewardType::Xp, "Xp"},
    {ERewardType::RoomUnlock, "RoomUnlock"},
    {ERewardType::CoinCraze, "CoinCraze"},
    {ERewardType::StickerPack, "StickerPack"},
    {ERewardType::Cleanup, "Cleanup"},
}};

} // namespace

// 1 sits in the gap between the two ranges, so 0, 2 and 14 pass while -1, 1 and 15 fail.
bool IsKnownRewardType(int64_t value) { return value == 0 || (value >= 2 && value <= 14); }

std::optional<ERewardType> RewardTypeFromNumber(int64_t value) {
    if (!IsKnownRewardType(value)) return std::nullopt;
    return static_cast<ERewardType>(value);
}

std::string_view RewardTypeName(ERewardType type) {
    for (const auto& [kind, name] : kNames)
        if (kind == type) return name;
    // Reached by a number cast to the enum unchecked, such as 1.
    return {};
}

} // namespace Orchardy::Scripts::Rewards
