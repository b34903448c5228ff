#pragma once
#include "ui/views/InnerView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::SpecialEvents::CoinCraze {

class CoinCrazeTimerBadge;

// The merge screen's strip of event timers: shown exactly while its coin
// craze timer badge shows. The merge screen sets it up when it starts.
//
// Template setting: "coinCrazeTimerBadge" (path of the CoinCrazeTimerBadge node).
class EventTimerBadgesView final : public Core::InnerView<> {
public:
    explicit EventTimerBadgesView(platform::scene::ComponentSettings& settings);
    void Setup() override;
    CoinCrazeTimerBadge* coinCrazeTimerBadge() const { return _coinCrazeTimerBadge.get(); }

protected:
    void Awake() override;

private:
    std::string _coinCrazeTimerBadgePath;
    platform::scene::Ref<CoinCrazeTimerBadge> _coinCrazeTimerBadge;
    rx::Disposable _activeSubscription;
};

} // namespace Orchardy::Scripts::SpecialEvents::CoinCraze
