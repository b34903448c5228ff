#pragma once

namespace Orchardy::Scripts::Core {

// A loading service whose start can fail for outside reasons (network, store,
// SDK). RetryLoad starts the work again when it failed or never finished;
// `releaseStalledAttempt` gives up a running attempt that may be stuck first.
// On a service that loaded without a failure it does nothing.
class IRetryableLoading {
public:
    virtual ~IRetryableLoading() = default;
    virtual void RetryLoad(bool releaseStalledAttempt) = 0;
};

} // namespace Orchardy::Scripts::Core
