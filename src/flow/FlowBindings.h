#pragma once
#include "core/boot/InstallContext.h"

// The flow's own bindings: the presentation queue and the event calendar over
// every scheduled feature bound before it. The installer's table lists them at
// their places in the boot's order.
namespace Orchardy::Scripts::Flow {

void BindGameEventsOrchestrator(di::Container& c, const Core::InstallContext& context);
void BindCalendarService(di::Container& c, const Core::InstallContext& context);

} // namespace Orchardy::Scripts::Flow
