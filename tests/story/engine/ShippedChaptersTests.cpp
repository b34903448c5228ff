#include "story/controllers/StepControllerRegistry.h"
#include "story/engine/StepData.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/engine/UnknownStepData.h"
#include "story/steps/StoryStepKinds.h"
#include "tower/steps/TowerStepControllers.h"

#include "../chapters/TextFiles.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Story;

// A new save promises these chapters: each must ship, and every step must be
// of a kind the game can run, or the first start would fail its story.
TEST(ShippedChapters, EveryPromisedChapterShipsWithRunnableSteps) {
    StoryConfigRepository config(TextFiles::Shipped(), StepTypeRegistry::WithKnownKinds());
    config.Load("StoryConfig");
    // The kinds the game registers: the engine's, the story's steps and the tower's.
    auto controllers = StepControllers::StepControllerRegistry::WithKnownKinds();
    StepControllers::RegisterStoryStepControllers(controllers);
    Orchardy::Scripts::Tower::RegisterTowerStepControllers(controllers);
    for (const char* id : {"intro", "tutorial_core_gameplay", "tutorial_core_gameplay_2"}) {
        const auto it = config.storyChapters().find(id);
        ASSERT_NE(it, config.storyChapters().end()) << id;
        ASSERT_FALSE(it->second.steps.empty()) << id;
        for (const auto& step : it->second.steps) {
            EXPECT_EQ(dynamic_cast<const StepControllers::Data::UnknownStepData*>(step.get()), nullptr) << step->id;
            EXPECT_NE(controllers.Find(*step), nullptr) << step->id;
        }
    }
    const auto& intro = config.storyChapters().at("intro").steps;
    ASSERT_TRUE(intro[0]->condition());
    EXPECT_EQ(intro[0]->condition()->sceneName, SceneName::TowerScene) << "the first chapter waits for the tower";
}
