#pragma once
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/Component.h"

#include <span>
#include <string_view>

namespace platform {
class WorldContext;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// A camera in a scene: the node's world position is where it looks, and its
// game's output size is the screen it converts for, from the moment it is
// enabled (a headless run converts as a window of that size does). The scene
// renderer draws the loaded scenes through every enabled camera in ascending
// depth, each showing the culling layers its mask admits.
class Camera final : public scene::Component {
public:
    Camera() = default;
    // Template settings: "orthographicSize", "depth", "cullingMask" (integer
    // bit mask), "clearColor" (colour; left out draws over what is there),
    // "viewport" ([x, y, width, height], normalised, origin bottom-left).
    explicit Camera(scene::ComponentSettings& settings);
    ~Camera() override;

    // At the node's current position, so a conversion right after the node
    // moved sees where it moved to.
    render::OrthographicCamera& camera() { return Sync(); }
    const render::OrthographicCamera& camera() const { return camera_; }
    // Moves the camera to the node's world position. Every enabled camera
    // does it once a frame before the interface lays out (stage::kCameraSync),
    // so canvases placed for a moving camera move with it in the same frame.
    render::OrthographicCamera& Sync();

    // Enabled cameras on active nodes of `world`'s game, in the order they were enabled.
    static std::span<Camera* const> Enabled(const WorldContext& world);

    // The node tag that marks the camera the game's world is seen through.
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    // The first enabled camera of `world` whose node carries kMainCameraTag;
    // null when none does.
    static Camera* main(const WorldContext& world);
    // For code with no node at hand: the main camera of the current frame
    // loop's game (FrameLoop::Current).
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    render::OrthographicCamera camera_;
    // Where this camera is listed while enabled: its world's camera list.
    struct List;
    List* list_ = nullptr;
};

} // namespace platform::view
