/*
 * Turns each kind of frame wait into a request to the Scheduler found for the given loop. Every
 * function checks for a null scheduler first and then returns NoLoop's task instead of throwing at
 * the call. The waiting itself, and the handling of the token, is left to the scheduler.
 */
#include "platform/task/Waits.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"

#include <stdexcept>

namespace task {
namespace {

Task<void> NoLoop(const char* what) {
    platform::Log::Error("[Task] {} was asked for without a frame loop", what);
    return FromException(std::make_exception_ptr(std::logic_error("no frame loop to wait on")));
}

} // namespace

Task<void> NextFrame(const CancellationToken& token, platform::FrameLoop* loop) {
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) return NoLoop("NextFrame");
    return scheduler->NextTick(token);
}

// Passes the None token, so a caller has no way to cancel this wait.
Task<void> Yield(platform::FrameLoop* loop) { return NextFrame(CancellationToken::None(), loop); }

Task<void> DelayFrame(int frames, const CancellationToken& token, platform::FrameLoop* loop) {
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) return NoLoop("DelayFrame");
    return scheduler->AfterFrames(frames, token);
}

Task<void> Delay(int milliseconds, const CancellationToken& token, DelayType type, platform::FrameLoop* loop) {
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) return NoLoop("Delay");
    // Dividing by 1000.0 keeps the fraction: 250 becomes 0.25 seconds, where integer division
    // would give 0.
    return scheduler->AfterTime(milliseconds / 1000.0, type, token);
}

Task<void> WaitUntil(std::function<bool()> predicate, const CancellationToken& token, platform::FrameLoop* loop) {
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) return NoLoop("WaitUntil");
    // The flag is the predicate value that ends the wait: true here, false in WaitWhile.
    return scheduler->WhenPredicate(std::move(predicate), true, token);
}

Task<void> WaitWhile(std::function<bool()> predicate, const CancellationToken& token, platform::FrameLoop* loop) {
    auto* scheduler = Scheduler::For(loop);
    if (!scheduler) return NoLoop("WaitWhile");
    return scheduler->WhenPredicate(std::move(predicate), false, token);
}

} // namespace task
