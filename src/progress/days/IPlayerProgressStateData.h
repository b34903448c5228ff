#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::Progress {

// The story position: the current day and the current chore within it.
class IPlayerProgressStateData {
public:
    virtual ~IPlayerProgressStateData() = default;
    virtual const rx::IReadOnlyReactiveProperty<std::string>& currentDayIdRx() const = 0;
    // Days reached, 1 at first; not the configuration's own `day` number.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& currentDayRx() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& currentChoreIndexRx() const = 0;

    const std::string& currentDayId() const { return currentDayIdRx().Value(); }
    int32_t currentDay() const { return currentDayRx().Value(); }
    int32_t currentChoreIndex() const { return currentChoreIndexRx().Value(); }
};

} // namespace Orchardy::Scripts::Progress
