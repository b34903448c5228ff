#pragma once
#include <string_view>

namespace Orchardy::Scripts::Notifications {

// The kinds of the game's local notifications. The name travels inside each
// notification and comes back when the player opens it.
enum class ELocalNotificationType {
    Unknown = 0,
    FirstRetentionDayOne = 1,
    RetentionDayOneV2 = 2,
    PotionIsReady = 3,
    EnergyIsFull = 4,
    FamiliarQuestGeneratorReady = 5,
};

constexpr std::string_view ToString(ELocalNotificationType type) {
    switch (type) {
    case ELocalNotificationType::FirstRetentionDayOne: return "FirstRetentionDayOne";
    case ELocalNotificationType::RetentionDayOneV2: return "RetentionDayOneV2";
    case ELocalNotificationType::PotionIsReady: return "PotionIsReady";
    case ELocalNotificationType::EnergyIsFull: return "EnergyIsFull";
    case ELocalNotificationType::FamiliarQuestGeneratorReady: return "FamiliarQuestGeneratorReady";
    case ELocalNotificationType::Unknown: break;
    }
    return "Unknown";
}

} // namespace Orchardy::Scripts::Notifications
