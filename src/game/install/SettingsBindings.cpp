#include "game/install/BootstrapInstaller.h"
#include "game/install/InstallerSupport.h"

#include "cloud/ISupportContact.h"
#include "cloud/account/SupportContact.h"
#include "story/StoryBindings.h"

#include "platform/di/Container.h"

namespace Orchardy::Scripts::Core::InstallerSupport {

// The player's settings bind in the story's folder; the settings window's
// support button reaches the boot's support mail through the container, which
// does not own it. The mail is the boot's concrete object, which no face
// below the features carries, so it is bound here, in the settings' row.
void BindMainMenuService(di::Container& c, const BootstrapInstaller& installer) {
    Story::BindMainMenuService(c, installer);
    if (Cloud::SupportContact* support = installer.supportContact)
        c.BindInstance(std::shared_ptr<Cloud::ISupportContact>(support, [](Cloud::ISupportContact*) {}));
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
