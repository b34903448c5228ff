/*
 * Names the three lock states a merge-screen tool can be in and lists them for the save code as
 * the values a record may hold.
 */
#pragma once
#include "core/save/SavedEnum.h"

#include <array>

namespace Orchardy::Scripts::MergeScreen::Tools {

// Records store these numbers, so renumbering a state changes what existing records mean.
enum class EToolLockState { Locked = 0, ReadyToUnlock = 1, Unlocked = 2 };

} // namespace Orchardy::Scripts::MergeScreen::Tools

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<MergeScreen::Tools::EToolLockState> {
    static constexpr std::array values{
        MergeScreen::Tools::EToolLockState::Locked,
        MergeScreen::Tools::EToolLockState::ReadyToUnlock,
        MergeScreen::Tools::EToolLockState::Unlocked};
    static constexpr const char* name = "tool lock state";
};
} // namespace Orchardy::Scripts::Core
