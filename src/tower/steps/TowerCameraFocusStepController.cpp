/*
 * Story step that moves the tower camera to a named scene node and reports completion when the
 * move ends. PrepareExecution looks up the camera controller, and Execute then finds the target
 * and starts the move, so they must run in that order. A missing camera or target is reported, and
 * the step still completes.
 */
#include "tower/steps/TowerCameraFocusStepController.h"

#include "tower/camera/TowerCameraController.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

#include <fmt/format.h>

#include <string>

namespace Orchardy::Scripts::Tower {

namespace {

// Depth first, so the first match in hierarchy order wins when names repeat. An inactive node ends
// the search of its whole subtree.
platform::scene::Node* FindActive(platform::scene::Node& node, std::string_view name) {
    if (!node.activeInHierarchy()) return nullptr;
    if (node.name() == name) return &node;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (platform::scene::Node* found = FindActive(*node.GetChild(i), name)) return found;
    return nullptr;
}

platform::scene::Node* FindActiveInScenes(const platform::scene::SceneManager& scenes, std::string_view name) {
    for (size_t i = 0; i < scenes.sceneCount(); ++i) {
        platform::scene::Scene* scene = scenes.GetSceneAt(i);
        if (!scene) continue;
        for (platform::scene::Node* root : scene->GetRootNodes())
            if (platform::scene::Node* found = FindActive(*root, name)) return found;
    }
    return nullptr;
}

// Takes what it needs by value: the controller may be disposed while the camera moves.
task::Task<void> Focus(platform::scene::Ref<TowerCameraController> camera, platform::Vector2 position, bool isImmediately,
                       float duration, std::function<void()> onComplete) {
    // The camera may be gone by now; the move is then skipped and the completion callback still
    // runs.
    if (TowerCameraController* controller = camera.get()) co_await controller->MoveCameraToPosition(position, isImmediately, duration);
    if (onComplete) onComplete();
}

} // namespace

std::shared_ptr<TowerCameraFocusStepController> TowerCameraFocusStepController::Create(di::Resolver& resolver) {
    // Optional here: scenes (no scene manager).
    return std::make_shared<TowerCameraFocusStepController>(resolver.TryResolve<platform::scene::SceneManager>());
}

// A missing scene manager or camera is not reported here: onPrepared runs regardless, and Execute
// deals with the null.
void TowerCameraFocusStepController::PrepareExecution(Action onPrepared) {
    _cameraController = _scenes ? _scenes->FindFirstObjectOfType<TowerCameraController>() : nullptr;
    onPrepared();
}

void TowerCameraFocusStepController::Execute(Action onComplete) {
    if (!_cameraController) {
        Core::DebugExtension::ReportErrorAsException(
            "TowerCameraFocusStep: TowerCameraController not found in scene. stepId=" + stepData->id);
        // Completing despite the error keeps whatever waits on this step from hanging.
        if (onComplete) onComplete();
        return;
    }
    platform::scene::Node* target = _scenes ? FindActiveInScenes(*_scenes, stepData->targetName) : nullptr;
    if (!target) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("TowerCameraFocusStep: target '{}' not found. stepId={}", stepData->targetName, stepData->id));
        if (onComplete) onComplete();
        return;
    }
    // The position is read once, so a target that moves afterwards is not followed.
    const platform::Vector3 at = target->position();
    Core::DebugExtension::ForgetWithReport(
        Focus(_cameraController, {at.x, at.y}, stepData->isImmediately, stepData->duration, std::move(onComplete)));
}

} // namespace Orchardy::Scripts::Tower
