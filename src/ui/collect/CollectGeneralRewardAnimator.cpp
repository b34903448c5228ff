/*
 * Animates a single reward icon to a landing point that may move. RunGeneralFlyingAnimation waits
 * for the optional Reveal, then starts the move and the shrink side by side and returns without
 * waiting for them. The tweens are linked to the icon's node, and the icon is checked again after
 * the reveal because it may be destroyed in between.
 */
#include "ui/collect/CollectGeneralRewardAnimator.h"

#include "core/extensions/TweenExtensions.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"

#include <exception>
#include <memory>
#include <stdexcept>

namespace Orchardy::Scripts::UI {

namespace {

using platform::scene::Node;
using platform::scene::Ref;

// The reference alone is not enough: a node queued for destruction can still be reached through
// it.
bool Alive(const Ref<Node>& icon) { return icon.get() && !icon->destroyPending(); }

task::Task<void> Reveal(Node* icon, float seconds) {
    // Remembers the icon's own scale before zeroing it, so it grows back to the size it was given.
    const platform::Vector3 scale = icon->localScale();
    icon->setLocalScale(platform::Vector3::Zero());
    platform::tween::Tween growing =
        platform::tween::DOScale(icon, scale, seconds).SetEase(platform::tween::Ease::OutBack).SetLink(icon);
    auto reveal = Core::TweenExtensions::AsTask(growing);
    co_await reveal;
}

// The move keeps its own clock and ease and re-aims at the anchor on every
// step: changing a tween's end value would restart it each frame, and the
// icon would never land.
void StartMove(const Ref<Node>& icon, CollectGeneralRewardAnimator::AnchorPosition anchor, float seconds) {
    // The start is fixed once, while the end is read anew on each step; z comes from here and the
    // anchor's z is ignored.
    const platform::Vector3 from = icon->position();
    auto progress = std::make_shared<float>(0.0f);
    platform::tween::To<float>(
        [progress] { return *progress; },
        [icon, anchor = std::move(anchor), from, progress](float t) {
            *progress = t;
            if (!Alive(icon)) return;  // the link kills the move with the icon
            const platform::Vector3 to = anchor();
            icon->setPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z});
        },
        1.0f, seconds)
        .SetEase(platform::tween::Ease::OutQuad)
        .SetTarget(icon.get())
        .SetLink(icon.get());
}

} // namespace

task::Task<void> CollectGeneralRewardAnimator::RunGeneralFlyingAnimation(Node* rewardView, std::string id,
                                                                         AnchorPosition anchor, float duration,
                                                                         bool isToPLayScaleReveal) {
    // Logs print "null" in place of the id when there is no view.
    const std::string logId = rewardView ? id : std::string("null");
    const Ref<Node> icon(rewardView);
    try {
        if (!rewardView) throw std::invalid_argument("no reward view");
        if (!anchor) throw std::invalid_argument("no landing anchor");
        float movePhase = duration;
        if (isToPLayScaleReveal) {
            // A duration of 0.9 gives 0.3 for the reveal and 0.6 for the move; without the reveal
            // the move takes all 0.9.
            movePhase = duration - duration / 3;
            auto reveal = Reveal(rewardView, duration / 3);
            co_await reveal;
        }
        if (!Alive(icon)) {
            platform::Log::Error("RewardView id:{} or its RectTransform is null. Cannot start move animation.", logId);
            co_return;
        }
        anchor();  // a broken anchor fails here, before anything moves
        StartMove(icon, std::move(anchor), movePhase);
        // Delay and length are both half the move, so the icon reaches zero size as it lands: for
        // a move of 0.6 it shrinks from 0.3 to 0.6.
        platform::tween::DOScale(icon.get(), 0.0f, movePhase / 2)
            .SetDelay(movePhase / 2)
            .SetEase(platform::tween::Ease::InQuad)
            .SetLink(icon.get());
    } catch (const std::exception& e) {
        platform::Log::Error("Failed to animate RewardView id:{}. Exception: {}", logId, e.what());
    }
}

} // namespace Orchardy::Scripts::UI
