#include "platform/view/SceneRenderer.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/view/Drawable.h"

#include <algorithm>

namespace platform::view {

SceneRenderer::SceneRenderer(scene::SceneManager& scenes) : scenes_(scenes) {}

bool SceneRenderer::Renders(const scene::Component& component) const {
    const scene::Scene* scene = component.node().scene();
    return scene && &scene->manager() == &scenes_ && scene->isLoaded() && !component.destroyPending();
}

void SceneRenderer::CollectDrawables() {
    entries_.clear();
    bool anyDepth = false;
    for (Drawable* d : Drawable::Enabled()) {
        if (!Renders(*d)) continue;
        const float z = d->node().position().z;
        anyDepth |= z != 0;
        entries_.push_back({z, d});
    }
    // The common flat scene skips the sort entirely.
    if (anyDepth)
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    world_.Clear();
    for (const Entry& e : entries_) e.drawable->Submit(world_);
    for (const Source& source : sources_) source(world_);
    stats_.drawables = static_cast<int>(entries_.size());
    stats_.worldItems = static_cast<int>(world_.Size());
}

void SceneRenderer::CollectCameras() {
    cameraComponents_.clear();
    for (Camera* c : Camera::Enabled()) {
        if (Renders(*c)) cameraComponents_.push_back(c);
    }
    std::stable_sort(cameraComponents_.begin(), cameraComponents_.end(),
                     [](const Camera* a, const Camera* b) { return a->camera().depth < b->camera().depth; });
    cameras_.clear();
    for (Camera* c : cameraComponents_) cameras_.push_back(&c->Sync());
    stats_.cameras = static_cast<int>(cameras_.size());
}

void SceneRenderer::Collect() {
    CollectCameras();
    CollectDrawables();
}

void SceneRenderer::Render(render::Renderer& renderer) {
    Collect();
    renderer.Clear(background);
    if (!cameras_.empty()) renderer.Draw(world_, cameras_);
}

} // namespace platform::view
