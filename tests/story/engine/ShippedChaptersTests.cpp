/*
 * Loads the shipped story config and checks it against the step kinds the game registers and
 * against the other shipped assets. The first test covers the three chapters a new save promises;
 * the second walks the whole config. For the second, ids of chores, chats, rooms and tower objects
 * are first gathered into sets from the JSON assets, then each step is cast to the kinds that name
 * such an id and looked up in the matching set. The step types used for parsing and the
 * controllers used for running come from separate registries, so a new step kind has to be known
 * to both.
 */
#include "story/controllers/StepControllerRegistry.h"
#include "story/engine/StepData.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/engine/UnknownStepData.h"
#include "story/steps/StoryStepKinds.h"
#include "tower/steps/TowerStepControllers.h"

#include "story/steps/MessengerStepData.h"
#include "story/steps/TowerCameraFocusStepData.h"
#include "story/steps/TowerRoomUnlockStepData.h"
#include "story/steps/chores/ChoreStepsData.h"
#include "story/steps/orders/OrderStepsData.h"
#include "story/steps/scene/SceneStepsData.h"

#include "support/TempDir.h"

#include "../chapters/TextFiles.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Story;

// A new save promises these chapters: each must ship, and every step must be
// of a kind the game can run, or the first start would fail its story.
TEST(ShippedChapters, EveryPromisedChapterShipsWithRunnableSteps) {
    StoryConfigRepository config(TextFiles::Shipped(), StepTypeRegistry::WithKnownKinds());
    config.Load("StoryConfig");
    // The kinds the game registers: the engine's, the story's steps and the tower's.
    auto controllers = StepControllers::StepControllerRegistry::WithKnownKinds();
    // The known kinds alone don't cover the chapters: the story's and the tower's controllers are
    // added to the same registry, and both calls must come before the first Find.
    StepControllers::RegisterStoryStepControllers(controllers);
    Orchardy::Scripts::Tower::RegisterTowerStepControllers(controllers);
    for (const char* id : {"intro", "tutorial_core_gameplay", "tutorial_core_gameplay_2"}) {
        const auto it = config.storyChapters().find(id);
        // These two stop the test at once, since the lines below dereference the iterator and use
        // the first step.
        ASSERT_NE(it, config.storyChapters().end()) << id;
        ASSERT_FALSE(it->second.steps.empty()) << id;
        for (const auto& step : it->second.steps) {
            // Two separate questions: whether parsing recognised the kind, and whether a
            // controller is registered for it. A kind added to one registry and forgotten in the
            // other fails just one of the two checks.
            EXPECT_EQ(dynamic_cast<const StepControllers::Data::UnknownStepData*>(step.get()), nullptr) << step->id;
            EXPECT_NE(controllers.Find(*step), nullptr) << step->id;
        }
    }
    const auto& intro = config.storyChapters().at("intro").steps;
    // The condition is optional, so it has to be present before its scene is read on the next
    // line.
    ASSERT_TRUE(intro[0]->condition());
    EXPECT_EQ(intro[0]->condition()->sceneName, SceneName::TowerScene) << "the first chapter waits for the tower";
}

namespace {

// The path is relative to the assets folder of the source tree. A missing file reads as empty
// input, on which parse throws, so an absent asset fails the test instead of giving an empty
// document.
nlohmann::json ReadAsset(const std::string& relative) {
    std::ifstream in(testsupport::SourceDir() / "assets" / relative);
    return nlohmann::json::parse(in);
}

// Collects string values of "name" at any depth, since tower objects nest. Members of an object
// are visited whether or not it has a name itself; numbers, strings and other plain values end the
// recursion.
void CollectNodeNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (auto name = node.find("name"); name != node.end() && name->is_string()) names.insert(name->get<std::string>());
        for (const auto& [key, value] : node.items()) CollectNodeNames(value, names);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectNodeNames(value, names);
    }
}

} // namespace

