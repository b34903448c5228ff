/*
 * Fills a cleanup step: the renovation base reads its own fields first, then the list of clusters
 * is added.
 */
#include "story/steps/TowerCleanupStepData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void TowerCleanupStepData::ReadFields(const StepFields& fields) {
    TowerRenovationStepData::ReadFields(fields);
    fields.Read("clusterIds", clusterIds);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
