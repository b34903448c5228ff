/*
 * Supplies the mission chain as fixed data and the sentence that tells the player what the current
 * mission asks for. The event looks missions up by their position in the returned list and saves
 * that position, so the order of entries is part of the save format.
 */
#include "events/starter_bonus/StarterBonusMission.h"

#include <fmt/core.h>

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

using Rewards::ERewardType;
using Rewards::PendingRewardData;

// The chores text counts down: goal 3 with 1 chore done reads "2". The level text shows the goal
// itself and ignores the chore count.
std::string StarterBonusMissionData::GetDescription(int choresCompleted) const {
    switch (missionType) {
    case EMissionType::Level:
        return fmt::format("Upgrade to level <b><color=#FDE516>{}</color></b> to unlock next reward!", missionGoal);
    case EMissionType::Chores:
        return fmt::format("Finish <b><color=#FDE516>{}</color></b> more chores to unlock next reward!",
                           missionGoal - choresCompleted);
    }
    // Reached just for a mission type outside the two enumerators.
    return "";
}

// Inserting, removing or reordering entries moves players with a saved index to a different
// mission. Index 0 is the chores mission, and from index 1 on the level goal is the index plus 2,
// so index 20 holds level 22.
std::vector<StarterBonusMissionData> StarterBonusConfigHelper::GetMissionsData() {
    const auto energy = [](int n) { return PendingRewardData("EnergyCurrency1", n, ERewardType::EnergyCurrency); };
    const auto gems = [](int n) { return PendingRewardData("GemCurrency1", n, ERewardType::GemCurrency); };
    const auto item = [](const char* id) { return PendingRewardData(id, 1, ERewardType::General); };
    const auto pack = [](const char* id) { return PendingRewardData(id, 1, ERewardType::StickerPack); };
    const auto craze = [](int n) { return PendingRewardData("CoinCraze", n, ERewardType::CoinCraze); };
    // Gives each level mission exactly two rewards, in the order written.
    const auto level = [](int goal, PendingRewardData a, PendingRewardData b) {
        return StarterBonusMissionData{EMissionType::Level, goal, {std::move(a), std::move(b)}};
    };
    return {
        {EMissionType::Chores, 3, {energy(25), gems(10)}},
        level(3, energy(25), item("GiftBoxGenerator1")),
        level(4, gems(10), item("TreasuresPotGenerator2")),
        level(5, item("SkipperGenerator1"), item("TreasuresPotGenerator2")),
        level(6, gems(10), item("ClonerBooster1")),
        level(7, item("PyroCasketGenerator1"), pack("common_pack")),
        level(8, item("TreasuresPotGenerator3"), pack("uncommon_pack")),
        level(9, energy(50), gems(10)),
        level(10, craze(5), pack("rare_pack")),
        level(11, gems(10), pack("epic_pack")),
        level(12, item("PyroCasketGenerator2"), pack("uncommon_pack")),
        level(13, item("ClonerBooster4"), pack("rare_pack")),
        level(14, item("SplitterBooster2"), pack("epic_pack")),
        level(15, energy(75), pack("uncommon_pack")),
        level(16, item("PyroCharcoalGenerator1"), pack("rare_pack")),
        level(17, craze(5), pack("uncommon_pack")),
        level(18, item("TreasuresPotGenerator3"), gems(10)),
        level(19, item("EnergyCurrency4"), pack("rare_pack")),
        level(20, item("ChocoBoxGenerator1"), pack("epic_pack")),
        level(21, item("PyroCasketGenerator1"), gems(10)),
        level(22, item("CyrGoldenDomeGenerator1"), pack("uncommon_pack")),
    };
}

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
