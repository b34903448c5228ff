#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::Core {
class ITimer;
}

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

// Coin craze: for a while, merges may drop extra coins on the field.
class ICoinCrazeService {
public:
    virtual ~ICoinCrazeService() = default;
    // True while the craze runs.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isCoinCrazeActive() const = 0;
    // The countdown to the craze's end; null until a craze has run in this app start.
    virtual Core::ITimer* timer() const = 0;
    // Starts coin craze now when none runs (or the last one has ended),
    // otherwise extends the running one by the minutes.
    virtual void ActivateCoinCraze(int minutesToAdd) = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
