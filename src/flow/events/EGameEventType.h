#pragma once
#include <string_view>

namespace Orchardy::Scripts::Flow::Events {

// What a queued event presents. Only a label: the queue treats every kind alike.
enum class EGameEventType {
    Other = 0,
    Story = 1,
    Messenger = 2,
    Renovation = 3,
    GrantRewards = 4,
    PotUnlock = 5,
    MortarUnlock = 6,
    FlaskUnlock = 7,
    FlaskBreak = 8,
    FieldUnlock = 9,
    Window = 10,
    NewOrder = 11,
    DaySwitch = 12,
};

// "Window" for Window; the value as a number for one outside the list.
std::string_view ToName(EGameEventType type);

} // namespace Orchardy::Scripts::Flow::Events
