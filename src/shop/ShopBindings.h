#pragma once
#include "core/boot/InstallContext.h"

// The shop's own bindings over the platform's store, adverts and attribution
// (each off without its platform piece), the discount promotion, the payer
// segment, the interstitials and the shop's model (only where the merge field
// is), and the registrations of their records. The
// installer's table lists them at their places in the boot's order.
namespace Orchardy::Scripts::Shop {

void BindPurchaseService(di::Container& c, const Core::InstallContext& context);
void BindAdMediationService(di::Container& c, const Core::InstallContext& context);
void BindAttributionPurchaseTracker(di::Container& c, const Core::InstallContext& context);
void BindShopDiscountService(di::Container& c, const Core::InstallContext& context);
void BindSegmentationService(di::Container& c, const Core::InstallContext& context);
void BindInterstitialService(di::Container& c, const Core::InstallContext& context);
void BindShopService(di::Container& c, const Core::InstallContext& context);

void PersistPurchaseService(Core::PersistentRegistry& registry);
void PersistSegmentationService(Core::PersistentRegistry& registry);
void PersistInterstitialService(Core::PersistentRegistry& registry);
void PersistShopService(Core::PersistentRegistry& registry);

} // namespace Orchardy::Scripts::Shop
