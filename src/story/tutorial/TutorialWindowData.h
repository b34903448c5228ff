#pragma once
#include "core/windows/WindowData.h"
#include "story/steps/tutorial/TutorialStepsData.h"

#include "platform/task/CompletionSource.h"

#include <memory>

namespace Orchardy::Scripts::Story {

// What the tutorial window is opened with: the step's own record, which it
// only reads, and the source it completes once the player has done the one
// interaction asked.
struct TutorialWindowData : Core::WindowData {
    TutorialWindowData(std::shared_ptr<const StepControllers::Data::TutorialInteractionStepData> interactionData,
                       task::CompletionSource<void> tcs)
        : interactionData(std::move(interactionData)), tcs(std::move(tcs)) {}

    std::shared_ptr<const StepControllers::Data::TutorialInteractionStepData> interactionData;
    task::CompletionSource<void> tcs;
};

} // namespace Orchardy::Scripts::Story
