#pragma once
#include "cloud/identity/IIdentityService.h"
#include "platform/rx/Disposable.h"

#include <exception>
#include <string>

namespace platform {
class FrameLoop;
}
namespace platform::cloud {
class ICloudBackend;
}

namespace Orchardy::Scripts::Core::Identity {

class IdentityState;
struct ResolveResult;

// Signs the cloud backend in as the one player that owns this device, inside
// the identity budget: services for the environment, the stored session or a
// fresh anonymous player, then "resolveDevice", which binds the device, confirms
// it or hands back the device's own player. One instance per process, kept by
// the boot gate: the services start, the sign-in in flight and the clock anchor
// carry over from attempt to attempt and from pass to pass.
class BootIdentity final : public IIdentityService {
public:
    BootIdentity(platform::cloud::ICloudBackend& cloud, IdentityState& state, platform::FrameLoop& loop,
                 std::string environment);
    ~BootIdentity() override;

    task::Task<EIdentityPhaseResult> SignInAsync(std::function<long long()> remainingMs,
                                                 task::CancellationToken ct) override;
    const std::string& initializedEnvironment() const override { return _initializedEnvironment; }

    // "auth <code> <message>" for the backend's authentication errors, else
    // the error's class name and message.
    static std::string Describe(std::exception_ptr error);

private:
    using Budget = std::function<long long()>;

    task::Task<void> TryOnceAsync(std::string ns, std::string deviceId, std::string mark, Budget remainingMs,
                                  task::CancellationToken ct);
    task::Task<void> EnsureServicesAsync(Budget remainingMs, task::CancellationToken ct);
    task::Task<void> SignInAnonymouslyAsync(Budget remainingMs, task::CancellationToken ct);
    task::Task<ResolveResult> CallScriptAsync(std::string ns, std::string deviceId, std::string linkToken,
                                              Budget remainingMs, task::CancellationToken ct);
    template <typename T>
    task::Task<T> RaceAsync(task::Task<T> work, Budget remainingMs, task::CancellationToken ct, std::string step);

    void AttachServerTimeAnchor();
    void Finish(const std::string& mark, const std::string& how);
    void Step(int step) const;

    platform::cloud::ICloudBackend& cloud_;
    IdentityState& state_;
    platform::FrameLoop& loop_;
    std::string environment_;

    task::Task<void> _outstandingSignIn;
    task::Task<void> _servicesInit;
    std::string _initializedEnvironment;
    bool _anchorSubscribed = false;
    rx::Disposable anchorSubscription_;
};

} // namespace Orchardy::Scripts::Core::Identity
