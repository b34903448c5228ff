/*
 * Admits one attempt at a time through a single flag, which TryRun sets and a throw, Complete or
 * ReleaseStalledAttempt clears.
 */
#include "core/boot/RetryGuard.h"

#include <utility>

namespace Orchardy::Scripts::Core {

RetryGuard::RetryGuard(ErrorHandler onError) : _onError(std::move(onError)) {}

bool RetryGuard::TryRun(const std::function<void()>& attempt) {
    if (!attempt || _isInFlight) return false;
    _isInFlight = true;
    try {
        attempt();
        return true;
    } catch (...) {
        // Cleared before the handler runs, so the handler may call TryRun again itself.
        _isInFlight = false;
        if (_onError) _onError(std::current_exception());
        return false;
    }
}

void RetryGuard::Complete() { _isInFlight = false; }

void RetryGuard::ReleaseStalledAttempt() { _isInFlight = false; }

} // namespace Orchardy::Scripts::Core
