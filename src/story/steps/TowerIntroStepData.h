#pragma once
#include "story/engine/StepData.h"

#include <memory>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Plays the tower's intro sequence; meant for the tower scene.
class TowerIntroStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerIntroStepData";
    static constexpr const char* STEP_TYPE = "TowerIntroStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerIntroStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
