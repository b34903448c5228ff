#pragma once

namespace Orchardy::Scripts::Core {
class BootstrapInstaller;
}
namespace Orchardy::Scripts::Core::Scenes {
class SceneRegistry;
}

namespace Orchardy::Scripts::Core::InstallerSupport {

// Gives "MainScene" its content: a screen canvas with the top panel over the
// live wallet and player progress, whose counters are where granted rewards
// fly. Without view inputs or the built-in assets the scene stays empty.
void InstallMainSceneContent(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer);

} // namespace Orchardy::Scripts::Core::InstallerSupport
