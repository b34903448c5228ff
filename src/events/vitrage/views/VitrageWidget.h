#pragma once
#include "ui/badges/BadgeView.h"
#include "ui/collect/ICurrencyView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::particles {
class ParticleSystem;
}
namespace platform::ui {
class Button;
}
namespace Orchardy::Scripts::Core {
class ProgressBar;
class TimerView;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Events::Vitrage {

class IVitrageSpecialEvent;

// The running vitrage beside the order panel: the currency towards the
// current mission's target (or a done button once it is reached), the event's
// or the bonus time's countdown and a red dot. Earned currency flies here.
//
// Template settings (node paths): "button", "doneButton", "redDot",
// "regularTimer", "bonusTimer" (TimerViews, each shown as its own object),
// "progressBar", "onCollectVfx" (particle system, may be empty).
class VitrageWidget final : public UI::BadgeView, public UI::ICurrencyView {
public:
    explicit VitrageWidget(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IVitrageSpecialEvent> vitrageSpecialEvent) { _vitrageSpecialEvent = std::move(vitrageSpecialEvent); }

    // ICurrencyView
    platform::scene::Node* animationAnchor() const override;
    void PlayOnCollectAnimation() override;

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Button* doneButton() const { return _doneButton.get(); }
    platform::scene::Node* redDot() const { return _redDot.get(); }
    Core::TimerView* regularTimer() const { return _regularTimer.get(); }
    Core::TimerView* bonusTimer() const { return _bonusTimer.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }

protected:
    void Awake() override;
    void Start() override;
    void SetupBadge() override;

private:
    void FindParts();
    void SetupButtons();
    void HandleClick();
    void UpdateState();
    void SetupTimer();
    void SetupRedDot();
    void SetupProgress();
    void UpdateProgress();

    std::string _buttonPath, _doneButtonPath, _redDotPath, _regularTimerPath, _bonusTimerPath, _progressBarPath, _onCollectVfxPath;
    platform::scene::Ref<platform::ui::Button> _button, _doneButton;
    platform::scene::Ref<platform::scene::Node> _redDot;
    platform::scene::Ref<Core::TimerView> _regularTimer, _bonusTimer;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::particles::ParticleSystem> _onCollectVfx;
    rx::Disposable _bonusTimerCollector;
    platform::tween::Sequence _collectTween;
    std::shared_ptr<IVitrageSpecialEvent> _vitrageSpecialEvent;
};

} // namespace Orchardy::Scripts::Events::Vitrage
