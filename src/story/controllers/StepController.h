#pragma once
#include "story/controllers/StepControllerBase.h"
#include "story/engine/StepData.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Story::StepControllers {

// The base of every step kind's controller, typed by the record it accepts.
// StepController<StepData> itself runs "BaseStep" steps: it closes input,
// applies the step's condition and completes.
template <class T>
class StepController : public StepControllerBase {
public:
    static constexpr const char* NAME = "StepController";

    void Setup(std::shared_ptr<const Data::StepData> newStepData) override {
        auto typed = std::dynamic_pointer_cast<const T>(newStepData);
        if (!typed) {
            const std::string got = newStepData ? std::string(newStepData->fullName()) : std::string("null");
            throw std::invalid_argument("Expected " + std::string(T::FULL_NAME) + " but got " + got);
        }
        stepData = std::move(typed);
    }

    std::string_view typeName() const override { return NAME; }

    std::shared_ptr<const T> stepData;

protected:
    const Data::StepData& baseStepData() const override { return *stepData; }
};

} // namespace Orchardy::Scripts::Story::StepControllers
