/*
 * Holds the data of a step tied to a room and a cluster, reading both after the base fields, and
 * overrides the scene of its condition.
 */
#include "story/engine/TowerRenovationStepData.h"

#include "story/engine/StepFields.h"

#include <typeinfo>

namespace Orchardy::Scripts::Story::StepControllers::Data {

void TowerRenovationStepData::setCondition(std::optional<StepCondition> condition) {
    // An empty condition stays empty; none is created just to carry the scene.
    if (condition) condition->sceneName = SceneName::TowerScene;
    _towerCondition = std::move(condition);
}

std::shared_ptr<StepData> TowerRenovationStepData::Clone() const {
    // Kinds derived from this one override Clone themselves.
    if (typeid(*this) != typeid(TowerRenovationStepData)) return StepData::Clone();
    // The type is exact here, so the copy cannot slice off derived members.
    return std::make_shared<TowerRenovationStepData>(*this);
}

void TowerRenovationStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("roomId", roomId);
    fields.Read("clusterId", clusterId);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
