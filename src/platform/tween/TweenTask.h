#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

namespace platform::tween {

class Tween;

// A task that succeeds when the tween completes and ends canceled when it is
// killed without completing (by its owner, its link or target going away, its
// manager going away, or `token`). Cancelling the token kills the tween at
// once, where it stands. A tween that already completed gives a succeeded
// task, one already killed (or an empty handle) a canceled one; neither
// waits. Hooks are added with OnComplete/OnKill, so callbacks set before
// keep running, and run first.
task::Task<void> AsTask(const Tween& tween, const task::CancellationToken& token = task::CancellationToken::None());

} // namespace platform::tween
