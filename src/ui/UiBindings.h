#pragma once
#include "core/boot/InstallContext.h"

// The interface's own services the view side binds: the labels' named text
// styles, the badge service and the alerts with the sample score one of them
// reads, and the registration of that score's record. The view side's step
// of the installer's table calls them at their places.
namespace Orchardy::Scripts::UI {

void BindGameTextStyles(di::Container& c, const Core::InstallContext& context);
void BindBadgeService(di::Container& c, const Core::InstallContext& context);
void BindAlertService(di::Container& c, const Core::InstallContext& context);

void PersistPlayerServiceExample(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::UI
