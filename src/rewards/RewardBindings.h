#pragma once
#include "core/boot/InstallContext.h"

// The rewards' own bindings (the wallet, the pending stack, the field's
// placement gateway, the reward service, the older grant flow with the game
// states' promised grant), and the registrations of their records. The installer's table lists them at their places in the boot's
// order; the controllers' factory (it registers the events' controllers too)
// and the tables' predefined containers stay with the composition root.
namespace Orchardy::Scripts::Rewards {

void BindCurrencyService(di::Container& c, const Core::InstallContext& context);
void BindPendingRewardService(di::Container& c, const Core::InstallContext& context);
void BindMergeFieldPlacementGateway(di::Container& c, const Core::InstallContext& context);
void BindRewardService(di::Container& c, const Core::InstallContext& context);
void BindGrantRewardService(di::Container& c, const Core::InstallContext& context);

void PersistCurrencyService(Core::PersistentRegistry& registry);
void PersistPendingRewardService(Core::PersistentRegistry& registry);
void PersistRewardService(Core::PersistentRegistry& registry);
void PersistGrantRewardService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Rewards
