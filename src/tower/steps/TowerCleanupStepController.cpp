/*
 * Turns the step's room and cluster ids into one cleanup request that carries the step's
 * completion as its callback.
 */
#include "tower/steps/TowerCleanupStepController.h"

#include "tower/model/ITowerService.h"

namespace Orchardy::Scripts::Tower {

void TowerCleanupStepController::Execute(Action onComplete) {
    _towerService->RequestCleanup(StyleCleanupRequestData{stepData->roomId, stepData->clusterIds, std::move(onComplete)});
}

} // namespace Orchardy::Scripts::Tower
