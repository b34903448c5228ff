#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Orchardy::Scripts::Rewards {

// Kinds of the older reward record. The value 1 names no kind: it was retired
// and must stay unused, because saved stacks still hold the numbers.
enum class ERewardType : int32_t {
    General = 0,
    CoinCurrency = 2,
    EnergyCurrency = 3,
    GemCurrency = 4,
    MortarTool = 5,
    FlaskTool = 6,
    StoryMessenger = 7,
    Renovation = 8,
    Pot = 9,
    Xp = 10,
    RoomUnlock = 11,
    CoinCraze = 12,
    StickerPack = 13,
    Cleanup = 14,
};

// True when the number names one of the kinds above; anything read from a
// save or a table goes through this before it becomes an ERewardType.
bool IsKnownRewardType(int64_t value);

// The kind for a loaded number, or none when the number names no kind.
std::optional<ERewardType> RewardTypeFromNumber(int64_t value);

// The kind's name ("CoinCurrency"); empty for a value that names no kind.
std::string_view RewardTypeName(ERewardType type);

} // namespace Orchardy::Scripts::Rewards
