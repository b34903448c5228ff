#include "core/install/InstallerSupport.h"

#include "core/scenes/SceneRegistry.h"

namespace Orchardy::Scripts::Core::InstallerSupport {

// Scenes whose content has not landed keep just their root and container.
void InstallSceneContents(Scenes::SceneRegistry&, const BootstrapInstaller&) {}

} // namespace Orchardy::Scripts::Core::InstallerSupport
