#include "story/engine/TowerRenovationStepData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void TowerRenovationStepData::setCondition(std::optional<StepCondition> condition) {
    if (condition) condition->sceneName = SceneName::TowerScene;
    _towerCondition = std::move(condition);
}

void TowerRenovationStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("roomId", roomId);
    fields.Read("clusterId", clusterId);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
