/*
 * Registers a build function with the scene manager for each scene name and each extra engine
 * name. All of these functions share one State, so an installer set later is still found when a
 * scene is built. Build then creates the root and container, runs the installer, starts the
 * container and adds the component that announces the scene.
 */
#include "core/scenes/SceneRegistry.h"

#include "core/behaviour/ProjectContainer.h"
#include "core/scenes/SceneInitializedPublisher.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <string>

namespace Orchardy::Scripts::Core::Scenes {

// Shared by the registry and the registered build functions; the two pointers are not owned and
// must outlive the builds that use them.
struct SceneRegistry::State {
    di::Container* projectContainer = nullptr;
    rx::MessageBroker* broker = nullptr;
    std::map<SceneName, SceneContentInstaller> installers;
    std::map<std::string, SceneName> engineNames;
};

SceneRegistry::SceneRegistry(di::Container* projectContainer, rx::MessageBroker* broker)
    : _state(std::make_shared<State>()) {
    _state->projectContainer = projectContainer;
    _state->broker = broker;
}

SceneRegistry::~SceneRegistry() = default;

void SceneRegistry::SetInstaller(SceneName sceneName, SceneContentInstaller installer) {
    // An empty std::function would throw when Build calls it, so it is refused and an installer
    // set before stays in place.
    if (!installer) {
        platform::Log::Warning("[SceneRegistry] empty installer for '{}' ignored", SceneNames::ToName(sceneName));
        return;
    }
    _state->installers[sceneName] = std::move(installer);
}

bool SceneRegistry::HasInstaller(SceneName sceneName) const { return _state->installers.contains(sceneName); }

// Adding the same engine name again replaces the scene it stood for.
void SceneRegistry::AddEngineName(std::string engineName, SceneName sceneName) {
    _state->engineNames[std::move(engineName)] = sceneName;
}

void SceneRegistry::RegisterScenes(platform::scene::SceneManager& sceneManager) const {
    // The scenes hold the state, so they stay buildable if the registry goes first.
    std::shared_ptr<const State> state = _state;
    for (SceneName sceneName : SceneNames::kAll) {
        sceneManager.Register(std::string(SceneNames::ToName(sceneName)),
                              [state, sceneName](platform::scene::Scene& scene) { Build(*state, sceneName, scene); });
    }
    // If "TowerAlt" were added for TowerScene, loading "TowerAlt" would run TowerScene's
    // installer, name the root "TowerScene" and announce TowerScene.
    for (const auto& [engineName, sceneName] : state->engineNames) {
        const SceneName announced = sceneName;
        sceneManager.Register(engineName, [state, announced](platform::scene::Scene& scene) { Build(*state, announced, scene); });
    }
}

// Static and fed from State alone, so it needs no live registry.
void SceneRegistry::Build(const State& state, SceneName sceneName, platform::scene::Scene& scene) {
    platform::scene::Node* root = scene.CreateNode(std::string(SceneNames::ToName(sceneName)));

    di::Container* parent = state.projectContainer ? state.projectContainer : ProjectContainer::Get();
    std::shared_ptr<di::Container> container;
    if (parent) {
        container = parent->CreateChild();
    } else {
        platform::Log::Warning("[SceneRegistry] no project container: '{}' gets a container of its own",
                               SceneNames::ToName(sceneName));
        container = std::make_shared<di::Container>();
    }
    // Stored first, so a scene whose installer throws takes its container with it.
    scene.setContainer(container);

    auto installer = state.installers.find(sceneName);
    // Without an installer the steps below still run, so the bare scene is announced too.
    if (installer != state.installers.end()) {
        SceneInstallContext context{sceneName, scene, *root, *container};
        installer->second(context);
    }
    // Started after the installer, so its bindings are in place. If the installer throws, neither
    // this nor the publisher is reached and no ready message goes out.
    container->Start(scene.manager().frameLoop());
    root->AddComponent<SceneInitializedPublisher>(sceneName, state.broker);
}

} // namespace Orchardy::Scripts::Core::Scenes
