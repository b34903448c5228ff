#pragma once
#include <cstdint>

namespace Orchardy::Scripts::Analytics {

// Which backend an event goes to. Every event of the game uses All.
enum class EAnalyticSenderType : int32_t { All = 0, Telemetry = 1, GameAnalytics = 2 };

} // namespace Orchardy::Scripts::Analytics
