/*
 * Shows one season task as a row with its style, progress, points, tags and reset timer. Setup
 * does the full job for a new task, while UpdateState refreshes only the progress bar, the points
 * and the multiplier tag, and can be called alone as progress changes. The service given to
 * Construct supplies the granted points and the daily timer, so it should be in place before
 * Setup. Whether the row counts as completed comes from _isCompletedState, not from the task
 * passed in.
 */
#include "events/season_pass/views/SeasonPassTaskView.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/views/SeasonPassBadge.h"

#include "core/time/ITimer.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/TimerView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

SeasonPassTaskView::SeasonPassTaskView(platform::scene::ComponentSettings& settings)
    : _iconPath(settings.GetString("icon", "")), _backgroundPath(settings.GetString("background", "")),
      _timerBackgroundPath(settings.GetString("timerBackground", "")), _descriptionPath(settings.GetString("description", "")),
      _pointsTextPath(settings.GetString("pointsText", "")), _progressBarPath(settings.GetString("progressBar", "")),
      _bonusMissionTagPath(settings.GetString("bonusMissionTag", "")), _multiplierTagPath(settings.GetString("multiplierTag", "")),
      _timerRootPath(settings.GetString("timerRoot", "")), _timerPath(settings.GetString("timer", "")),
      _earnCoins(SeasonPassTaskStyle::Read(settings, "earnCoins")),
      _completeOrders(SeasonPassTaskStyle::Read(settings, "completeOrders")),
      _makeMerges(SeasonPassTaskStyle::Read(settings, "makeMerges")),
      _bonusTagJiggleAngle(settings.GetFloat("bonusTagJiggleAngle", 8.0f)),
      _bonusTagJiggleDuration(settings.GetFloat("bonusTagJiggleDuration", 0.6f)),
      _bonusTagJiggleRest(settings.GetFloat("bonusTagJiggleRest", 3.0f)) {}

void SeasonPassTaskView::Awake() {
    InnerView::Awake();
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    // An empty path means the row's own image.
    _background = _backgroundPath.empty() ? node().GetComponent<platform::ui::Image>()
                                          : FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _icon = FindComponentAt<platform::ui::Image>(node(), _iconPath);
    _timerBackground = FindComponentAt<platform::ui::Image>(node(), _timerBackgroundPath);
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _pointsText = FindComponentAt<platform::ui::Text>(node(), _pointsTextPath);
    _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
    _bonusMissionTag = nodeAt(_bonusMissionTagPath);
    _multiplierTag = nodeAt(_multiplierTagPath);
    _timerRoot = nodeAt(_timerRootPath);
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
}

// The row also works without a service: it then shows the base points and keeps the timer hidden.
void SeasonPassTaskView::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

void SeasonPassTaskView::Setup(const SeasonPassTaskState& state) {
    InnerView::Setup(state);
    // Stored before SetupTimer, which takes the task type from _task rather than from an argument.
    _task = state;
    ApplyStyle(state.config.type, state.config.goal);
    if (_bonusMissionTag) _bonusMissionTag->SetActive(state.config.isBonus);
    PlayBonusTagJiggle(state.config.isBonus);
    SetupTimer();
    UpdateState(state);
}

// Leaves the style, timer and jiggle alone, so frequent progress updates do not restart the tag's
// animation.
void SeasonPassTaskView::UpdateState(const SeasonPassTaskState& state) {
    _task = state;
    const int goal = state.config.goal;
    if (_progressBar) {
        // A completed row shows goal of goal, whatever progress the state carries.
        _progressBar->Setup(_isCompletedState ? goal : state.progress, goal);
        _progressBar->UpdateProgress();
    }
    const int base = state.config.rewardPoints;
    // With a base of 10 and a service that grants 20, the row reads 20 and the multiplier tag
    // appears; if it grants 10, the tag stays off. A completed row goes back to the base points
    // without the tag.
    const int points = _isCompletedState || !_service ? base : _service->EvaluateGrantedPoints(base);
    if (_pointsText) _pointsText->setText(std::to_string(points));
    if (_multiplierTag) _multiplierTag->SetActive(!_isCompletedState && points > base);
}

const SeasonPassTaskStyle* SeasonPassTaskView::ResolveStyle(ESeasonPassTaskType type) const {
    return SeasonPassTaskStyle::ResolveOrLog(type, _earnCoins, _completeOrders, _makeMerges, node());
}

// Without a style the row keeps the template's look; ResolveStyle has already logged the error. A
// sprite that is not found leaves that one image as it was, while the description is replaced even
// by an empty text.
void SeasonPassTaskView::ApplyStyle(ESeasonPassTaskType type, int goal) {
    const SeasonPassTaskStyle* style = ResolveStyle(type);
    if (!style) return;
    if (_icon)
        if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->icon)) _icon->setSprite(sprite);
    if (_description) _description->setText(style->BuildDescription(goal));
    if (_background)
        if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->background)) _background->setSprite(sprite);
    if (_timerBackground)
        if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->timerBackground)) _timerBackground->setSprite(sprite);
}

void SeasonPassTaskView::SetupTimer() {
    if (!_timerRoot) return;
    // The merges task runs all season: no daily reset to count down to.
    const bool shown = !_isCompletedState && _task.config.type != ESeasonPassTaskType::MakeMerges && _service;
    // Set in both directions, so a row reused for a merges task hides the timer that an earlier
    // task showed.
    _timerRoot->SetActive(shown);
    if (!shown || !_timer) return;
    // The text format is installed before the timer is attached, so that its first text can
    // already use it.
    _timer->SetConvertor(&SeasonPassTaskView::TimerToString);
    _timer->Setup(_service->dailyResetTimer());
}

// Safe to call again for the same row: the old loop is killed first, as two loops would turn the
// same tag at once. The rotation is then zeroed, because a punch stopped midway can leave the tag
// tilted, also when the new task is no bonus.
void SeasonPassTaskView::PlayBonusTagJiggle(bool isBonus) {
    _jiggle.Kill();
    platform::scene::Node* tag = _bonusMissionTag.get();
    if (!tag) return;
    tag->setLocalRotation(0);
    if (!isBonus) return;
    _jiggle = platform::tween::Sequence::Create();
    _jiggle.Append(platform::tween::DOPunchRotation(tag, _bonusTagJiggleAngle, _bonusTagJiggleDuration, 6, 0.8f));
    _jiggle.AppendInterval(_bonusTagJiggleRest);
    // -1 repeats without end: by default 0.6 s of shaking and 3 s of rest, a 3.6 s cycle. Only a
    // later Kill or the link to the row's node ends it.
    _jiggle.SetLoops(-1);
    _jiggle.SetLink(&node());
}

// Hands over to the badge's formatter, so the row and the badge write remaining time alike.
std::string SeasonPassTaskView::TimerToString(Core::TimeSpan time) { return SeasonPassBadge::TimerToString(time); }

} // namespace Orchardy::Scripts::Events::SeasonPass
