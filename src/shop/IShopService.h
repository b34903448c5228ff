#pragma once
#include "core/loading/ILoading.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "shop/SupplyOfferData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IReadOnlyTimer;
}

namespace Orchardy::Scripts::Shop {

struct GemOfferData;
struct ShopBundleOfferData;
namespace Data {
struct MagicBundleOfferData;
struct OutOfGemsOfferData;
} // namespace Data

// The shop's model as its window, its cards and other features read it: the
// day's supplies, sticker packs, flash sales and boosters, the magic
// bundles' daily counters and the gem packs' first-purchase bonus. Offers are
// the shop's own records; a purchase names the offer it was handed.
class IShopService : public Core::ILoading {
public:
    virtual ~IShopService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const = 0;
    // Pays and delivers one unit of an offer of the shop's lists (then
    // `onSuccess`); `onComplete` runs however it ends, twice for an advert
    // watched to the end (once as it pays, once as the advert closes).
    virtual void TryPurchaseSupply(const SupplyOfferData& offer, std::function<void()> onComplete,
                                   std::function<void()> onSuccess) = 0;
    virtual int GetAdsRequired(const SupplyOfferData& offer) const = 0;
    virtual void TryPurchaseBooster(const GemOfferData& booster, std::function<void()> onSuccess) = 0;
    // The current offers; none while the shop is not available. Generates them on first use.
    virtual std::shared_ptr<const std::vector<SupplyOfferData>> GetFlashSaleOffers() = 0;
    // None before the shop has loaded a list.
    virtual std::shared_ptr<const std::vector<SupplyOfferData>> GetDailySupplies() const = 0;
    virtual std::shared_ptr<const std::vector<SupplyOfferData>> GetStickerPackOffers() const = 0;
    // Read from the balance on the first call, kept until the game restarts.
    virtual const std::vector<GemOfferData>& GetBoosterSupplies() = 0;
    virtual void ResetFlashSales(const std::string& source) = 0;
    virtual int flashSalesRefreshAdsRequired() = 0;
    virtual int flashSalesRefreshAdsWatched() const = 0;
    virtual void TryRefreshFlashSalesForAd(std::function<void()> onComplete) = 0;
    // Counts down to the next daily reset; null before the shop has loaded.
    virtual const Core::IReadOnlyTimer* dailyResetTimer() const = 0;
    virtual rx::Observable<rx::Unit> onFlashSalesReset() const = 0;
    virtual rx::Observable<SupplyOfferData> onSupplyPurchased() const = 0;
    // The live counter, which the bundle card decrements after a purchase; null when there is none.
    virtual ShopBundleOfferData* GetShopBundleOfferData(const std::string& offerId) = 0;
    virtual const Data::MagicBundleOfferData* GetMagicBundleOffer(const std::string& offerId) = 0;
    // Grants a bundle bought from its card at once (not queued).
    virtual bool GrantMagicBundle(const Data::MagicBundleOfferData& offer) = 0;
    virtual const std::vector<Data::OutOfGemsOfferData>& GetGemOffers() = 0;
    virtual bool IsFirstPurchaseBonusAvailable(const Data::OutOfGemsOfferData& offer) const = 0;
    virtual void MarkFirstPurchaseBonusUsed(const Data::OutOfGemsOfferData& offer) = 0;
};

} // namespace Orchardy::Scripts::Shop
