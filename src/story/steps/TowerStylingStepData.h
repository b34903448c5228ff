#pragma once
#include "story/engine/TowerRenovationStepData.h"

#include <memory>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Restyles one cluster of a tower room: `clusterId` names it. Reward
// payments build these steps too, and chapter files name them by their step type.
class TowerStylingStepData : public TowerRenovationStepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerStylingStepData";
    static constexpr const char* STEP_TYPE = "TowerStylingStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerStylingStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
