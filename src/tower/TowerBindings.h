#pragma once
#include "core/boot/InstallContext.h"

// The tower's own binding (off without the balance tables), the registration
// of its record, and its world's view components over the tower art. The
// installer's table lists the binding at its place in the boot's order; the
// art is registered with the view side (in TowerArtBindings.cpp).
namespace Orchardy::Scripts::Tower {

void BindTowerService(di::Container& c, const Core::InstallContext& context);

void PersistTowerService(Core::PersistentRegistry& registry);

// The tower world's, input's and view's components, their art read from the
// assets folder once per process (the components stay registered).
void RegisterTowerArt(const Core::InstallContext& context);

} // namespace Orchardy::Scripts::Tower
