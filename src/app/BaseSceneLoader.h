#pragma once
#include "core/scenes/ISceneLoader.h"
#include "core/scenes/SceneLoader.h"

#include <functional>
#include <memory>

namespace app {

// The loader the boot gate is handed. The project container belongs to the
// base scene, so the first load sets it up (its installer registers the
// game's scenes, the base scene among them) and only then asks the engine
// for the scene.
class BaseSceneLoader final : public Orchardy::Scripts::Core::Scenes::ISceneLoader {
public:
    BaseSceneLoader(std::shared_ptr<platform::scene::SceneManager> scenes, std::function<void()> setUpProject)
        : loader_(std::move(scenes)), setUpProject_(std::move(setUpProject)) {}

    task::Task<void> LoadScene(std::string sceneName, bool additive) override;
    task::Task<void> UnloadScene(std::string sceneName) override;

private:
    Orchardy::Scripts::Core::Scenes::SceneLoader loader_;
    std::function<void()> setUpProject_;
};

} // namespace app
