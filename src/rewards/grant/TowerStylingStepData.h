#pragma once
#include "story/engine/TowerRenovationStepData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Restyles one cluster of a tower room. Reward payments build these steps themselves; no chapter file names them.
class TowerStylingStepData : public TowerRenovationStepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerStylingStepData";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerStylingStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
