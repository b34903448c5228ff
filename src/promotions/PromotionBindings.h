#pragma once
#include "core/boot/InstallContext.h"

// The promotions' own bindings, each made at the start from what its
// Dependencies name, and the registrations of their records. The installer's
// table lists them at their places in the boot's order.
namespace Orchardy::Scripts::Promotions {

void BindOutOfEnergyService(di::Container& c, const Core::InstallContext& context);
void BindEnergyRushService(di::Container& c, const Core::InstallContext& context);
void BindStarterPackService(di::Container& c, const Core::InstallContext& context);
void BindDiamondPackOfferService(di::Container& c, const Core::InstallContext& context);
void BindEnergyPactService(di::Container& c, const Core::InstallContext& context);
void BindChainPromotionService(di::Container& c, const Core::InstallContext& context);
void BindBlackFridayPromotionService(di::Container& c, const Core::InstallContext& context);
void BindQuestOfferService(di::Container& c, const Core::InstallContext& context);
void BindDiscoPartyService(di::Container& c, const Core::InstallContext& context);

void PersistOutOfEnergyService(Core::PersistentRegistry& registry);
void PersistEnergyRushService(Core::PersistentRegistry& registry);
void PersistStarterPackService(Core::PersistentRegistry& registry);
void PersistDiamondPackOfferService(Core::PersistentRegistry& registry);
void PersistEnergyPactService(Core::PersistentRegistry& registry);
void PersistChainPromotionService(Core::PersistentRegistry& registry);
void PersistBlackFridayPromotionService(Core::PersistentRegistry& registry);
void PersistQuestOfferService(Core::PersistentRegistry& registry);
void PersistDiscoPartyService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Promotions
