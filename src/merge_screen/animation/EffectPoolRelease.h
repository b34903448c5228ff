#pragma once
#include "merge_screen/animation/EffectPool.h"

#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Task.h"
#include "platform/task/Waits.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orchardy::Scripts::MergeScreen {

// What a played effect does when its owner was disposed before it ended.
enum class EOnCancelledEffect { Stay, Destroy };

// Back to its pool once played, unless the owner was disposed meanwhile.
// `pool` is the owner's own slot, read only while the owner stands; a pool
// gone by then is logged with `missingPool` and the effect stays where it played.
template <class T>
task::Task<void> ReleaseToPoolAfter(const std::unique_ptr<EffectPool<T>>* pool, T* effect, float seconds, task::CancellationToken ct,
                                    const char* missingPool, EOnCancelledEffect onCancelled = EOnCancelledEffect::Stay) {
    platform::scene::Ref<T> held(effect);
    const int milliseconds = static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000.0f));
    bool cancelled = false;
    try {
        co_await task::Delay(milliseconds, ct);
    } catch (const task::OperationCanceledException&) {
        cancelled = true;
    }
    if (cancelled || ct.IsCancellationRequested()) {
        if (onCancelled == EOnCancelledEffect::Destroy)
            if (T* alive = held.get()) platform::scene::Object::Destroy(&alive->node());
        co_return;
    }
    if (!*pool) {
        platform::Log::Error("{}", missingPool);
        co_return;
    }
    if (T* alive = held.get()) (*pool)->Release(alive);
}

} // namespace Orchardy::Scripts::MergeScreen
