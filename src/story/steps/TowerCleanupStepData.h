#pragma once
#include "story/engine/TowerRenovationStepData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Cleans several clusters of one tower room up in one scene; the base's
// `clusterId` is read but not used. Reward payments build these steps too,
// and chapter files name them by their step type.
class TowerCleanupStepData : public TowerRenovationStepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerCleanupStepData";
    static constexpr const char* STEP_TYPE = "TowerCleanupStep";

    std::vector<std::string> clusterIds;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerCleanupStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
