/*
 * Keeps a target (value and max) apart from the shown value that is drawn, and moves the second
 * towards the first. Setup changes the target, while PlayProgress tweens the shown value through
 * SetShownValue, which redraws the fill and counter at each step. One tween handle is kept, and
 * PlayProgress and SetMaxed kill the running tween before going on. The fill itself is drawn by
 * the subclass's ApplyFill.
 */
#include "ui/widgets/ProgressBar.h"

#include "core/extensions/TweenExtensions.h"
#include "ui/widgets/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Core {

namespace {

// Relative comparison with a tiny absolute floor, so 0 and 1e-9 count as equal.
bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * scale, 1e-37f * 8);
}

} // namespace

ProgressBar::ProgressBar(platform::scene::ComponentSettings& settings)
    : _progressTextPath(settings.GetString("progressText", "")) {}

void ProgressBar::Awake() {
    if (!_progressTextPath.empty()) {
        platform::scene::Node* label = node().Find(_progressTextPath);
        _progressText = label ? label->GetComponent<platform::ui::Text>() : nullptr;
        if (!_progressText)
            platform::Log::Warning("[ProgressBar] {}: no counter label at \"{}\"", node().path(), _progressTextPath);
    }
    _shownValue = 0;
    // Calling ApplyFill directly leaves the label's template text alone; SetShownValue would write
    // "0/0" over it.
    ApplyFill(0);
}

void ProgressBar::Setup(const std::pair<int, int>& data) {
    InnerView::Setup(data);
    _maxValue = data.second;
    _value = data.first;
    // The new max must be stored first. With 8 shown, a model of (3, 5) lowers it to 5 and the
    // counter reads "5/5" until the bar is next updated.
    _shownValue = std::min(_shownValue, static_cast<float>(_maxValue));
    ReflectProgressBarValue();
}

task::Task<void> ProgressBar::PlayProgress(bool isFromZero, bool isPunchCounterWhenFull, float duration,
                                           task::CancellationToken token) {
    const float end = static_cast<float>(std::min(_value, _maxValue));
    if (!isFromZero && Approximately(_shownValue, end)) return task::CompletedTask();
    // Two live tweens would both write the shown value.
    KillTween();

    auto* tweens = TweensOf(node());
    if (isFromZero) SetShownValue(0);
    auto sequence = platform::tween::Sequence::Create(tweens);
    sequence.Append(platform::tween::To([this] { return _shownValue; }, [this](float v) { SetShownValue(v); }, end,
                                        duration, tweens)
                        .SetEase(platform::tween::Ease::OutQuad));
    // Being appended, the punch waits for the fill to end. A value above the max, such as 7 of 5,
    // also counts as full.
    if (isPunchCounterWhenFull && _value >= _maxValue && _progressText)
        sequence.Append(platform::tween::DOPunchScale(&_progressText->node(), {1.1f, 1.1f, 1.1f}, 0.5f, 1, 0.5f));
    sequence.SetLink(&node());
    _tween = sequence;
    return TweenExtensions::AsTask(sequence, token);
}

void ProgressBar::SetMaxed(const std::string& label) {
    KillTween();
    // A max of 0 would make SetShownValue draw an empty bar, so a maxed bar gets at least 1.
    if (_maxValue < 1) _maxValue = 1;
    _value = _maxValue;
    _shownValue = static_cast<float>(_maxValue);
    ApplyFill(1);
    if (_progressText) _progressText->setText(label);
}

void ProgressBar::UpdateProgress() {
    SetShownValue(static_cast<float>(std::min(_value, _maxValue)));
}

void ProgressBar::SetShownValue(float value) {
    _shownValue = value;
    // A max below 1 draws empty and avoids dividing by zero; 3 of 4 gives 0.75.
    const float fill = _maxValue < 1 ? 0.0f : std::clamp(value / static_cast<float>(_maxValue), 0.0f, 1.0f);
    ApplyFill(fill);
    ReflectProgressBarValue();
}

void ProgressBar::ReflectProgressBarValue() {
    if (!_progressText) return;
    // The cast drops the fraction, so 2.9 of 5 reads "2/5".
    _progressText->setText(fmt::format("{}/{}", static_cast<int>(_shownValue), _maxValue));
}

void ProgressBar::KillTween() {
    if (_tween.IsActive()) _tween.Kill();
    _tween = {};
}

} // namespace Orchardy::Scripts::Core
