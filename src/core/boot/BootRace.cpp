#include "core/boot/BootRace.h"

#include "core/boot/BootTimeoutError.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Orchardy::Scripts::Core {

task::Task<bool> BootRace::TryAwait(Watched watched, RemainingMs remainingMs, task::CancellationToken cancellation,
                                    platform::FrameLoop* loop) {
    const int64_t ms = remainingMs ? remainingMs() : 0;
    if (ms < 1) co_return watched.isCompleted();

    // Whichever wait loses is cancelled through this source so it does not
    // linger on the scheduler.
    auto race = task::CancellationTokenSource::CreateLinkedTokenSource(cancellation, task::CancellationToken::None());
    const int delayMs = static_cast<int>(std::min<int64_t>(ms, std::numeric_limits<int>::max()));
    task::Task<void> finished = task::WaitUntil(watched.isCompleted, race.Token(), loop);
    task::Task<void> timeout = task::Delay(delayMs, race.Token(), task::DelayType::Scaled, loop);

    int winner = -1;
    try {
        winner = co_await task::WhenAny(finished, timeout);
    } catch (...) {
        race.Cancel();
        throw;
    }
    race.Cancel();
    co_return winner == 0;
}

task::Task<void> BootRace::Await(Watched watched, RemainingMs remainingMs, task::CancellationToken cancellation,
                                 std::string step, platform::FrameLoop* loop) {
    const bool completed = co_await TryAwait(watched, std::move(remainingMs), std::move(cancellation), loop);
    if (!completed) throw BootTimeoutError(step + ": exceeded the budget");
    if (!watched.isFaulted()) co_return;
    if (std::exception_ptr error = watched.error()) std::rethrow_exception(error);
    throw std::runtime_error(step + " failed");
}

} // namespace Orchardy::Scripts::Core
