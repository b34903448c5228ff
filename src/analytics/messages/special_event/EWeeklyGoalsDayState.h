#pragma once
#include "core/save/SavedEnum.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Orchardy::Scripts::Quests {

// Where a day of the weekly goals stands; saved as its number. It sits with the
// analytic messages, which report it, so they need nothing of the quests above them.
enum class EWeeklyGoalsDayState : int32_t {
    Locked = 0,
    ReadyToUnlock = 1,
    Open = 2,
};

// The value's name; empty for a number that names no value.
constexpr std::string_view ToString(EWeeklyGoalsDayState state) {
    switch (state) {
    case EWeeklyGoalsDayState::Locked: return "Locked";
    case EWeeklyGoalsDayState::ReadyToUnlock: return "ReadyToUnlock";
    case EWeeklyGoalsDayState::Open: return "Open";
    }
    return {};
}

} // namespace Orchardy::Scripts::Quests

namespace Orchardy::Scripts::Core {
template <>
struct SavedEnumValues<Quests::EWeeklyGoalsDayState> {
    static constexpr std::array values{Quests::EWeeklyGoalsDayState::Locked, Quests::EWeeklyGoalsDayState::ReadyToUnlock,
                                       Quests::EWeeklyGoalsDayState::Open};
    static constexpr const char* name = "weekly goals day state";
};
} // namespace Orchardy::Scripts::Core
