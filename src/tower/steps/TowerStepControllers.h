#pragma once

namespace Orchardy::Scripts::Story::StepControllers {
class StepControllerRegistry;
}

namespace Orchardy::Scripts::Tower {

// Adds the five tower step kinds to the story's controllers.
void RegisterTowerStepControllers(Story::StepControllers::StepControllerRegistry& registry);

} // namespace Orchardy::Scripts::Tower
