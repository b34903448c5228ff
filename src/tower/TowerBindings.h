#pragma once
#include "core/boot/InstallContext.h"

// The tower's own binding (off without the balance tables), and the
// registration of its record. The installer's table lists it at its place in
// the boot's order.
namespace Orchardy::Scripts::Tower {

void BindTowerService(di::Container& c, const Core::InstallContext& context);

void PersistTowerService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Tower
