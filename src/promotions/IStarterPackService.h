#pragma once
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "shop/purchases/PurchaseAnalyticData.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core {
class TimerV2;
}
namespace Orchardy::Scripts::Rewards {
class RewardPromise;
}

namespace Orchardy::Scripts::Promotions {

struct PromotionOfferData;
using StarterPackOfferData = PromotionOfferData;

// The one-time starter bundle: the full offer for its first hours, then the
// last-chance offer until it is bought.
class IStarterPackService {
public:
    virtual ~IStarterPackService() = default;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStarterPackActive() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isStarterPackSimplified() const = 0;
    // The regular period's countdown; null when it has not run in this launch.
    virtual Core::TimerV2* timer() const = 0;
    // The offer in force: the last-chance one while simplified.
    virtual std::optional<StarterPackOfferData> GetStarterPackOffer() = 0;
    virtual std::optional<StarterPackOfferData> GetFullOffer() = 0;
    virtual bool GrantStarterPack(const StarterPackOfferData& offer, bool isEnqueue) = 0;
    // The bundle's promise registered without its grant, for a stop between
    // purchase and grant to pay at the next launch; null without a container.
    virtual std::shared_ptr<Rewards::RewardPromise> RegisterStarterPack(const StarterPackOfferData& offer) = 0;
    virtual task::Task<bool> TryPurchaseStarterPack(std::string sku, Shop::PurchaseAnalyticData analyticData) = 0;
    // Marks the starter pack as bought, hides it and stops its timer.
    virtual void SubmitStarterPack() = 0;
};

} // namespace Orchardy::Scripts::Promotions
