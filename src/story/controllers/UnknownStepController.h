#pragma once
#include "story/controllers/StepController.h"
#include "story/engine/UnknownStepData.h"

namespace Orchardy::Scripts::Story::StepControllers {

// A step whose kind the chapter file named wrongly (already reported when the
// file loaded): it completes at once, touching neither input nor the ready
// callback, so the chapter goes on with its next step.
class UnknownStepController final : public StepController<Data::UnknownStepData> {
public:
    static constexpr const char* NAME = "UnknownStepController";
    std::string_view typeName() const override { return NAME; }

protected:
    bool isAwaitable() const override { return false; }
};

} // namespace Orchardy::Scripts::Story::StepControllers
