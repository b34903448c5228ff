#pragma once
#include "ui/collect/ICurrencyView.h"
#include "ui/views/InnerView.h"

#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::particles {
class ParticleSystem;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// Where a payout's point icons land on the track: each landing punches the
// anchor, once at a time, so a burst of icons reads as one beat per punch.
//
// Template settings (paths below the component's node, optional):
// "animationAnchor" (empty: the node itself), "onCollectVfx" (ParticleSystem).
class SeasonPassProgressCurrencyView final : public Core::InnerView<>, public UI::ICurrencyView {
public:
    static constexpr float kPunchScale = 0.2f;
    static constexpr float kPunchDuration = 0.2f;

    explicit SeasonPassProgressCurrencyView(platform::scene::ComponentSettings& settings);

    platform::scene::Node* animationAnchor() const override;
    void PlayOnCollectAnimation() override;
    bool isPunching() const { return _punch.IsActive(); }
    int landings() const { return _landings; }

protected:
    void Awake() override;

private:
    std::string _anchorPath, _vfxPath;
    platform::scene::Node* _animationAnchor = nullptr;
    platform::particles::ParticleSystem* _onCollectVfx = nullptr;
    platform::tween::Tween _punch;
    int _landings = 0;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
