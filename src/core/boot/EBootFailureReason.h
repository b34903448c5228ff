#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

// The watchdog yields None, Offline and Stalled; the gate adds Identity and
// Content for its own phases.
enum class EBootFailureReason { None = 0, Offline = 1, Stalled = 2, Identity = 3, Content = 4 };

// Lower-case name, as boot analytics reports it.
constexpr std::string_view ToLowerName(EBootFailureReason reason) {
    switch (reason) {
    case EBootFailureReason::None: return "none";
    case EBootFailureReason::Offline: return "offline";
    case EBootFailureReason::Stalled: return "stalled";
    case EBootFailureReason::Identity: return "identity";
    case EBootFailureReason::Content: return "content";
    }
    return "unknown";
}

} // namespace Orchardy::Scripts::Core
