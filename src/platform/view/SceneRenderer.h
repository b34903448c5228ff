#pragma once
#include "platform/math/Color.h"
#include "platform/render/DrawList.h"

#include <functional>
#include <vector>

namespace platform::render {
class OrthographicCamera;
class Renderer;
} // namespace platform::render
namespace platform::scene {
class Component;
class SceneManager;
}

namespace platform::view {

class Camera;
class Drawable;

// Turns the loaded scenes into one frame: every enabled drawable of a scene
// this manager has loaded goes into the world draw list (equal sorting keys
// draw far to near by world z, then in enable order), which is drawn through
// every enabled camera in ascending depth, each camera showing only the
// culling layers its mask admits.
class SceneRenderer {
public:
    struct Stats {
        int drawables = 0;
        int cameras = 0;
        int worldItems = 0;
    };

    explicit SceneRenderer(scene::SceneManager& scenes);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // What the whole output is cleared to first; cameras with a clear colour
    // of their own clear their viewport over it.
    Color background = Color::Black();

    // Something else that draws into the world list each frame, after the
    // drawables: components of other libraries with a Submit of their own
    // (see ComponentSource.h). Items carry their own sorting keys.
    using Source = std::function<void(render::DrawList& world)>;
    void AddSource(Source source) { sources_.push_back(std::move(source)); }

    // Collects and draws the frame on the renderer's device.
    void Render(render::Renderer& renderer);
    // Only the collecting half: fills WorldList() and the camera order.
    void Collect();

    render::DrawList& WorldList() { return world_; }
    // Cameras of the last Collect, ascending depth.
    const std::vector<render::OrthographicCamera*>& Cameras() const { return cameras_; }
    const Stats& LastStats() const { return stats_; }

private:
    struct Entry {
        float depth; // world z: larger is farther and draws first among equals
        Drawable* drawable;
    };

    bool Renders(const scene::Component& component) const;
    void CollectDrawables();
    void CollectCameras();

    scene::SceneManager& scenes_;
    render::DrawList world_;
    std::vector<Entry> entries_;
    std::vector<Source> sources_;
    std::vector<Camera*> cameraComponents_;
    std::vector<render::OrthographicCamera*> cameras_;
    Stats stats_;
};

} // namespace platform::view
