#pragma once
#include "ui/views/InnerView.h"

#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <string>
#include <utility>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class RectTransform;
class Text;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// A value-of-maximum bar with a "value/max" counter. The model is
// (value, max); what is drawn is the shown value, which only PlayProgress,
// UpdateProgress, SetShownValue and SetMaxed move, so a Setup can change the
// target without the bar jumping. Subclasses say how a fraction is drawn.
//
// Template setting: "progressText" (path of the counter label below the
// component's node; optional).
class ProgressBar : public InnerView<std::pair<int, int>> {
public:
    explicit ProgressBar(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    // (value, max). Lowers the shown value to the new max when it was above,
    // refreshes the counter and leaves the fill until the next update.
    void Setup(const std::pair<int, int>& data) override;
    void Setup(int value, int max) { Setup(std::pair<int, int>{value, max}); }

    // Animates the shown value to min(value, max) with ease-out quadratic;
    // with isPunchCounterWhenFull a full bar punches its counter afterwards.
    // Nothing to do (already there, not from zero) ends at once. The token
    // cancels the animation where it stands.
    task::Task<void> PlayProgress(bool isFromZero = false, bool isPunchCounterWhenFull = true, float duration = 1.0f,
                                  task::CancellationToken token = task::CancellationToken::None());
    // Draws the bar full with `label` in place of the counter.
    void SetMaxed(const std::string& label);
    // Shows min(value, max) at once.
    void UpdateProgress();

    float GetShownValue() const { return _shownValue; }
    void SetShownValue(float value);

    int value() const { return _value; }
    int maxValue() const { return _maxValue; }
    platform::ui::Text* progressText() const { return _progressText; }
    const platform::tween::Tween& tween() const { return _tween; }

    virtual void ApplyFill(float normalized) = 0;
    // The rectangle the fill moves within.
    virtual platform::ui::RectTransform* fillArea() const = 0;

protected:
    void Awake() override;

private:
    void ReflectProgressBarValue();
    void KillTween();

    std::string _progressTextPath;
    platform::ui::Text* _progressText = nullptr;
    int _value = 0;
    int _maxValue = 0;
    float _shownValue = 0;
    platform::tween::Tween _tween;
};

} // namespace Orchardy::Scripts::Core
