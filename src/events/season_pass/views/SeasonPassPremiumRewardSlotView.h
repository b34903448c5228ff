#pragma once
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// The premium reward place of a level row. Its lock is decided when it is
// first drawn and opens only through PlayUnlock, so a pass bought with the
// window open opens the locks on screen instead of just dropping them.
//
// Its background is golden below Deluxe and prisma at Deluxe, with a glow
// behind the rewards that breathes while the reward waits to be claimed.
//
// Template settings: those of the free slot, and "lock", "background" (empty:
// the slot's own image), "backgroundGlow" (node paths); "goldenSprite",
// "goldenGlowColor", "prismaSprite", "prismaGlowColor"; "glowBreathMinAlpha"
// (0.4), "glowBreathDuration" (1.2), "glowBreathHold" (0.4).
class SeasonPassPremiumRewardSlotView final : public SeasonPassFreeRewardSlotView {
public:
    explicit SeasonPassPremiumRewardSlotView(platform::scene::ComponentSettings& settings);

    ESeasonPassTrack track() const override { return ESeasonPassTrack::Premium; }
    bool CanShowClaimButton() override { return _isLockDecided && !_isLocked; }
    // Opens the lock once the premium track is owned; nothing otherwise.
    void PlayUnlock();
    bool isLocked() const { return _isLocked; }
    bool isGlowBreathing() const { return _glowBreath.IsActive(); }
    platform::ui::Image* background() const { return _background.get(); }
    platform::ui::Image* backgroundGlow() const { return _backgroundGlow.get(); }

    struct FrameSettings {
        platform::Color glowColor;
        std::string sprite;
    };

protected:
    void Awake() override;
    void UpdateTrackState(bool isClaimed) override;

private:
    void UpdateBackground(bool isClaimed);
    void BreatheGlow(platform::Color glowColor);

    std::string _lockPath, _backgroundPath, _backgroundGlowPath;
    FrameSettings _goldenSettings, _prismaSettings;
    float _glowBreathMinAlpha, _glowBreathDuration, _glowBreathHold;
    platform::scene::Ref<platform::ui::Image> _background, _backgroundGlow;
    platform::tween::Tween _glowBreath;
    // The look the glow breathes for; the same look keeps its running breath.
    int _breathingLook = -1;
    platform::scene::Ref<platform::scene::Node> _lock;
    bool _isLockDecided = false;
    bool _isLocked = false;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
