#include "tower/steps/TowerCleanupStepController.h"

#include "tower/model/ITowerService.h"

#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Tower {

std::shared_ptr<TowerCleanupStepController> TowerCleanupStepController::Create(di::Resolver& resolver) {
    return std::make_shared<TowerCleanupStepController>(resolver.Resolve<ITowerService>());
}

void TowerCleanupStepController::Execute(Action onComplete) {
    _towerService->RequestCleanup(StyleCleanupRequestData{stepData->roomId, stepData->clusterIds, std::move(onComplete)});
}

} // namespace Orchardy::Scripts::Tower
