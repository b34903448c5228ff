#pragma once
#include <array>

namespace Orchardy::Scripts::Core::Alert {

// The kinds of alert a marker can check.
enum class EAlertType { PlayerScoreAlertExample = 0 };

// Every kind, in declaration order.
inline constexpr std::array<EAlertType, 1> kAllAlertTypes{EAlertType::PlayerScoreAlertExample};

const char* ToString(EAlertType type);

} // namespace Orchardy::Scripts::Core::Alert
