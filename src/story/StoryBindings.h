#pragma once
#include "core/boot/InstallContext.h"

// The story's own bindings (the story service, the messenger, the tutorials,
// the player's settings with their window and the intro comics), and the
// registrations of their records. The installer's table lists them at
// their places in the boot's order; the step controllers' factory, which
// gathers every layer's controllers, stays with the composition root.
namespace Orchardy::Scripts::Story {

void BindStoryService(di::Container& c, const Core::InstallContext& context);
void BindStoryMessengerService(di::Container& c, const Core::InstallContext& context);
void BindTutorialService(di::Container& c, const Core::InstallContext& context);
void BindLoginRewardsTutorial(di::Container& c, const Core::InstallContext& context);
void BindMainMenuService(di::Container& c, const Core::InstallContext& context);

void PersistStoryService(Core::PersistentRegistry& registry);
void PersistTutorialService(Core::PersistentRegistry& registry);
void PersistMainMenuService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Story
