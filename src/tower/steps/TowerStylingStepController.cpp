/*
 * Turns the step's room and cluster id into one style change request that carries the step's
 * completion as its callback.
 */
#include "tower/steps/TowerStylingStepController.h"

#include "tower/model/ITowerService.h"

namespace Orchardy::Scripts::Tower {

void TowerStylingStepController::Execute(Action onComplete) {
    _towerService->RequestChangeStyle(StyleChangeRequestData{stepData->roomId, stepData->clusterId, std::move(onComplete)});
}

} // namespace Orchardy::Scripts::Tower
