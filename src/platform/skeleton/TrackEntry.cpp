/*
 * Works out what a track entry shows at its current time and how far its cross-fade has come, and
 * lets callers await its completion. The times and flags it reads are advanced by AnimationState,
 * a friend of the class.
 */
#include "platform/skeleton/TrackEntry.h"

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace platform::skeleton {

const std::string& Event::name() const { return data.name; }
float Event::time() const { return key.time; }
int Event::intValue() const { return key.intValue; }
float Event::floatValue() const { return key.floatValue; }
const std::string& Event::stringValue() const { return key.stringValue; }

TrackEntry::TrackEntry(const Animation& animation, int trackIndex, bool loop_, float mix)
    : loop(loop_), mixDuration(mix), animationEnd(animation.duration), animation_(&animation), trackIndex_(trackIndex) {}

bool TrackEntry::IsEmptyAnimation() const { return animation_->name.empty(); }

float TrackEntry::AnimationTime() const {
    const float length = animationEnd - animationStart;
    // With a part from 1 to 3 and a track time of 5, a loop shows 1 + fmod(5, 2) = 2, while a
    // one-shot holds at 3.
    if (loop && length > 0) return animationStart + std::fmod(trackTime, length);
    return std::min(animationStart + std::max(trackTime, 0.0f), animationEnd);
}

float TrackEntry::MixWeight() const {
    if (!mixingFrom_ || mixDuration <= 0) return 1;
    return std::clamp(mixTime / mixDuration, 0.0f, 1.0f);
}

task::Task<void> TrackEntry::WhenComplete() {
    // Completion is tested first, so an entry that finished once and ended later still counts as a
    // success.
    if (IsComplete()) return task::CompletedTask();
    if (interrupted_ || ended_) return task::FromCanceled<void>(task::CancellationToken::None());
    if (!completion_) completion_.emplace();
    return completion_->task();
}

void TrackEntry::ResolveComplete() {
    if (completion_) completion_->TrySetResult();
}

void TrackEntry::ResolveInterrupted() {
    // Has no effect once the task has succeeded.
    if (completion_) completion_->TrySetCanceled();
}

} // namespace platform::skeleton
