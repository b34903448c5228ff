#pragma once
#include <exception>
#include <functional>

namespace Orchardy::Scripts::Core {

// Lets a loading service run one start-up attempt at a time. The attempt
// stays in flight after it returns, until its asynchronous work reports back
// (Complete) or the player retries a stalled boot (ReleaseStalledAttempt).
// Main thread only.
class RetryGuard {
public:
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    explicit RetryGuard(ErrorHandler onError = {});

    // False without running anything when no attempt is given or one is in
    // flight; false also when the attempt throws (the error goes to the
    // handler and the guard is ready again).
    bool TryRun(const std::function<void()>& attempt);
    void Complete();
    void ReleaseStalledAttempt();

    bool isInFlight() const { return _isInFlight; }

private:
    ErrorHandler _onError;
    bool _isInFlight = false;
};

} // namespace Orchardy::Scripts::Core
