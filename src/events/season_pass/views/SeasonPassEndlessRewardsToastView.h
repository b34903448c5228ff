#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// The banner that tells a player who has just bought Deluxe that endless
// rewards now follow the last level: it slides in from the left, holds, slides
// back out and hides. Its place in the template is where it stands when shown.
//
// Template settings: "slideDuration" (0.4), "holdDuration" (2).
class SeasonPassEndlessRewardsToastView final : public Core::InnerView<> {
public:
    explicit SeasonPassEndlessRewardsToastView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup() override;
    void Play();

    platform::Vector2 shownPosition() const { return _shownPosition; }
    float slideDuration() const { return _slideDuration; }
    float holdDuration() const { return _holdDuration; }

private:
    float _slideDuration, _holdDuration;
    platform::Vector2 _shownPosition{};
    bool _isShownPositionCaptured = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
