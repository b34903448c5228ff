#pragma once
#include <string_view>

namespace platform::scene {
class Scene;
class SceneManager;
} // namespace platform::scene

namespace demo {

class DemoContent;

// The built-in scene the app shows until the game's own boot exists: a
// small hex board with items on it, drawn through one camera. Its tweens run
// on the frame loop's tween manager.
class DemoScene {
public:
    static constexpr std::string_view kName = "Demo";
    // Half the visible height of the demo camera, in world units.
    static constexpr float kCameraSize = 4.8f;

    // Registers the scene's installer; `content` must outlive the manager's loads.
    static void Register(platform::scene::SceneManager& scenes, DemoContent& content);
    // Builds the scene's nodes into `scene`.
    static void Build(platform::scene::Scene& scene, DemoContent& content);
};

} // namespace demo
