#pragma once
#include "core/boot/InstallContext.h"

// The orders' own bindings (the orders' facade kept across scenes, the tracker
// of the merge screen's reward presentations), and the registration of the
// facade's record. The installer's table lists them at their places in the
// boot's order.
namespace Orchardy::Scripts::Orders {

void BindOrderServiceFacade(di::Container& c, const Core::InstallContext& context);
void BindOrderRewardsPresentationTracker(di::Container& c, const Core::InstallContext& context);

void PersistOrderServiceFacade(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Orders
