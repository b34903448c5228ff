#pragma once
#include "platform/rx/Observable.h"

#include <cstdint>

namespace Orchardy::Scripts::Promotions {

// The day's refills when energy ran out: 100 energy for gems at a price that
// doubles within the UTC day (the very first pack free) and 15 energy per
// rewarded advert within a daily allowance.
class IOutOfEnergyService {
public:
    virtual ~IOutOfEnergyService() = default;
    virtual bool TryBuyEnergyForGems() = 0;
    virtual void BuyEnergyForAd() = 0;
    // One value per close of the window without a gem purchase or a started advert.
    virtual rx::Observable<bool> isOutOfEnergyClosedWithoutPurchaseRx() const = 0;
    virtual void OnWindowClosedWithoutPurchase() = 0;
    virtual int32_t energyPriceInGems() const = 0;
    virtual int32_t energyForGems() const = 0;
    virtual int32_t energyForAd() const = 0;
    virtual bool isFreeEnergyOffer() const = 0;
    virtual bool isAdEnergyOfferAvailable() const = 0;
};

} // namespace Orchardy::Scripts::Promotions
