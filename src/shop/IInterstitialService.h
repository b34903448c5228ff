#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/task/Task.h"
#include "shop/NoAdsOfferBalanceData.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Shop {

// Whether interstitial adverts reach this player, and the No-Ads offer that
// ends them. The shop's No-Ads card and the tower's badge sell through it.
class IInterstitialService {
public:
    virtual ~IInterstitialService() = default;
    // True while interstitials are active for this player; false for good
    // once No-Ads is bought.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isInterstitialEnabledRx() const = 0;
    // None while the balance is missing or broken: the offer is not sold.
    virtual std::optional<NoAdsOfferBalanceData> GetNoAdsOffer() = 0;
    // Grants the bundle (enqueued) after TryPurchaseNoAdsOffer resolved true.
    virtual bool GrantNoAdsOffer() = 0;
    // The bundle registered but not yet granted, for a seller that grants it
    // later: a registered bundle is saved with the rewards and paid on the
    // next start if the app stops first. Null without the offer.
    virtual std::shared_ptr<Rewards::IRewardPromise> RegisterNoAdsOfferBundle() { return nullptr; }
    virtual void ShowNoAdsOfferWindowEnqueue(std::string openSource) = 0;
    // True when the offer was bought; interstitials are off by then and the
    // caller grants the bundle with GrantNoAdsOffer.
    virtual task::Task<bool> TryPurchaseNoAdsOffer(std::string windowName, std::string openSource) = 0;
};

} // namespace Orchardy::Scripts::Shop
