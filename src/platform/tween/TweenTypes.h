#pragma once
#include <functional>

namespace platform::tween {

// What a tween does at the end of one loop.
enum class LoopType {
    Restart,     // jumps back to the start value
    Yoyo,        // plays backwards, then forwards again
    Incremental, // the next loop starts where this one ended (spinning, climbing)
};

// How a tween follows the node it is linked to.
enum class LinkBehaviour {
    KillOnDestroy,  // killed (OnKill fires) once the node is destroyed
    PauseOnInactive // the same, and it does not advance while the node is inactive
};

// How a shake picks its directions.
enum class ShakeRandomness {
    Full,    // each swing turns by about half a circle plus up to `randomness` degrees
    Harmonic // swings alternate more evenly: half the spread, strength kept steady
};

using Callback = std::function<void()>;

} // namespace platform::tween
