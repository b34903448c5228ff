/*
 * Animates a claim button: an optional pop-in from zero scale, then an endless breathing with
 * pauses. Play decides between the two and clears older tweens; PlayIdle builds the breathing and
 * starts it on a beat taken from the frame loop's time, so buttons shown at different moments
 * start on the same grid.
 */
#include "events/season_pass/views/SeasonPassClaimButtonAnimation.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Orchardy::Scripts::Events::SeasonPass {

namespace tw = platform::tween;

// The start lands on a whole multiple of IDLE_CYCLE and at least IDLE_START_DELAY away. With a
// cycle of 4 and a start delay of 1, now = 10 gives phase 3 and a delay of 2, so it starts at 12;
// now = 8.5 gives phase 1.5 and a delay of 3.5, again 12.
float SeasonPassClaimButtonAnimation::NextBeatDelay(double now) {
    const double phase = std::fmod(now + IDLE_START_DELAY, static_cast<double>(IDLE_CYCLE));
    return static_cast<float>(IDLE_CYCLE - phase + IDLE_START_DELAY);
}

float SeasonPassClaimButtonAnimation::NextBeatDelay() {
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    return NextBeatDelay(loop ? loop->time() : 0.0);
}

void SeasonPassClaimButtonAnimation::Play(platform::ui::Button& button, platform::scene::Node* link, bool withAppear) {
    platform::scene::Node& node = button.node();
    tw::TweenManager* tweens = tw::TweenManager::For();
    if (!tweens) return;
    // The breathing is keyed on the button's node: a refresh of a visible button keeps its phase.
    if (!withAppear && tweens->HasTweensOf(&node)) return;
    tweens->KillTweensOf(&node);
    // A killed tween leaves the scale wherever it was, so it is reset before anything new starts.
    node.setLocalScale({1, 1, 1});
    auto* rt = node.GetComponent<platform::ui::RectTransform>();
    if (!withAppear) {
        if (rt) PlayIdle(*rt, node);
        return;
    }
    node.setLocalScale({0, 0, 1});
    tw::Tween appear = tw::DOScale(&node, 1.0f, APPEAR_DURATION).SetEase(tw::Ease::OutBack, APPEAR_OVERSHOOT);
    if (link) appear.SetLink(link);
    // The button may be gone before the pop-in ends, so the callback holds Refs and tests them
    // first.
    platform::scene::Ref<platform::ui::RectTransform> rect(rt);
    platform::scene::Ref<platform::scene::Node> buttonNode(&node);
    appear.OnComplete([rect, buttonNode] {
        if (rect && buttonNode) PlayIdle(*rect.get(), *buttonNode.get());
    });
}

void SeasonPassClaimButtonAnimation::PlayIdle(platform::ui::RectTransform& rt, platform::scene::Node& button) {
    platform::scene::Node* node = &rt.node();
    tw::Sequence breath = tw::Sequence::Create();
    // Each loop is half a breath, so IDLE_BREATHS must be even for the pause to begin at normal
    // scale.
    breath.Append(tw::DOScale(node, IDLE_SCALE, IDLE_HALF_BREATH)
                      .SetEase(tw::Ease::InOutSine)
                      .SetLoops(IDLE_BREATHS, tw::LoopType::Yoyo));
    breath.AppendInterval(IDLE_PAUSE);
    breath.SetLoops(-1);
    // HasTweensOf and KillTweensOf in Play look tweens up by this node; without the target they
    // could miss the breathing and stack a second one.
    breath.SetTarget(node);
    breath.SetDelay(NextBeatDelay());
    breath.SetLink(&button, tw::LinkBehaviour::PauseOnInactive);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
