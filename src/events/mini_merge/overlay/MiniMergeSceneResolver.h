#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::scene {
class SceneManager;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Tells the overlay window which board scene to load for an event's configured
// scene name, falling back to a board scene the game carries.
class MiniMergeSceneResolver {
public:
    static constexpr const char* DEFAULT_SCENE_NAME = "MiniMergeScene_A";
    static constexpr const char* LEGACY_SCENE_NAME = "MiniMergeScene";
    static constexpr const char* SCENE_NAME_PREFIX = "MiniMergeScene";

    struct Resolution {
        std::string sceneName;
        bool isMisconfigured = false;
    };

    using CanLoadScene = std::function<bool(const std::string&)>;

    // Throws std::invalid_argument naming "canLoadScene" when the predicate is empty.
    explicit MiniMergeSceneResolver(CanLoadScene canLoadScene);
    // "Can load" means registered with the engine's scene manager.
    static MiniMergeSceneResolver CreateDefault(const ::platform::scene::SceneManager& scenes);

    Resolution Resolve(std::string_view configuredSceneName) const;
    std::string FallbackSceneName() const;
    static bool IsMiniMergeSceneName(std::string_view name);

private:
    CanLoadScene _canLoadScene;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
