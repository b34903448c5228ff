#pragma once
#include "story/engine/StepData.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Base of the tower styling and cleanup kinds. Such steps always play in the
// tower, whatever scene the chapter file writes, so setting a condition pins
// its scene to TowerScene. Named in chapter files only by its full name.
class TowerRenovationStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerRenovationStepData";

    std::string roomId;
    std::string clusterId;

    const std::optional<StepCondition>& condition() const override { return _towerCondition; }
    void setCondition(std::optional<StepCondition> condition) override;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override;
    std::string_view fullName() const override { return FULL_NAME; }

private:
    std::optional<StepCondition> _towerCondition;
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
