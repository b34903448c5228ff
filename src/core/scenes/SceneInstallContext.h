#pragma once
#include "core/scenes/SceneName.h"

#include <functional>

namespace di {
class Container;
}
namespace platform::scene {
class Node;
class Scene;
}

namespace Orchardy::Scripts::Core::Scenes {

// What a scene's installer is handed while its scene is built: the scene,
// its root node (named after the scene; the scene's objects go under it)
// and its container, a child of the project container. Bind into the
// container here; it is started right after the installer returns.
struct SceneInstallContext {
    SceneName sceneName;
    platform::scene::Scene& scene;
    platform::scene::Node& root;
    di::Container& container;
};

// The content of one scene's installer. Throwing fails the scene's load.
using SceneContentInstaller = std::function<void(SceneInstallContext&)>;

} // namespace Orchardy::Scripts::Core::Scenes
