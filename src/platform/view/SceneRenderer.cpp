#include "platform/view/SceneRenderer.h"

#include "platform/core/WorldContext.h"
#include "platform/render/Device.h"
#include "platform/render/OutputSize.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/view/Drawable.h"
#include "platform/view/SortingGroup.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace platform::view {

SceneRenderer::SceneRenderer(scene::SceneManager& scenes) : scenes_(scenes) {}

bool SceneRenderer::Renders(const scene::Component& component) const {
    const scene::Scene* scene = component.node().scene();
    return scene && &scene->manager() == &scenes_ && scene->isLoaded() && !component.destroyPending();
}

void SceneRenderer::SubmitWorld(render::DrawList& list) {
    list.Clear();
    const bool groups = SortingGroup::AnyEnabled();
    for (const Entry& e : entries_) {
        const size_t first = list.Size();
        e.drawable->Submit(list);
        if (!groups || list.Size() == first) continue;
        const SortingGroup* group = e.drawable->node().GetComponentInParent<SortingGroup>();
        if (!group || !group->isActiveAndEnabled()) continue;
        for (render::DrawItem& item : list.Items().subspan(first)) {
            item.groupOrder = item.order;
            item.sortingLayer = group->sortingLayer();
            item.order = group->sortingOrder();
            item.group = group->id();
        }
    }
}

void SceneRenderer::CollectDrawables() {
    entries_.clear();
    bool anyDepth = false;
    for (Drawable* d : Drawable::Enabled(scenes_.frameLoop().world())) {
        if (!Renders(*d)) continue;
        // A depth that is not a number has no place in the order (the sort
        // needs a strict weak one): it is drawn as a flat sprite.
        const float depth = d->node().position().z;
        const float z = std::isnan(depth) ? 0.0f : depth;
        anyDepth |= z != 0;
        entries_.push_back({z, static_cast<uint32_t>(entries_.size()), d});
    }
    // The common flat scene skips the sort entirely. The enable order breaks
    // ties, which keeps the sort stable without the buffer std::stable_sort
    // would allocate every frame.
    if (anyDepth)
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth > b.depth : a.enabled < b.enabled; });
    SubmitWorld(world_);
    stats_.drawables = static_cast<int>(entries_.size());
    stats_.worldItems = static_cast<int>(world_.Size());
}

void SceneRenderer::CollectCameras() {
    cameraComponents_.clear();
    for (Camera* c : Camera::Enabled(scenes_.frameLoop().world())) {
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

void SceneRenderer::DrawCamera(render::Renderer& renderer, render::OrthographicCamera& camera, bool lastCamera) {
    // Most cameras render no canvas and draw the world list as it is. The
    // last camera is its last reader: the renderer may keep it rather than a
    // copy of its few hundred items.
    if (!ui_ || !ui_->RendersThrough(camera)) {
        if (lastCamera)
            renderer.DrawTaking(world_, camera);
        else
            renderer.Draw(world_, camera);
        return;
    }
    // The world was collected once for the frame; each camera with canvases
    // adds them to a copy, so its canvases sort in with its world items.
    if (lastCamera)
        cameraList_.TakeFrom(world_);
    else
        cameraList_.CopyFrom(world_);
    ui_->Submit(cameraList_, camera);
    renderer.DrawTaking(cameraList_, camera);
}

void SceneRenderer::Render(render::Renderer& renderer, const render::Device& device) {
    // The device is the output: a window that changed size changes it for
    // every camera and canvas (canvases follow at the next layout pass).
    render::OutputSize::Of(scenes_.frameLoop().world())
        .Set({static_cast<float>(device.Width()), static_cast<float>(device.Height())});
    Collect();
    // The shine sweep and other clocked shaders run on the game's scaled time.
    renderer.SetShaderTime(scenes_.frameLoop().time());
    renderer.Clear(background);
    // Cameras are already in depth order.
    for (size_t i = 0; i < cameras_.size(); ++i) DrawCamera(renderer, *cameras_[i], i + 1 == cameras_.size());
    overlay_.Clear();
    if (ui_) ui_->Submit(overlay_);
    stats_.overlayItems = static_cast<int>(overlay_.Size());
    if (ui_) renderer.DrawTaking(overlay_);
}

} // namespace platform::view
