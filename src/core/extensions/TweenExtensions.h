#pragma once
#include "platform/math/Vector.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Core {

class AnimationSettings;
class MoveAnimationSettings;
class ScaleAnimationSettings;

// Awaiting tweens and the game's preset animations.
class TweenExtensions {
public:
    // Ends when the tween ends: succeeds on completion, ends canceled when the
    // tween is killed without completing. An empty, dead or completed tween
    // gives a finished task at once. Callbacks already on the tween keep
    // running, before this wait's own hooks.
    //
    // The token is checked at the start of each of the tween's updates, not
    // when it is cancelled: a paused tween notices nothing until it plays
    // again. On cancellation the tween is killed in that update, without its
    // earlier update callback; with `complete` it first jumps to its end, so
    // the wait succeeds, without it the tween stays where it was and the wait
    // ends canceled.
    static task::Task<void> AsTask(platform::tween::Tween tween,
                                   const task::CancellationToken& token = task::CancellationToken::None(),
                                   bool complete = false);
    // The same wait, for animations the player can skip: skippers pass
    // `complete` true, so a skip jumps to the end and the wait succeeds.
    static task::Task<void> AsTaskWithSkip(platform::tween::Tween tween,
                                           const task::CancellationToken& token = task::CancellationToken::None(),
                                           bool complete = false);

    // Presets: one tween on the node from a settings asset, with the asset's
    // delay and ease. They play at once; put them into sequences or await
    // them like any other tween. A null node gives an empty handle.
    static platform::tween::Tween DoPunchScale(platform::scene::Node* transform, const ScaleAnimationSettings& settings);
    static platform::tween::Tween DoPunchMove(platform::scene::Node* transform, const AnimationSettings& settings,
                                              platform::Vector3 direction);
    static platform::tween::Tween DoPunchMove(platform::scene::Node* transform, const MoveAnimationSettings& settings);
    static platform::tween::Tween DoShakePosition(platform::scene::Node* transform, const MoveAnimationSettings& settings,
                                                  platform::Vector3 strength);
    static platform::tween::Tween DoShakeScale(platform::scene::Node* transform, const ScaleAnimationSettings& settings);
    // Scale 0 is shown at once, also while the delay runs; grows to 1.
    static platform::tween::Tween DoScale01(platform::scene::Node* transform, const ScaleAnimationSettings& settings);
    // Scale 1 is shown at once; shrinks to 0.
    static platform::tween::Tween DoScale10(platform::scene::Node* transform, const ScaleAnimationSettings& settings);
    // From the current local scale to that plus `addScale`.
    static platform::tween::Tween DoScale(platform::scene::Node* transform, const ScaleAnimationSettings& settings);
    // To the local position `direction` (an end position, not an offset).
    static platform::tween::Tween DoLocalMove(platform::scene::Node* transform, const MoveAnimationSettings& settings);
    // From `from`, shown at once, to `to`.
    static platform::tween::Tween DoLocalMove(platform::scene::Node* transform, const MoveAnimationSettings& settings,
                                              platform::Vector3 from, platform::Vector3 to);
    // Moves the node's world position, measured from the target's, from its
    // current offset to `targetLocalEndPosition`. The target is read at every
    // step, so the move follows a moving target. No delay or ease of its own.
    static platform::tween::Tween DOMoveInTargetLocalSpace(platform::scene::Node* transform, platform::scene::Node* target,
                                                           platform::Vector3 targetLocalEndPosition, float duration);
};

} // namespace Orchardy::Scripts::Core
