#pragma once
#include "progress/days/IChoreRequirementData.h"

#include "platform/rx/ReactiveProperty.h"

#include <functional>

namespace Orchardy::Scripts::Progress {

// One chore's requirement, filled by the progress service for the current chore.
class ChoreRequirementData final : public IChoreRequirementData {
public:
    const rx::IReadOnlyReactiveProperty<int32_t>& progressRx() const override { return progress; }
    int32_t goal() const override { return goalValue; }
    bool tryPass() override { return pass ? pass() : false; }

    rx::ReactiveProperty<int32_t> progress{0};
    int32_t goalValue = 0;
    std::function<bool()> pass;
};

} // namespace Orchardy::Scripts::Progress
