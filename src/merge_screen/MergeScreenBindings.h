#pragma once
#include "core/boot/InstallContext.h"

// The merge screen's tools of the whole game: the player's inventory and the
// flask beside the field, and the registrations of their records. The
// installer's table lists them at their places in the boot's order.
namespace Orchardy::Scripts::MergeScreen {

void BindPlayerInventoryService(di::Container& c, const Core::InstallContext& context);
void BindFlaskTool(di::Container& c, const Core::InstallContext& context);

void PersistPlayerInventoryService(Core::PersistentRegistry& registry);
void PersistFlaskTool(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::MergeScreen
