#pragma once
#include "story/service/IStorySate.h"
#include "story/engine/StepCondition.h"
#include "story/engine/StoryChapterData.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Story {

namespace StepControllers {
class IStepController;
namespace Data {
class StepData;
}
} // namespace StepControllers

// The story's one chapter position: the chapter, its current step with the
// controller running it, and the condition carried from step to step.
class StoryState final : public IStorySate {
public:
    struct Chapter {
        std::shared_ptr<const StoryChapterData> data;
        std::optional<std::string> id() const { return data ? std::optional<std::string>(data->id) : std::nullopt; }
    };
    struct Step {
        // The running copy of the chapter's record: its condition is completed
        // from the previous steps.
        std::shared_ptr<StepControllers::Data::StepData> data;
        bool isFinished = true;
        std::shared_ptr<StepControllers::IStepController> controller;
        std::string id() const;
        int index() const;
    };

    Chapter chapter;
    Step step;
    std::optional<StepCondition> lastCondition;

    std::optional<std::string> chapterId() const override { return chapter.id(); }
    int stepIndex() const override { return step.index(); }
};

} // namespace Orchardy::Scripts::Story
