/*
 * Finds the tower view while the step is prepared, then plays its intro in a detached coroutine
 * that ends in either completion or failure. That coroutine can outlive the controller, so the two
 * share the _alive flag, and self is touched only after the flag has been read as true.
 * PrepareExecution must run before Execute, which otherwise finds no view and fails the step.
 */
#include "tower/steps/TowerIntroStepController.h"

#include "tower/view/ITowerSceneView.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Forget.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Tower {

std::shared_ptr<TowerIntroStepController> TowerIntroStepController::Create(di::Resolver& resolver) {
    // Optional here: scenes (no scene manager).
    return std::make_shared<TowerIntroStepController>(resolver.TryResolve<platform::scene::SceneManager>());
}

void TowerIntroStepController::PrepareExecution(Action onPrepared) {
    _towerView = _scenes ? _scenes->FindFirstObjectOfType<ITowerSceneView>() : nullptr;
    onPrepared();
}

void TowerIntroStepController::Execute(Action onComplete) {
    if (!_towerView) {
        FailExecution(std::make_exception_ptr(std::runtime_error(
            fmt::format("TowerIntroStep {}: no tower view in the loaded scenes; the intro cannot play", stepData->id))));
        return;
    }
    task::Forget(PlayIntro(_alive, this, _towerView, std::move(onComplete)));
}

// Clears the flag before the base class is disposed, so an intro still playing returns without
// touching the controller.
void TowerIntroStepController::Dispose() {
    *_alive = false;
    StepController::Dispose();
}

// Holds the flag, not the controller: it may be disposed while the intro plays.
task::Task<void> TowerIntroStepController::PlayIntro(std::shared_ptr<bool> alive, TowerIntroStepController* self,
                                                     ITowerSceneView* towerView, Action onComplete) {
    // The error is kept until after the alive check, so a disposed controller gets neither a
    // failure nor a completion.
    std::exception_ptr error;
    try {
        co_await towerView->PlayTowerIntro();
    } catch (...) {
        error = std::current_exception();
    }
    if (!*alive) co_return;
    if (error) {
        self->FailExecution(error);
        co_return;
    }
    if (onComplete) onComplete();
}

} // namespace Orchardy::Scripts::Tower
