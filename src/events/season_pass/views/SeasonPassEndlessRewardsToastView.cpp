/*
 * Plays a banner that slides in from its own width to the left, holds, slides back and hides
 * itself. Setup records the resting position from the template and hides the node, so it has to
 * run before Play, which derives both ends of the slide from that position. Both methods first
 * kill tweens on the same RectTransform, so a replay starts over.
 */
#include "events/season_pass/views/SeasonPassEndlessRewardsToastView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;

SeasonPassEndlessRewardsToastView::SeasonPassEndlessRewardsToastView(platform::scene::ComponentSettings& settings)
    : _slideDuration(settings.GetFloat("slideDuration", 0.4f)), _holdDuration(settings.GetFloat("holdDuration", 2.0f)) {}

void SeasonPassEndlessRewardsToastView::Setup() {
    InnerView::Setup();
    auto* rt = node().GetComponent<platform::ui::RectTransform>();
    // Captured once: a later set-up may find the banner mid-slide.
    if (!_isShownPositionCaptured && rt) {
        _shownPosition = rt->anchoredPosition();
        _isShownPositionCaptured = true;
    }
    // A killed run never reaches its hide callback, so the node is hidden explicitly on the next
    // line.
    if (tw::TweenManager* tweens = tw::TweenManager::For()) tweens->KillTweensOf(rt);
    node().SetActive(false);
}

void SeasonPassEndlessRewardsToastView::Play() {
    auto* rt = node().GetComponent<platform::ui::RectTransform>();
    if (!rt) return;
    // With the shown x at 0 and a width of 400, the slide starts and ends at x = -400; y stays the
    // same.
    const platform::Vector2 start{_shownPosition.x - rt->rect().width, _shownPosition.y};
    if (tw::TweenManager* tweens = tw::TweenManager::For()) tweens->KillTweensOf(rt);
    rt->setAnchoredPosition(start);
    node().SetActive(true);
    tw::Sequence sequence = tw::Sequence::Create();
    sequence.Append(tw::DOAnchorPos(rt, _shownPosition, _slideDuration).SetEase(tw::Ease::OutBack));
    // With the default settings a full run takes 0.4 + 2 + 0.4 = 2.8 seconds.
    sequence.AppendInterval(_holdDuration);
    sequence.Append(tw::DOAnchorPos(rt, start, _slideDuration).SetEase(tw::Ease::InBack));
    sequence.AppendCallback([this] { node().SetActive(false); });
    // The target lets KillTweensOf(rt) find the whole sequence, including its hide callback.
    sequence.SetTarget(rt);
    // The callback captures this, so the sequence is tied to the node's life.
    sequence.SetLink(&node());
}

} // namespace Orchardy::Scripts::Events::SeasonPass
