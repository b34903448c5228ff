#pragma once

namespace Orchardy::Scripts::UI { class ICurrencyView; }

namespace Orchardy::Scripts::Rewards {

class IGrantRewardAnchor;
class IRewardCollector;

// The counter a flight lands on: found on the anchor's scene object or its
// nearest parent that has one. Both log why they return null.
struct GrantRewardAnchorViewExtensions {
    static UI::ICurrencyView* FindCurrencyViewComponent(const IGrantRewardAnchor* transformAnchor);
    static UI::ICurrencyView* FindCurrencyViewComponent(const IRewardCollector* rewardCollectorView);
};

} // namespace Orchardy::Scripts::Rewards
