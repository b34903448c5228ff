#pragma once
#include "core/boot/InstallContext.h"

// The quests' own bindings (the login rewards, the daily quests, the familiar
// quest with the production context its helper generators read), and the
// registrations of their records. The installer's table lists them at their
// places in the boot's order.
namespace Orchardy::Scripts::Quests {

void BindLoginRewardsService(di::Container& c, const Core::InstallContext& context);
void BindDailyQuestsService(di::Container& c, const Core::InstallContext& context);
void BindFamiliarQuestService(di::Container& c, const Core::InstallContext& context);

void PersistLoginRewardsService(Core::PersistentRegistry& registry);
void PersistDailyQuestsService(Core::PersistentRegistry& registry);
void PersistFamiliarQuestService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Quests
