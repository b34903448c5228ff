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
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
