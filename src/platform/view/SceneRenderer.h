#pragma once
#include "platform/math/Color.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace platform::render {
class Device;
class OrthographicCamera;
class Renderer;
} // namespace platform::render
namespace platform::scene {
class Component;
class SceneManager;
} // namespace platform::scene
namespace platform::ui {
class UiSystem;
}

namespace platform::view {

class Camera;
class Drawable;

// Turns the loaded scenes into one frame: every enabled drawable (sprites,
// skeletons, particle systems) of a scene this manager has loaded goes into
// the world draw list once per frame (equal sorting keys draw far to near by
// world z, then in enable order), which is drawn through every enabled
// camera in ascending depth, each camera showing only the culling layers its
// mask admits. Canvases rendered by a camera (screen-space camera and world
// space) sort in with that camera's world items; overlay canvases draw last,
// over everything, in their sorting order. The device drawn on is the
// game's output size.
class SceneRenderer {
public:
    struct Stats {
        int drawables = 0;
        int cameras = 0;
        int worldItems = 0;
        int overlayItems = 0;
    };

    explicit SceneRenderer(scene::SceneManager& scenes);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // What the whole output is cleared to first; cameras with a clear colour
    // of their own clear their viewport over it.
    Color background = Color::Black();

    // The interface whose canvases are drawn; null draws none. The screen
    // size it lays out for follows the device the frame is drawn on.
    void SetUi(ui::UiSystem* ui) { ui_ = ui; }

    // Collects and draws the frame; `device` is the one `renderer` draws on.
    // The renderer may keep the frame's lists: WorldList() holds the world's
    // items after Collect, not after Render.
    void Render(render::Renderer& renderer, const render::Device& device);
    // Only the collecting half: fills WorldList() and the camera order.
    void Collect();
    // Fills `list` with the world items of the drawables Collect found;
    // Collect's world list is this for the current frame.
    void SubmitWorld(render::DrawList& list);

    render::DrawList& WorldList() { return world_; }
    render::DrawList& OverlayList() { return overlay_; }
    // Cameras of the last Collect, ascending depth.
    const std::vector<render::OrthographicCamera*>& Cameras() const { return cameras_; }
    const Stats& LastStats() const { return stats_; }

private:
    struct Entry {
        float depth; // world z: larger is farther and draws first among equals
        uint32_t enabled; // its place in the enable order, which breaks ties
        Drawable* drawable;
    };

    bool Renders(const scene::Component& component) const;
    void CollectDrawables();
    void CollectCameras();
    void DrawCamera(render::Renderer& renderer, render::OrthographicCamera& camera, bool lastCamera);

    scene::SceneManager& scenes_;
    ui::UiSystem* ui_ = nullptr;
    render::DrawList world_;
    // A camera's world items with its canvases, when it has any.
    render::DrawList cameraList_;
    render::DrawList overlay_;
    std::vector<Entry> entries_;
    std::vector<Camera*> cameraComponents_;
    std::vector<render::OrthographicCamera*> cameras_;
    Stats stats_;
};

} // namespace platform::view
