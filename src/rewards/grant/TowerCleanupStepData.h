#pragma once
#include "story/engine/TowerRenovationStepData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Cleans several clusters of one tower room up in one scene. Reward payments build these steps themselves; no chapter file names them.
class TowerCleanupStepData : public TowerRenovationStepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerCleanupStepData";

    std::vector<std::string> clusterIds;

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerCleanupStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
