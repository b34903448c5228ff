/*
 * Keeps frames running after a quit request until the upload lands or the grace time ends.
 */
#include "app/QuitGrace.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/task/Scheduler.h"

namespace app {

// Returns true when nothing is in flight at the end; an empty inFlight counts as landed.
bool FinishQuit(platform::FrameLoop& loop, const std::function<bool()>& inFlight, const platform::IMonotonicClock& clock,
                const std::function<void()>& frame, std::chrono::milliseconds grace) {
    if (!loop.quitRequested()) loop.RequestQuit();
    const auto started = clock.SinceBoot();
    while (inFlight && inFlight() && clock.SinceBoot() - started < grace) frame();
    // Asked again, because the loop may have stopped on time alone.
    const bool landed = !inFlight || !inFlight();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(clock.SinceBoot() - started).count();
    if (!landed)
        platform::Log::Warning("[App] the cloud upload did not end within {} ms of the quit; it is sent at the next start",
                               grace.count());
    else if (waited > 0)
        platform::Log::Info("[App] quit waited {} ms for the cloud upload", waited);
    // Comes last, so pending waits can still finish during the grace frames.
    if (auto* scheduler = task::Scheduler::For(&loop)) scheduler->EndPendingWaits();
    return landed;
}

} // namespace app
