#pragma once
#include "platform/device/DelayedCalls.h"
#include "platform/device/RemotePushes.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {
class Random;
}

namespace platform::device {

class IReachability;

enum class PushFault { None = 0, RegistrationFails = 1 };
inline constexpr int kPushFaultCount = 2;
std::string_view ToString(PushFault fault);

// The push service of this desktop: registration answers after a latency
// (failing offline) with a device token kept in the data folder, so the
// token stays the same between runs. Pushes come from tests and the debug
// console through Deliver and Open; those sent before Start wait for it, as
// the system holds them for an app that has not started its messaging.
class LocalRemotePushes final : public IRemotePushes {
public:
    LocalRemotePushes(FrameLoop& loop, const IReachability& reachability, std::filesystem::path tokenFile, Random& random,
                      double latencySeconds = 0.3);

    void SetListener(PushListener listener) override { listener_ = std::move(listener); }
    void Start() override;

    // A push arrives on the device.
    void Deliver(const PushMessage& message);
    // The player opens a push (empty action button for a tap on its body).
    void Open(const PushMessage& message, const std::string& actionButton = "");

    bool started() const { return started_; }
    bool registered() const { return registered_; }
    PushFault fault() const { return fault_; }
    void SetFault(PushFault fault) { fault_ = fault; }

private:
    std::string Token();
    void Flush();

    DelayedCalls calls_;
    const IReachability& reachability_;
    std::filesystem::path tokenFile_;
    Random& random_;
    double latency_;
    PushListener listener_;
    PushFault fault_ = PushFault::None;
    bool started_ = false;
    bool registered_ = false;
    struct Held {
        PushMessage message;
        bool opened = false;
        std::string actionButton;
    };
    std::vector<Held> held_;
};

} // namespace platform::device
