#pragma once
#include "platform/device/Reachability.h"

namespace platform::device {

enum class ReachabilityFault { None = 0, Offline = 1 };
inline constexpr int kReachabilityFaultCount = 2;
std::string_view ToString(ReachabilityFault fault);

// This desktop has no radio to ask, so the state comes from the device
// settings (or the debug console); the fault switch takes the network away
// without touching that setting, as a tunnel or flight mode would.
class LocalReachability final : public IReachability {
public:
    explicit LocalReachability(Reachability state = Reachability::ReachableViaLocalAreaNetwork) : state_(state) {}

    Reachability Current() const override { return fault_ == ReachabilityFault::Offline ? Reachability::NotReachable : state_; }

    Reachability state() const { return state_; }
    void SetState(Reachability state) { state_ = state; }
    ReachabilityFault fault() const { return fault_; }
    void SetFault(ReachabilityFault fault) { fault_ = fault; }

private:
    Reachability state_;
    ReachabilityFault fault_ = ReachabilityFault::None;
};

} // namespace platform::device
