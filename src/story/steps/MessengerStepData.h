/*
 * Describes a messenger step as plain data: one scenario id on top of the common step fields.
 */
#pragma once
#include "story/engine/StepData.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Plays a story messenger scenario and waits for it.
class MessengerStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.MessengerStepData";
    static constexpr const char* STEP_TYPE = "MessengerStep";

    std::string scenarioId;

    void ReadFields(const StepFields& fields) override;
    // Copies through the concrete type, so scenarioId is kept even though the result is held as a
    // StepData.
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<MessengerStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
