#include "platform/view/Camera.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace platform::view {
namespace {

// A handful of cameras at most: a plain vector, erased in place, keeps the
// enable order that equal depths draw in.
std::vector<Camera*>& EnabledList() {
    static std::vector<Camera*> list;
    return list;
}

Rect ReadViewport(scene::ComponentSettings& settings, Rect fallback) {
    const nlohmann::json* raw = settings.GetRaw("viewport");
    if (!raw) return fallback;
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

std::span<Camera* const> Camera::Enabled() { return EnabledList(); }

Camera* Camera::main() {
    for (Camera* camera : EnabledList())
        if (camera->node().CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

void Camera::OnEnable() {
    if (listed_) return;
    EnabledList().push_back(this);
    listed_ = true;
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
    if (!listed_) return;
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

} // namespace platform::view
