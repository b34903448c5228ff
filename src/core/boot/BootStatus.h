#pragma once
#include "core/boot/EBootFailureReason.h"
#include "core/boot/EBootVerdict.h"

namespace Orchardy::Scripts::Core {

// One verdict on the boot: where it stands, whether a retry could help, how
// much of it has loaded and why it failed.
struct BootStatus {
    EBootVerdict verdict = EBootVerdict::InProgress;
    bool canRetry = false;
    float progress = 0.0f;
    EBootFailureReason reason = EBootFailureReason::None;

    constexpr BootStatus() = default;
    constexpr BootStatus(EBootVerdict verdict, bool canRetry, float progress, EBootFailureReason reason)
        : verdict(verdict), canRetry(canRetry), progress(progress), reason(reason) {}

    friend bool operator==(const BootStatus&, const BootStatus&) = default;
};

} // namespace Orchardy::Scripts::Core
