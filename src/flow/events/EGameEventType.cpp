/*
 * Uses the enum's value as an index into a name table, so the table must keep the enum's numeric
 * order.
 */
#include "flow/events/EGameEventType.h"

namespace Orchardy::Scripts::Flow::Events {

std::string_view ToName(EGameEventType type) {
    static constexpr std::string_view kNames[] = {"Other",       "Story",        "Messenger",   "Renovation", "GrantRewards",
                                                  "PotUnlock",   "MortarUnlock", "FlaskUnlock", "FlaskBreak", "FieldUnlock",
                                                  "Window",      "NewOrder",     "DaySwitch"};
    const auto index = static_cast<int>(type);
    // With 13 names, 12 gives "DaySwitch", while -1 or 13 gives "Unknown".
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[index];
}

} // namespace Orchardy::Scripts::Flow::Events
