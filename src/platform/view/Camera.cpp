/*
 * Reads a camera's settings and keeps it in its world's list while it is enabled. Enabling the
 * first camera of a world also registers one frame-loop callback, which copies node positions into
 * the listed cameras. Lookups read the same list, so a disabled camera is not found by them.
 */
#include "platform/view/Camera.h"

#include "platform/core/FrameStages.h"
#include "platform/render/OutputSize.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace platform::view {

// One world's enabled cameras. A handful at most: a plain vector, erased in
// place, keeps the enable order that equal depths draw in.
struct Camera::List {
    std::vector<Camera*> cameras;
    // Made with the first camera, so a world without cameras pays nothing.
    FrameLoop::Handle sync;

    void SyncAll() {
        for (Camera* camera : cameras) camera->Sync();
    }
};

namespace {

Rect ReadViewport(scene::ComponentSettings& settings, Rect fallback) {
    const nlohmann::json* raw = settings.GetRaw("viewport");
    if (!raw) return fallback;
    // The whole array is checked before any element is converted, so a bad entry yields the
    // fallback and never a half-read rectangle. [0, 0, 0.5, 1] passes and covers the left half.
    if (!raw->is_array() || raw->size() != 4 || !std::all_of(raw->begin(), raw->end(), [](const auto& v) { return v.is_number(); })) {
        settings.AddProblem("viewport", "expected [x, y, width, height]");
        return fallback;
    }
    const Rect r{(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
    if (r.width <= 0 || r.height <= 0) {
        settings.AddProblem("viewport", "width and height must be positive");
        return fallback;
    }
    return r;
}

} // namespace

Camera::Camera(scene::ComponentSettings& settings) {
    camera_.orthographicSize = settings.GetFloat("orthographicSize", camera_.orthographicSize);
    if (camera_.orthographicSize <= 0) {
        settings.AddProblem("orthographicSize", "must be positive");
        camera_.orthographicSize = 5;
    }
    camera_.depth = settings.GetInt("depth", 0);
    // A setting of -1 turns into 0xFFFFFFFF, which has all 32 layer bits set.
    if (settings.Has("cullingMask")) camera_.cullingMask = static_cast<uint32_t>(settings.GetInt("cullingMask", -1));
    if (settings.Has("clearColor")) camera_.clearColor = settings.GetColor("clearColor", Color::Black());
    camera_.viewport = ReadViewport(settings, camera_.viewport);
}

Camera::~Camera() { Unlist(); }

render::OrthographicCamera& Camera::Sync() {
    const Vector3 p = node().position();
    camera_.position = {p.x, p.y};
    return camera_;
}

std::span<Camera* const> Camera::Enabled(const WorldContext& world) {
    const List* list = world.Find<List>();
    if (!list) return {};
    // The span views the live vector, so enabling or disabling a camera while looping over it
    // invalidates the loop.
    return list->cameras;
}

Camera* Camera::main(const WorldContext& world) {
    for (Camera* camera : Enabled(world))
        if (camera->node().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

Camera* Camera::main() {
    const FrameLoop* loop = FrameLoop::Current();
    return loop ? main(loop->world()) : nullptr;
}

void Camera::OnEnable() {
    if (list_) return;
    WorldContext& world = node().world();
    camera_.FollowOutput(&render::OutputSize::Of(world));
    // Synced before listing, so the position is already right if the camera is enabled after this
    // frame's callback ran.
    Sync();
    list_ = &world.Get<List>();
    list_->cameras.push_back(this);
    if (!list_->sync.active()) {
        // The callback captures the list and not this camera, so it keeps working after the camera
        // that registered it is gone. With the list empty it loops over nothing.
        List* list = list_;
        list_->sync = node().scene()->manager().frameLoop().Add(stage::kCameraSync.phase, [list] { list->SyncAll(); },
                                                                 stage::kCameraSync.order);
    }
}

void Camera::OnDisable() { Unlist(); }

// Reached from both OnDisable and the destructor; the null check makes the second call do nothing.
void Camera::Unlist() {
    if (!list_) return;
    std::erase(list_->cameras, this);
    list_ = nullptr;
}

} // namespace platform::view
