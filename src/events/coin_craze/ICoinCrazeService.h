#pragma once

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

// Coin craze: for a while, merges may drop extra coins on the field.
class ICoinCrazeService {
public:
    virtual ~ICoinCrazeService() = default;
    // Starts coin craze now when none runs (or the last one has ended),
    // otherwise extends the running one by the minutes.
    virtual void ActivateCoinCraze(int minutesToAdd) = 0;
};

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