// Every shipped chapter, not only the first ones: its steps are of kinds the
// game runs, it ends on a committing step (a chapter that holds the events
// queue holds every popup), and what it names exists: chores, chats, rooms,
// tower objects, rewards. Every chapter a chore starts ships, and so does
// every chat a chore pays.
TEST(ShippedChapters, EveryChapterRunsEndsOnACommitAndNamesWhatTheGameHas) {
    StoryConfigRepository config(TextFiles::Shipped(), StepTypeRegistry::WithKnownKinds());
    config.Load("StoryConfig");
    auto controllers = StepControllers::StepControllerRegistry::WithKnownKinds();
    StepControllers::RegisterStoryStepControllers(controllers);
    Orchardy::Scripts::Tower::RegisterTowerStepControllers(controllers);

    const nlohmann::json progress = ReadAsset("config/PlayerProgressConfig.json");
    std::set<std::string> chores;
    std::set<std::string> startedByChores;
    std::set<std::string> chatsPaid;
    for (const auto& document : progress["dayProgressJsons"]) {
        const auto& day = document["text"];
        for (size_t i = 0; i < day["chores"].size(); ++i) {
            const auto& chore = day["chores"][i];
            // A chore carries no id of its own here: it is the day's id, an underscore and the
            // chore's position counted from zero. The second chore of a day "day3" becomes
            // "day3_1". fullChoreId() of a chore step has to build the same form, so moving a
            // chore within its day changes which steps find it.
            chores.insert(day["id"].get<std::string>() + "_" + std::to_string(i));
            // "triggerEvents" may be left out of a chore, which then starts no chapter. The day's
            // "id" and "chores" and the chore's "rewards" have no such fallback and must be
            // present.
            for (const auto& chapter : chore.value("triggerEvents", nlohmann::json::array())) startedByChores.insert(chapter.get<std::string>());
            // Ids of rewards with type 7 are taken as chat ids; they must turn up among the
            // messenger scenarios at the end of the test.
            for (const auto& reward : chore["rewards"])
                if (reward["type"] == 7) chatsPaid.insert(reward["id"].get<std::string>());
        }
    }
    std::set<std::string> chats;
    // Kept in locals: a loop over a member of a temporary would read a destroyed document.
    const nlohmann::json messenger = ReadAsset("config/StoryMessengerConfig.json");
    for (const auto& scenario : messenger["storyMessengerScenarios"]) chats.insert(scenario["id"].get<std::string>());
    std::set<std::string> rooms;
    const nlohmann::json tower = ReadAsset("config/TowerConfig.json");
    for (const auto& room : tower["towerRooms"]) rooms.insert(room["towerRoomId"].get<std::string>());
    std::set<std::string> towerNodes;
    CollectNodeNames(ReadAsset("tower/TowerWorld.json"), towerNodes);

    std::set<std::string> kindsUsed;
    for (const auto& [id, chapter] : config.storyChapters()) {
        SCOPED_TRACE(id);
        // Has to stop the test here, because back() on the next line needs at least one step.
        ASSERT_FALSE(chapter.steps.empty());
        EXPECT_TRUE(chapter.steps.back()->commitChapter) << "the chapter ends on a committing step";
        for (const auto& step : chapter.steps) {
            EXPECT_EQ(dynamic_cast<const StepControllers::Data::UnknownStepData*>(step.get()), nullptr) << step->id;
            EXPECT_NE(controllers.Find(*step), nullptr) << step->id;
            // Kept by kind name, so a kind used by many steps counts once in the total checked at
            // the end.
            kindsUsed.insert(std::string(step->fullName()));
            using namespace StepControllers::Data;
            // Each cast gives null for a step of another kind, so a step is checked just for the
            // ids its own kind holds. A new kind that names a chore, room or object needs its own
            // block here, or a wrong id in it goes unnoticed.
            if (auto* chore = dynamic_cast<const ChoreStepData*>(step.get())) {
                EXPECT_TRUE(chores.count(chore->fullChoreId())) << step->id << " names no chore " << chore->fullChoreId();
            }
            if (auto* chat = dynamic_cast<const MessengerStepData*>(step.get())) {
                EXPECT_TRUE(chats.count(chat->scenarioId)) << step->id << " names no chat " << chat->scenarioId;
            }
            if (auto* room = dynamic_cast<const TowerRoomUnlockStepData*>(step.get())) {
                EXPECT_TRUE(rooms.count(room->roomId)) << step->id << " names no room " << room->roomId;
            }
            if (auto* focus = dynamic_cast<const TowerCameraFocusStepData*>(step.get())) {
                EXPECT_TRUE(towerNodes.count(focus->targetName)) << step->id << " focuses on nothing: " << focus->targetName;
            }
            if (auto* grant = dynamic_cast<const GrantRewardStepData*>(step.get())) {
                // The rewards are optional, and the next line dereferences them.
                ASSERT_TRUE(grant->rewards.has_value()) << step->id;
                EXPECT_FALSE(grant->rewards->empty()) << step->id;
            }
            if (auto* hud = dynamic_cast<const UiVisibilityStepData*>(step.get())) {
                EXPECT_FALSE(hud->sourceId.empty()) << step->id;
            }
        }
    }
    // Runs after the walk over the chapters and in the other direction: here the chores name
    // chapters and chats, and the story and messenger configs must have them.
    for (const std::string& chapter : startedByChores) EXPECT_TRUE(config.storyChapters().count(chapter)) << "a chore starts " << chapter;
    for (const std::string& chat : chatsPaid) EXPECT_TRUE(chats.count(chat)) << "a chore pays the chat " << chat;
    // The loop above passes trivially when no chat was collected. This known chat and the minimum
    // of three show that the chore rewards were really read.
    EXPECT_TRUE(chatsPaid.count("garden_first_harvest")) << "the garden chat plays between days";
    EXPECT_GE(chatsPaid.size(), 3u);
    EXPECT_GE(kindsUsed.size(), 20u) << "the chapters use most kinds the story has";
}
