/*
 * Checks that player progress survives being saved and loaded, and that loading repairs a record
 * that disagrees with itself. The tests play through ProgressWorld, turn the service's save into
 * JSON and back, and load it into a service that then reports level, XP, chore position and
 * completed chores. One test looks at the registration and the JSON form alone.
 */
#include "progress/level/ProgressWorld.h"

#include "core/save/PersistentRegistry.h"

#include <gtest/gtest.h>

namespace progresstest {
namespace {

TEST(ProgressSave, DefaultsStartAtLevelOneOnTheFirstChore) {
    ProgressWorld world;
    auto save = *world.progress->GetSave();
    EXPECT_EQ(save.playerLevel, 1);
    EXPECT_EQ(save.playerLevelXpProgress, 0);
    EXPECT_EQ(save.playerTotalXpProgress, 0);
    EXPECT_EQ(save.currentDayId, "day_1");
    EXPECT_EQ(save.currentDay, 1);
    EXPECT_EQ(save.currentChoreIndex, 0);
    EXPECT_EQ(save.currentChorePriceOverride, 0);
    EXPECT_EQ(save.currentChorePriceMultiplier, 1.0f);
    EXPECT_EQ(save.completedChores, std::vector<std::string>{});
}

TEST(ProgressSave, ReloadRestoresLevelExperienceAndStoryPosition) {
    ProgressWorld world;
    world.progress->PromiseXp(130);
    world.progress->IncrementXp(130);
    // The first chore of day_1 costs 500 coins, so exactly that much lets the requirement pass;
    // completing it moves the index from 0 to 1 and records the id day_1_0.
    world.wallet->coins.Add(500, "test");
    ASSERT_TRUE(world.progress->dayChoreRequirementData()->tryPass());
    (void)world.progress->CompleteChore();

    // The record is taken before Start, which replaces the service it comes from.
    auto record = world.SavedRecord();
    world.Start(record);

    EXPECT_EQ(world.level(), 2);
    EXPECT_EQ(world.levelXp(), 30);
    EXPECT_EQ(world.progress->playerTotalXpProgressRx().Value(), 130);
    EXPECT_EQ(world.position().currentDayId(), "day_1");
    EXPECT_EQ(world.position().currentChoreIndex(), 1);
    EXPECT_TRUE(world.progress->IsChoreCompleted("day_1_0"));
}

TEST(ProgressSave, LoadingCorrectsOrFillsWhatTheRecordLacks) {
    struct Case {
        const char* name;
        const char* json;
        int level;
        int levelXp;
        float multiplier;
        bool keepsCompletedInMemory;
    };
    // A total of 150 pays 100 for level 2 and 50 for level 3, so the first record, which claims
    // level 1, loads as level 3 with 0 XP.
    const Case cases[] = {
        {"level and XP that disagree with the total are validated", R"({"playerLevel": 1, "playerLevelXpProgress": 0, "playerTotalXpProgress": 150})", 3, 0, 1.0f, true},
        {"a zero multiplier loads as 1", R"({"playerLevel": 1, "playerTotalXpProgress": 0, "currentChorePriceMultiplier": 0})", 1, 0, 1.0f, true},
        {"a negative multiplier loads as 1", R"({"playerLevel": 1, "currentChorePriceMultiplier": -2.5})", 1, 0, 1.0f, true},
        {"a positive multiplier is kept", R"({"playerLevel": 1, "currentChorePriceMultiplier": 1.5})", 1, 0, 1.5f, true},
        {"a completed list replaces the one in memory", R"({"playerLevel": 1, "completedChores": ["day_9_0"]})", 1, 0, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressWorld world;
        PlayerProgressService::SaveData seeded;
        seeded.completedChores = std::vector<std::string>{"day_1_0"};
        // The first load puts day_1_0 in memory, so the second shows the difference between a
        // record with no completed list, which leaves it there, and one with a list, which
        // replaces it.
        world.progress->LoadSave(seeded, 1);

        world.progress->LoadSave(nlohmann::json::parse(c.json).get<PlayerProgressService::SaveData>(), 1);
        EXPECT_EQ(world.level(), c.level);
        EXPECT_EQ(world.levelXp(), c.levelXp);
        EXPECT_EQ(world.progress->GetSave()->currentChorePriceMultiplier, c.multiplier);
        EXPECT_EQ(world.progress->IsChoreCompleted("day_1_0"), c.keepsCompletedInMemory);
    }
}

TEST(ProgressSave, RecordIsRegisteredUnderTheServiceName) {
    Core::PersistentRegistry registry;
    PlayerProgressService::RegisterPersistence(registry);
    nlohmann::json json = Record(2, 5, 105);
    EXPECT_EQ(json.at("playerLevel"), 2);
    EXPECT_EQ(json.at("playerTotalXpProgress"), 105);
    EXPECT_FALSE(json.contains("completedChores")) << "an absent list is not written as empty";
    EXPECT_EQ(registry.Find(typeid(PlayerProgressService))->name(), "PlayerProgressService");
}

} // namespace
} // namespace progresstest
