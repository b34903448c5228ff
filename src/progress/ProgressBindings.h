#pragma once
#include "core/boot/InstallContext.h"

// The player's progress and profile bind themselves (each off without what it
// reads), with the registrations of their records. The installer's table lists
// them at their places in the boot's order.
namespace Orchardy::Scripts::Progress {

void BindPlayerProgressService(di::Container& c, const Core::InstallContext& context);
void BindPlayerProfileService(di::Container& c, const Core::InstallContext& context);

void PersistPlayerProgressService(Core::PersistentRegistry& registry);
void PersistPlayerProfileService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Progress
