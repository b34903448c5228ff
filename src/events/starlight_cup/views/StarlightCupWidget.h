/*
 * Declares a badge that is also a landing target for flying currency, so one object serves both
 * the badge setup and the collect animation. Paths are read from the settings at construction and
 * turned into references later, once the node can be searched. The references may be empty, so the
 * accessors can return null. The cup event is shared, and the disposables for timer and progress
 * are held apart from the badge's collector because they are renewed while the badge lives.
 */
#pragma once
#include "events/starlight_cup/StarlightCupRoundData.h"

#include "ui/badges/BadgeView.h"
#include "ui/collect/ICurrencyView.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
}

namespace Orchardy::Scripts::Events::StarlightCup {

class IStarlightCupSpecialEvent;

// The cup's widget beside the orders while a run is on: the time left, the
// player's place and points in the round, and "Go!" or "Claim". The cup
// points flying out of claimed orders land on its bar.
//
// Template settings: "button", "doneButton", "doneButtonLabel", "redDot",
// "timerText", "placeHolder", "placeText", "progressBar", "onCollectVfx" (node paths).
class StarlightCupWidget final : public UI::BadgeView, public UI::ICurrencyView {
public:
    using RoundData = SpecialEvents::StarlightCup::Data::StarlightCupRoundData;
    // Punch strength, applied equally on all three axes.
    static constexpr float PUNCH = 0.15f;
    // Seconds one punch lasts, and so the time during which further collect calls are ignored.
    static constexpr float PUNCH_DURATION = 0.2f;

    explicit StarlightCupWidget(platform::scene::ComponentSettings& settings);

    // Resolves the event from the container and passes it to the overload below, which can also be
    // called directly with an event.
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IStarlightCupSpecialEvent> starlightCupSpecialEvent) {
        _starlightCupSpecialEvent = std::move(starlightCupSpecialEvent);
    }

    // ICurrencyView
    platform::scene::Node* animationAnchor() const override;
    void PlayOnCollectAnimation() override;

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Button* doneButton() const { return _doneButton.get(); }
    platform::ui::Text* doneButtonLabel() const { return _doneButtonLabel.get(); }
    platform::ui::Text* timerText() const { return _timerText.get(); }
    platform::ui::Text* placeText() const { return _placeText.get(); }
    platform::scene::Node* placeHolder() const { return _placeHolder.get(); }
    platform::scene::Node* redDot() const { return _redDot.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    // True while the punch tween runs; PlayOnCollectAnimation uses the same test to drop
    // overlapping calls.
    bool isPunching() const { return _collectTween.IsActive(); }

protected:
    void Awake() override;
    void SetupBadge() override;

private:
    void FindParts();
    void SetupButtons();
    void HandleClick();
    void UpdateState();
    void SetupTimer();
    void SetupRaceProgress();
    // Accepts null, which is drawn as a round not yet started.
    void UpdateRaceProgress(const std::shared_ptr<RoundData>& roundData);
    void SetupRedDot();

    std::string _buttonPath, _doneButtonPath, _doneButtonLabelPath, _redDotPath, _timerTextPath, _placeHolderPath, _placeTextPath,
        _progressBarPath, _onCollectVfxPath;
    platform::scene::Ref<platform::ui::Button> _button, _doneButton;
    platform::scene::Ref<platform::ui::Text> _doneButtonLabel, _timerText, _placeText;
    platform::scene::Ref<platform::scene::Node> _redDot, _placeHolder;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::particles::ParticleSystem> _onCollectVfx;
    // Each is disposed before its replacement is made, so at most one timer and one progress
    // subscription drive the labels and bar.
    rx::Disposable _timerCollector, _progressCollector;
    platform::tween::Tween _collectTween;
    // Set by Construct. The click and state handlers use it without a null check, relying on
    // SetupBadge having thrown before they were subscribed.
    std::shared_ptr<IStarlightCupSpecialEvent> _starlightCupSpecialEvent;
};

} // namespace Orchardy::Scripts::Events::StarlightCup
