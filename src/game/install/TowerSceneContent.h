#pragma once

namespace Orchardy::Scripts::Core {
class BootstrapInstaller;
}
namespace Orchardy::Scripts::Core::Scenes {
class SceneRegistry;
}

namespace Orchardy::Scripts::Core::InstallerSupport {

// Gives "TowerScene" its content: the tower world (rooms, walls, camera,
// input, effects), the chore bubble, and the tower screen with the top panel,
// the display's buttons and the two badge holders; then the tower installer's
// bindings. Without view inputs or the built-in assets the scene gets the
// installer's bindings only.
void InstallTowerSceneContent(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer);

} // namespace Orchardy::Scripts::Core::InstallerSupport
