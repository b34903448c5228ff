#pragma once
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/Component.h"

#include <span>
#include <string_view>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// A camera in a scene: the node's world position is where it looks. The
// scene renderer draws the loaded scenes through every enabled camera in
// ascending depth, each showing the culling layers its mask admits.
class Camera final : public scene::Component {
public:
    Camera() = default;
    // Template settings: "orthographicSize", "depth", "cullingMask" (integer
    // bit mask), "clearColor" (colour; left out draws over what is there),
    // "viewport" ([x, y, width, height], normalised, origin bottom-left).
    explicit Camera(scene::ComponentSettings& settings);
    ~Camera() override;

    render::OrthographicCamera& camera() { return camera_; }
    const render::OrthographicCamera& camera() const { return camera_; }
    // Moves the camera to the node's world position; the renderer calls it
    // before drawing, input before converting pointer positions.
    render::OrthographicCamera& Sync();

    // Enabled cameras on active nodes, in the order they were enabled.
    static std::span<Camera* const> Enabled();

    // The node tag that marks the camera the game's world is seen through.
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    // The first enabled camera whose node carries kMainCameraTag; null when
    // none does.
    static Camera* main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    render::OrthographicCamera camera_;
    bool listed_ = false;
};

} // namespace platform::view
