/*
 * Plays a character's listed idles in random order while it is enabled. Enabling forgets the
 * earlier picks and starts a loop under a new cancellation token; one frame later the loop checks
 * the listed animations against the skeleton, then repeats pick, play and, for looping idles,
 * hold. A pick is a position in _validIndices, which itself holds positions in _animations, so it
 * passes through both before it names an animation.
 */
#include "ui/skeleton/RandomIdleAnimator.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::UI {

RandomIdleAnimator::RandomIdleAnimator(platform::scene::ComponentSettings& settings)
    : _minLoopSeconds(settings.GetFloat("minLoopSeconds", 2)), _maxLoopSeconds(settings.GetFloat("maxLoopSeconds", 6)) {
    // A missing list is not reported here: _animations stays empty and CollectValid warns once the
    // component is enabled.
    const nlohmann::json* raw = settings.GetRaw("animations");
    if (!raw) return;
    const nlohmann::json& animations = *raw;
    if (!animations.is_array()) {
        settings.AddProblem("animations", "expected an array of {\"id\", \"isLoop\"}");
        return;
    }
    for (const nlohmann::json& entry : animations) {
        // is_object comes first because value() throws on anything but an object. The null default
        // makes a missing id fail the same test as one that is not text.
        if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) {
            settings.AddProblem("animations", "every entry needs a text \"id\"");
            continue;
        }
        _animations.push_back({entry["id"].get<std::string>(), entry.value("isLoop", false)});
    }
}

// When the last pick is excluded, the roll covers one position fewer and results at or above the
// excluded one move up by one, so the others stay equally likely. With count 3 and lastPick 1, a
// roll of 0.2 gives 0, while 0.5 gives 1, which becomes 2.
int RandomIdleAnimator::NextPick(int count, int lastPick, double roll01) {
    if (count < 2) return 0;
    const bool lastValid = lastPick >= 0 && lastPick < count;
    const int n = lastValid ? count - 1 : count;
    // A roll of exactly 1 would give n, one past the end, hence the clamp.
    const int i = std::clamp(static_cast<int>(n * roll01), 0, n - 1);
    return lastValid && i >= lastPick ? i + 1 : i;
}

void RandomIdleAnimator::OnEnable() {
    SkeletonAnimationControllerBase::OnEnable();
    _lastPick = -1;
    _loopingPick = -1;
    _cts = std::make_unique<task::CancellationTokenSource>();
    task::Forget(RunLoop(this, _cts->Token()));
}

void RandomIdleAnimator::OnDisable() {
    if (!_cts) return;
    _cts->Cancel();
    _cts.reset();
}

// An unknown id costs only its own entry; false, when nothing playable is left, ends the loop
// until the next enable.
bool RandomIdleAnimator::CollectValid() {
    _validIndices.clear();
    const std::string& name = node().name();
    if (_animations.empty()) {
        platform::Log::Warning("RandomIdleAnimator on {}: no animations listed, nothing to play.", name);
        return false;
    }
    platform::skeleton::ISkeletonAnimation* skeleton = skeletonAnimation();
    if (!skeleton || !skeleton->state() || !skeleton->skeletonData()) {
        platform::Log::Error("RandomIdleAnimator on {}: no skeleton data one frame after enable — is the skeleton "
                             "component assigned?",
                             name);
        return false;
    }
    for (size_t i = 0; i < _animations.size(); ++i) {
        const std::string& id = _animations[i].id;
        if (id.empty() || !skeleton->FindAnimation(id)) {
            platform::Log::Error("RandomIdleAnimator on {}: animation '{}' is not in the skeleton data, skipped.", name, id);
            continue;
        }
        _validIndices.push_back(static_cast<int>(i));
    }
    return !_validIndices.empty();
}

// Owned by the token of this enable, which OnDisable (and so a destroy)
// cancels: the loop then ends at its next wait and never touches `self` again.
task::Task<void> RandomIdleAnimator::RunLoop(RandomIdleAnimator* self, task::Lifetime life) {
    const task::CancellationToken token = life.token();
    try {
        // Waits are named first: temporaries inside a co_await expression are not safe with our compiler.
        task::Task<void> first = task::NextFrame(token);
        co_await first;
        if (!self->CollectValid()) co_return;
        while (!token.IsCancellationRequested() && !self->_validIndices.empty()) {
            const int pick = NextPick(static_cast<int>(self->_validIndices.size()), self->_lastPick,
                                      self->_random.NextDouble());
            self->_lastPick = pick;
            const IdleAnimation entry = self->_animations[self->_validIndices[pick]];
            // With a single valid idle the same pick returns every time. If it loops, it is
            // already running, so it is held again instead of being restarted from its first
            // frame.
            if (!(entry.isLoop && pick == self->_loopingPick)) {
                task::Task<void> play = self->PlayAnimationAsync(entry.id, entry.isLoop, 0, token);
                co_await play;
            }
            if (entry.isLoop) {
                self->_loopingPick = pick;
                const float hold = self->_random.Range(self->_minLoopSeconds, self->_maxLoopSeconds);
                task::Task<void> held = task::Delay(static_cast<int>(std::lround(hold * 1000.0f)), token);
                co_await held;
            } else {
                self->_loopingPick = -1;
            }
            // A one-shot whose play fails or is too short returns without waiting; this frame
            // keeps the loop from spinning on it.
            task::Task<void> next = task::NextFrame(token);
            co_await next;
        }
    } catch (const task::OperationCanceledException&) {
        // Disabled: the loop simply ends.
    }
}

} // namespace Orchardy::Scripts::UI
