#include "tower/steps/TowerStylingStepController.h"

#include "tower/model/ITowerService.h"

#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Tower {

std::shared_ptr<TowerStylingStepController> TowerStylingStepController::Create(di::Resolver& resolver) {
    return std::make_shared<TowerStylingStepController>(resolver.Resolve<ITowerService>());
}

void TowerStylingStepController::Execute(Action onComplete) {
    _towerService->RequestChangeStyle(StyleChangeRequestData{stepData->roomId, stepData->clusterId, std::move(onComplete)});
}

} // namespace Orchardy::Scripts::Tower
