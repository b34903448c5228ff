#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Story {

namespace StepControllers::Data {
class TutorialInteractionStepData;
}

// Only forward: a started tutorial never runs again.
enum class ETutorialState { None = 0, Active = 1, Started = 2 };

// The feature tutorials' states, and the tutorial window for the story's
// tutorial steps.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    // Opens the tutorial window with this very record; ends when it has opened.
    virtual task::Task<void> CreateTutorialWindowAsync(
        std::shared_ptr<const StepControllers::Data::TutorialInteractionStepData> data) = 0;
    // Ends when the current tutorial window reports its interaction done.
    virtual task::Task<void> TutorialPlaysAsync() = 0;
    // Creates the tutorial's record when missing and activates it when it has
    // not run; otherwise logs that it is already active or completed.
    virtual void ActivateTutorial(const std::string& tutorialId) = 0;
    virtual void StartTutorial(const std::string& tutorialId) = 0;
    // An id never seen gets a record in None, saved from then on.
    virtual const rx::IReadOnlyReactiveProperty<ETutorialState>& GetTutorialState(const std::string& id) = 0;
};

} // namespace Orchardy::Scripts::Story
