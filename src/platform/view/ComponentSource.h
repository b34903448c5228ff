#pragma once
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/SceneRenderer.h"

namespace platform::view {

// A scene renderer source for a component type of another library that
// draws itself with `void Submit(render::DrawList&)` (skeletons, particle
// systems). It looks the components up in the loaded scenes each frame,
// which walks the tree: fine for the few of them a screen has.
template <typename T>
SceneRenderer::Source ComponentSource(scene::SceneManager& scenes) {
    return [&scenes](render::DrawList& world) {
        for (T* component : scenes.FindObjectsOfType<T>()) {
            if (component->isActiveAndEnabled() && !component->destroyPending()) component->Submit(world);
        }
    };
}

} // namespace platform::view
