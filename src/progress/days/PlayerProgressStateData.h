/*
 * Holds the story position as three observable values, writable through the public properties and
 * read-only through the interface. A day switch sets them one after another, number, id, then
 * chore index, so only a subscriber of the index is sure to read the whole new position.
 */
#pragma once
#include "progress/days/IPlayerProgressStateData.h"

#include "platform/rx/ReactiveProperty.h"

namespace Orchardy::Scripts::Progress {

// Only the progress service sets these.
class PlayerProgressStateData final : public IPlayerProgressStateData {
public:
    PlayerProgressStateData(std::string dayId, int32_t day, int32_t choreIndex)
        : dayIdRx(std::move(dayId)), dayRx(day), choreIndexRx(choreIndex) {}

    const rx::IReadOnlyReactiveProperty<std::string>& currentDayIdRx() const override { return dayIdRx; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentDayRx() const override { return dayRx; }
    const rx::IReadOnlyReactiveProperty<int32_t>& currentChoreIndexRx() const override { return choreIndexRx; }

    rx::ReactiveProperty<std::string> dayIdRx;
    rx::ReactiveProperty<int32_t> dayRx;
    rx::ReactiveProperty<int32_t> choreIndexRx;
};

} // namespace Orchardy::Scripts::Progress
