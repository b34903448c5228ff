#include "tower/steps/TowerIntroStepController.h"

#include "tower/screen/ITowerSceneView.h"
#include "ui/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace Orchardy::Scripts::Tower {

namespace {

// Takes what it needs by value: the controller may be disposed while the intro plays.
task::Task<void> PlayIntro(ITowerSceneView* towerView, std::function<void()> onComplete) {
    if (!towerView) throw std::runtime_error("TowerIntroStep: no tower view in the loaded scenes; the intro cannot play");
    co_await towerView->PlayTowerIntro();
    if (onComplete) onComplete();
}

} // namespace

std::shared_ptr<TowerIntroStepController> TowerIntroStepController::Create(di::Resolver& resolver) {
    return std::make_shared<TowerIntroStepController>(resolver.TryResolve<platform::scene::SceneManager>());
}

void TowerIntroStepController::PrepareExecution(Action onPrepared) {
    _towerView = _scenes ? _scenes->FindFirstObjectOfType<ITowerSceneView>() : nullptr;
    onPrepared();
}

void TowerIntroStepController::Execute(Action onComplete) {
    Core::DebugExtension::ForgetWithReport(PlayIntro(_towerView, std::move(onComplete)));
}

} // namespace Orchardy::Scripts::Tower
