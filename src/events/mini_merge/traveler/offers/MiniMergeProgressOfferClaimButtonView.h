#pragma once
#include "rewards/records/RewardData.h"
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Graphic;
} // namespace platform::ui
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}
namespace Orchardy::Scripts::UI {
class AnimatedLockView;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The button a claimable or padlocked reward of the progress ladder shows.
// Every breathing button waits for the same point of one time grid before it
// pulses, so a ladder of them breathes in step however late each one began.
//
// Template settings: "button", "rewardHolder", "overlay", "padlock" (node paths).
class MiniMergeProgressOfferClaimButtonView final : public Core::InnerView<Rewards::RewardData> {
public:
    static constexpr float _APPEAR_PUNCH = -0.08f;
    static constexpr float _APPEAR_DURATION = 0.35f;
    static constexpr float _BREATH_SCALE = 1.04f;
    static constexpr float _BREATH_HALF = 0.6f;
    static constexpr float _BREATH_PAUSE = 0.6f;
    static constexpr double _BREATH_CYCLE = 1.8;

    explicit MiniMergeProgressOfferClaimButtonView(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup(const Rewards::RewardData& reward) override;

    void ShowPadlock();
    void PlayPadlockUnlock();
    void PlayAppear(bool isBreathing);
    void PlayBreath(float minDelay);

    // Seconds from `now` to the first grid point at least `minDelay` ahead.
    static double BreathWait(double now, double minDelay);

    platform::ui::Button* button() const { return _button.get(); }
    bool isPadlockShown() const { return _isPadlockShown; }
    platform::Vector2 center() const;
    platform::Vector3 topCenter() const;
    // A punch, a breath or the wait before one.
    bool isAnimating() const { return _punch.IsActive() || _breath.IsActive(); }
    bool isBreathing() const { return _isLooping && _breath.IsActive(); }
    UI::AnimatedLockView* padlock() const { return _padlock.get(); }
    platform::ui::Graphic* overlay() const { return _overlay.get(); }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Resolve();
    void StopTweens();
    void StartBreathLoop();
    void SetOverlayAlpha(float alpha);

    std::string _buttonPath, _rewardHolderPath, _overlayPath, _padlockPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<Rewards::RewardViewHolder> _rewardHolder;
    platform::scene::Ref<platform::ui::Graphic> _overlay;
    platform::scene::Ref<UI::AnimatedLockView> _padlock;
    bool _isPadlockShown = false;
    bool _isLooping = false;
    platform::tween::Tween _punch;
    platform::tween::Sequence _breath;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
