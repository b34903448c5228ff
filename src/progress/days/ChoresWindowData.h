#pragma once
#include "progress/tables/DayProgressData.h"

#include "core/windows/WindowData.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Progress {

class IChoreRequirementData;

// The chores window: the current day, its current chore and that chore's requirement.
struct ChoresWindowData : Core::WindowData {
    DayProgressData dayProgressData;
    int32_t currentChoreIndex = 0;
    std::shared_ptr<IChoreRequirementData> choreRequirementData;
};

} // namespace Orchardy::Scripts::Progress
