/*
 * Pairs five step data types with their controllers in the story's registry, each under its own
 * rank, from 1300 for the intro to 1304 for the camera focus. The ranks are consecutive offsets
 * from one base, so a change to kFirstRank moves all five together and keeps their order.
 */
#include "tower/steps/TowerStepControllers.h"

#include "tower/steps/TowerCameraFocusStepController.h"
#include "tower/steps/TowerCleanupStepController.h"
#include "tower/steps/TowerIntroStepController.h"
#include "tower/steps/TowerRoomUnlockStepController.h"
#include "tower/steps/TowerStylingStepController.h"

#include "story/controllers/StepControllerRegistry.h"

namespace Orchardy::Scripts::Tower {

namespace {
// None of the five derives from another; the renovation base they share has no controller.
constexpr int kFirstRank = 1300;
} // namespace

void RegisterTowerStepControllers(Story::StepControllers::StepControllerRegistry& registry) {
    namespace Data = Story::StepControllers::Data;
    registry.Register<Data::TowerIntroStepData, TowerIntroStepController>(kFirstRank);
    registry.Register<Data::TowerRoomUnlockStepData, TowerRoomUnlockStepController>(kFirstRank + 1);
    registry.Register<Data::TowerStylingStepData, TowerStylingStepController>(kFirstRank + 2);
    registry.Register<Data::TowerCleanupStepData, TowerCleanupStepController>(kFirstRank + 3);
    registry.Register<Data::TowerCameraFocusStepData, TowerCameraFocusStepController>(kFirstRank + 4);
}

} // namespace Orchardy::Scripts::Tower
