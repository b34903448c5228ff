#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::Core {
class TimerV2;
}

namespace Orchardy::Scripts::Quests {

class IDailyQuestsService {
public:
    virtual ~IDailyQuestsService() = default;

    // True from the run's first activation on; never false again while the app runs.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isDailyQuestsActive() const = 0;
    virtual const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const = 0;
    virtual bool isHowToShown() const = 0;
    virtual void setHowToShown(bool shown) = 0;
    // Counts down to the running day's end; a new timer after every day change. Null while inactive.
    virtual Core::TimerV2* timer() const = 0;
    virtual void ShowDailyQuestsWindow() = 0;
    virtual void CompleteCurrentDay() = 0;
    virtual int GetCurrentDay() const = 0;
    virtual void CheckRedDot() = 0;
};

} // namespace Orchardy::Scripts::Quests
