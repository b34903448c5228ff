#pragma once
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Rewards {

class RewardData;

// Type keys of RewardData; each is compared exactly.
struct RewardType {
    static constexpr std::string_view CONTAINER = "Container";
    static constexpr std::string_view GENERAL = "General";
    static constexpr std::string_view XP = "Xp";
    static constexpr std::string_view CURRENCY = "Currency";
    static constexpr std::string_view COIN_CURRENCY = "CoinCurrency";
    static constexpr std::string_view ENERGY_CURRENCY = "EnergyCurrency";
    static constexpr std::string_view GEM_CURRENCY = "GemCurrency";
    static constexpr std::string_view STICKER_PACK = "StickerPack";
    static constexpr std::string_view MINI_MERGE_GENERAL = "MiniMergeGeneral";
    static constexpr std::string_view MERGE_FIELD_GENERAL = "MergeFieldGeneral";
    static constexpr std::string_view ROOM_UNLOCK = "RoomUnlock";
    static constexpr std::string_view RENOVATION = "Renovation";
    static constexpr std::string_view CLEANUP = "Cleanup";
    static constexpr std::string_view STORY_MESSENGER = "StoryMessenger";
    static constexpr std::string_view COIN_CRAZE = "CoinCraze";
    static constexpr std::string_view MORTAR_TOOL = "MortarTool";
    static constexpr std::string_view FLASK_TOOL = "FlaskTool";
    static constexpr std::string_view POT = "Pot";

    // The currency storage a currency reward feeds: for "Currency" the id
    // without its digits ("GemCurrency1" -> "GemCurrency"), else the type.
    static std::string EvaluateCurrencyType(const RewardData& rewardData);
};

} // namespace Orchardy::Scripts::Rewards
