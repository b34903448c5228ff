#pragma once
#include "core/boot/EBootFailureReason.h"

#include <functional>

namespace Orchardy::Scripts::Core {

// What the boot failure popup shows: why the boot stopped, whether Retry is
// offered, and what Retry does.
struct BootFailureData {
    bool canRetry = false;
    EBootFailureReason reason = EBootFailureReason::None;
    std::function<void()> onRetry;

    BootFailureData() = default;
    BootFailureData(bool canRetry_, EBootFailureReason reason_, std::function<void()> onRetry_)
        : canRetry(canRetry_), reason(reason_), onRetry(std::move(onRetry_)) {}
};

} // namespace Orchardy::Scripts::Core
