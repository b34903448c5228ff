#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

// Why records are being saved or loaded. Which reasons write the store to
// disk and which still write while saving is switched off is decided by
// SaveLoadReasons below, never by callers.
enum class ESaveLoadReason {
    None = 0,
    ResolverRegister = 1,
    AppResume = 2,
    AppPause = 3,
    AppQuit = 4,
    ResolverUnregister = 5,
    GrantReward = 6,
    Cheat = 7,
    HardReset = 8,
    Purchase = 9,
};

std::string_view ToString(ESaveLoadReason reason);

namespace SaveLoadReasons {

// Reasons whose SaveAll ends with a commit: ResolverRegister, AppPause,
// AppQuit, ResolverUnregister, Cheat, HardReset, Purchase.
inline constexpr unsigned kCommitMask = 0x3ba;

constexpr bool ShouldCommit(ESaveLoadReason reason) {
    const int value = static_cast<int>(reason);
    return value >= 0 && value < 10 && ((kCommitMask >> value) & 1u) != 0;
}

// While saving is disabled only the cheat and the hard reset still write.
constexpr bool IsBlocked(bool saveDisabled, ESaveLoadReason reason) {
    return saveDisabled && reason != ESaveLoadReason::Cheat && reason != ESaveLoadReason::HardReset;
}

} // namespace SaveLoadReasons

} // namespace Orchardy::Scripts::Core
