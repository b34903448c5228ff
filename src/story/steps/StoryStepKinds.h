#pragma once

namespace Orchardy::Scripts::Story::StepControllers {

class StepControllerRegistry;

// The controllers of the chore, tool, order, hint, timing, reward, scene,
// interface and feature-window steps, each at its place in the order kinds
// are tested.
void RegisterStoryStepControllers(StepControllerRegistry& registry);

} // namespace Orchardy::Scripts::Story::StepControllers
