#pragma once
#include "cloud/identity/EIdentityPhaseResult.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <functional>
#include <string>

namespace Orchardy::Scripts::Core::Identity {

// The boot identity as the boot gate and the cloud sync see it: signs the
// cloud backend in as the one player that owns this device. Every later cloud
// operation (download, upload, deletion) uses the session left behind.
class IIdentityService {
public:
    virtual ~IIdentityService() = default;

    // Never throws: every outcome is a result. `remainingMs` gives the
    // milliseconds left in the phase budget.
    virtual task::Task<EIdentityPhaseResult> SignInAsync(std::function<long long()> remainingMs,
                                                         task::CancellationToken ct) = 0;

    // The environment the backend services were initialised for; empty
    // before the first attempt.
    virtual const std::string& initializedEnvironment() const = 0;

    // Called with 1 before services initialisation, 2 before the anonymous
    // sign-in and 3 before the device script.
    std::function<void(int)> onStep;
};

} // namespace Orchardy::Scripts::Core::Identity
