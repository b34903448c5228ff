#pragma once
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

namespace Orchardy::Scripts::Core {

class IReadOnlyTimer;

// When a new UTC day and a new week (Monday 00:00 UTC) begin on the game clock.
class ITimeService {
public:
    virtual ~ITimeService() = default;

    // Fires at each UTC midnight; once after an absence, however many passed.
    virtual rx::Observable<rx::Unit> onDayAdvanceRx() const = 0;
    // Fires at each Monday 00:00 UTC, by the same rule.
    virtual rx::Observable<rx::Unit> onWeekAdvanceRx() const = 0;
    virtual const IReadOnlyTimer& dailyTimer() const = 0;
    virtual const IReadOnlyTimer& weeklyTimer() const = 0;
    // 7 on a Monday, 6 on a Tuesday, ... 1 on a Sunday.
    virtual int DaysUntilNextMonday() const = 0;
    // Whole weeks since Monday 2024-01-01 00:00 UTC; negative before it.
    virtual int EvaluateWeekSinceEpoch() const = 0;
};

} // namespace Orchardy::Scripts::Core
