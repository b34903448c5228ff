/*
 * Ties the names used for shop components to their C++ types, so that a registry can deal with
 * them by name. The headers are included in full because Register is instantiated with each type.
 */
#include "shop/views/ShopViewComponents.h"

#include "shop/views/BundleOfferView.h"
#include "shop/views/BundleSectionView.h"
#include "shop/views/DiscountPriceView.h"
#include "shop/views/GemOfferCardView.h"
#include "shop/views/GemSectionView.h"
#include "shop/views/NoAdsOfferView.h"
#include "shop/views/OutOfGemsWindow.h"
#include "shop/views/ShopButtonView.h"
#include "shop/views/ShopSectionViews.h"
#include "shop/views/ShopWindow.h"
#include "shop/views/SupplyCardViews.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Shop {

// Each string is a key of its own: renaming a class does not change it, and changing it alters the
// name under which the component is known. A new shop component needs a line here.
// DailyListSectionView has none, being an abstract template base; its two concrete sections are
// registered instead.
void RegisterShopViewComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<ShopWindow>("ShopWindow");
    registry.Register<OutOfGemsWindow>("OutOfGemsWindow");
    registry.Register<ShopButtonView>("ShopButtonView");
    registry.Register<BundleSectionView>("BundleSectionView");
    registry.Register<DailySupplySectionView>("DailySupplySectionView");
    registry.Register<FlashSaleSectionView>("FlashSaleSectionView");
    registry.Register<BoosterSectionView>("BoosterSectionView");
    registry.Register<StickerPackSectionView>("StickerPackSectionView");
    registry.Register<GemSectionView>("GemSectionView");
    registry.Register<NoAdsSectionView>("NoAdsSectionView");
    registry.Register<SupplyCardView>("SupplyCardView");
    registry.Register<FlashSalesOfferCardView>("FlashSalesOfferCardView");
    registry.Register<BoosterOfferCardView>("BoosterOfferCardView");
    registry.Register<StickerPackOfferCardView>("StickerPackOfferCardView");
    registry.Register<GemOfferCardView>("GemOfferCardView");
    registry.Register<ShopBundleOfferView>("ShopBundleOfferView");
    registry.Register<NoAdsOfferView>("NoAdsOfferView");
    registry.Register<DiscountPriceView>("DiscountPriceView");
}

} // namespace Orchardy::Scripts::Shop
