#pragma once
#include "core/install/BootstrapInstaller.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/text/FontLibrary.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Core::States {
struct BootSceneObjects;
}

namespace app {

class AppEngine;

// The game's start-up as the app runs it: the loading scene with the loading
// window and the status line, then the project container with every service
// and the game states, whose loading loop takes the app into gameplay.
class GameBoot {
public:
    struct Setup {
        std::filesystem::path assetsDir;
        std::filesystem::path resourcesDir;
        std::string version;
    };

    GameBoot(AppEngine& engine, Setup setup);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // Builds the loading scene, installs and starts the container and loads
    // "BaseScene". Returns the milliseconds the install and initialise pass took.
    double Start();

    di::Container& container() { return container_; }

private:
    void BuildLoadingScene();
    void Install();
    void StartTelemetry();

    AppEngine& engine_;
    Setup setup_;
    platform::text::FontLibrary fonts_;
    std::shared_ptr<platform::scene::ComponentRegistry> components_;
    platform::scene::TemplateRegistry templates_;
    std::shared_ptr<Orchardy::Scripts::Core::States::BootSceneObjects> sceneObjects_;
    Orchardy::Scripts::Core::BootstrapInstaller installer_;
    // Last, so its services go before the scene objects and fonts they use.
    di::Container container_;
};

} // namespace app
