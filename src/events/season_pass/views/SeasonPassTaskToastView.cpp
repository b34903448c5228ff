/*
 * Fills a toast from a completed task in SetupToast, then Display plays it as a single tween
 * sequence: the bar runs from the starting progress to the goal, a shine passes, and the toast
 * asks the service to remove it. SetProgress is the one place that writes the bar and its text,
 * both for the first value and for each tween step. The value it stores is where the fill tween
 * starts, so SetupToast has to come before Display.
 */
#include "events/season_pass/views/SeasonPassTaskToastView.h"

#include "ui/toasts/IToastService.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;
using platform::scene::FindComponentAt;

namespace {
// The toast motion's own appear time, after which the bar starts to fill.
constexpr float kAppearSeconds = 0.3f;
} // namespace

SeasonPassTaskToastView::SeasonPassTaskToastView(platform::scene::ComponentSettings& settings)
    : ToastView(settings),
      _contentPath(settings.GetString("content", "")),
      _backgroundPath(settings.GetString("background", "")),
      _taskIconPath(settings.GetString("taskIcon", "")),
      _descriptionPath(settings.GetString("description", "")),
      _pointsTextPath(settings.GetString("pointsText", "")),
      _progressFillPath(settings.GetString("progressFill", "")),
      _progressTextPath(settings.GetString("progressText", "")),
      _shinePath(settings.GetString("shine", "")),
      _bonusMissionTagPath(settings.GetString("bonusMissionTag", "")),
      _multiplierTagPath(settings.GetString("multiplierTag", "")),
      _earnCoins(SeasonPassTaskStyle::Read(settings, "earnCoins")),
      _completeOrders(SeasonPassTaskStyle::Read(settings, "completeOrders")),
      _makeMerges(SeasonPassTaskStyle::Read(settings, "makeMerges")),
      _progressDuration(settings.GetFloat("progressDuration", 0.4f)),
      _shineDuration(settings.GetFloat("shineDuration", 0.35f)),
      _shineMaxAlpha(settings.GetFloat("shineMaxAlpha", 0.8f)),
      _completionPunchScale(settings.GetFloat("completionPunchScale", 0.08f)),
      _dismissDelay(settings.GetFloat("dismissDelay", 0.42f)) {}

// Optional parts that are not found stay null, and the methods below test each before use, so a
// template may leave parts out.
void SeasonPassTaskToastView::Awake() {
    ToastView::Awake();
    auto nodeAt = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _content = nodeAt(_contentPath);
    _bonusMissionTag = nodeAt(_bonusMissionTagPath);
    _multiplierTag = nodeAt(_multiplierTagPath);
    _background = FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _taskIcon = FindComponentAt<platform::ui::Image>(node(), _taskIconPath);
    _description = FindComponentAt<platform::ui::Text>(node(), _descriptionPath);
    _pointsText = FindComponentAt<platform::ui::Text>(node(), _pointsTextPath);
    _progressText = FindComponentAt<platform::ui::Text>(node(), _progressTextPath);
    _progressFill = FindComponentAt<platform::ui::Image>(node(), _progressFillPath);
    _shine = FindComponentAt<platform::ui::Image>(node(), _shinePath);
}

void SeasonPassTaskToastView::SetupToast(const std::shared_ptr<SeasonPassTaskToast>& toast) {
    ToastView::SetupToast(toast);
    const SeasonPassPendingTask& task = toast->task;
    // With no style for the type an error is logged and the template's own images and description
    // stay; points, tags and progress are still filled in.
    if (const SeasonPassTaskStyle* style =
            SeasonPassTaskStyle::ResolveOrLog(task.type, _earnCoins, _completeOrders, _makeMerges, node(), "toast style")) {
        if (_background)
            if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->background)) _background->setSprite(sprite);
        if (_taskIcon)
            if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->icon)) _taskIcon->setSprite(sprite);
        if (_description) _description->setText(style->BuildDescription(task.goal));
        if (_shine) {
            platform::Color shine = style->shineColor;
            // Takes the style's tint but starts fully transparent, since the sequence later
            // animates the alpha alone.
            shine.a = 0;
            _shine->setColor(shine);
        }
    }
    if (_pointsText) _pointsText->setText(std::to_string(toast->grantedPoints));
    if (_bonusMissionTag) _bonusMissionTag->SetActive(task.isBonus);
    // The Deluxe multiplier paid more than the task's own points.
    if (_multiplierTag) _multiplierTag->SetActive(task.basePoints < toast->grantedPoints);
    // The start is held between 0 and the goal, so the bar can only fill forward: a start of 12
    // with goal 20 animates from 12 to 20, and a start of 25 stands at 20.
    SetProgress(static_cast<float>(std::clamp(toast->startProgress, 0, task.goal)));
    // Returns the card to its rest scale and hides the shine, undoing what an earlier run may have
    // left if the view is set up again.
    if (_content) _content->setLocalScale({1, 1, 1});
    if (_shine) _shine->node().SetActive(false);
}

// Takes a fraction because the tween passes through values between whole steps. The bar uses it as
// it is and the text rounds it: 12.6 of 20 fills 0.63 and reads "13/20". The goal comes from the
// current model, and without one, or with a goal of 0, the bar is full.
void SeasonPassTaskToastView::SetProgress(float shown) {
    _shownProgress = shown;
    const auto toast = typedModel();
    const int goal = toast ? toast->task.goal : 0;
    if (_progressFill) _progressFill->setFillAmount(goal > 0 ? shown / static_cast<float>(goal) : 1.0f);
    if (_progressText) _progressText->setText(fmt::format("{}/{}", static_cast<int>(shown + 0.5f), goal));
}

void SeasonPassTaskToastView::Display() {
    ToastView::Display();
    const auto toast = typedModel();
    if (!toast) return;
    // Appear, fill the bar to the goal, shine with a punch of the card, wait, then ask to leave.
    tw::Sequence sequence = tw::Sequence::Create();
    // Holds the bar at its starting value for the 0.3 s in which the toast appears, so the filling
    // is not missed.
    sequence.AppendInterval(kAppearSeconds);
    // The getter reads _shownProgress and the setter goes through SetProgress, so the bar, the
    // text and the stored value move together.
    sequence.Append(tw::To(
                        this, [this] { return _shownProgress; }, [this](float v) { SetProgress(v); },
                        static_cast<float>(toast->task.goal), _progressDuration)
                        .SetEase(tw::Ease::OutQuad));
    // The card's punch sits inside this branch too: a template without a shine goes straight from
    // the full bar to the dismiss delay.
    if (_shine) {
        sequence.AppendCallback([this] {
            // Tested again because this runs later than the check above, when the image may
            // already be gone.
            if (!_shine) return;
            auto color = _shine->color();
            color.a = 0;
            _shine->setColor(color);
            _shine->node().SetActive(true);
        });
        sequence.Append(tw::DOFade(_shine.get(), _shineMaxAlpha, _shineDuration));
        // Joined to the fade-in, but given the length of both fades together: 0.7 s at the default
        // shine duration of 0.35.
        if (_content)
            sequence.Join(tw::DOPunchScale(_content.get(), {_completionPunchScale, _completionPunchScale, _completionPunchScale},
                                           2 * _shineDuration, 1, 0.5f));
        sequence.Append(tw::DOFade(_shine.get(), 0.0f, _shineDuration));
        sequence.AppendCallback([this] {
            if (_shine) _shine->node().SetActive(false);
        });
    }
    sequence.AppendInterval(_dismissDelay);
    sequence.AppendCallback([this] {
        // Removal goes through the service and is the sequence's last step, so a sequence stopped
        // early does not ask for it.
        if (toastService()) toastService()->Remove(model());
    });
    // The callbacks capture this, so the sequence is tied to the view and its node and must not
    // outlive them.
    sequence.SetOwner(this);
    sequence.SetLink(&node());
}

} // namespace Orchardy::Scripts::Events::SeasonPass
