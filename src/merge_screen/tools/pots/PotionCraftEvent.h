#pragma once
#include "core/time/TimeSpan.h"
#include "core/time/TimerV2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
class FrameLoop;
}
namespace Orchardy::Scripts::Orders {
class OrderData;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyStorage;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

class PotData;

// The brewing of one order in one pot: a countdown on the game clock that
// moves the order to InProgress when it starts and to Completed when it ends,
// and the ways of shortening it. Only the pot table makes them.
class PotionCraftEvent final : public std::enable_shared_from_this<PotionCraftEvent> {
public:
    static constexpr int32_t _START_BOOST_PERCENTAGE = 20;
    static constexpr int32_t _STEP_BOOST_PERCENTAGE = 10;

    // Starts the countdown (the order's craft time when no time is given), takes
    // the pot and sets the order InProgress.
    static std::shared_ptr<PotionCraftEvent> Start(std::shared_ptr<PotData> pot, std::shared_ptr<Orders::OrderData> order,
                                                   std::optional<Core::TimeSpan> leftTime, Rewards::ICurrencyStorage& gems,
                                                   int32_t boostPercentage, bool holdsPotWhenCompleted,
                                                   platform::FrameLoop* loop = nullptr);
    // A brewing that ended while the game was away: no countdown, it holds its
    // pot, and the order's status is left as it is.
    static std::shared_ptr<PotionCraftEvent> RestoreCompleted(std::shared_ptr<PotData> pot,
                                                              std::shared_ptr<Orders::OrderData> order,
                                                              Rewards::ICurrencyStorage& gems, platform::FrameLoop* loop = nullptr);

    PotionCraftEvent(std::shared_ptr<PotData> pot, std::shared_ptr<Orders::OrderData> order, Rewards::ICurrencyStorage& gems,
                     int32_t boostPercentage, platform::FrameLoop* loop);
    ~PotionCraftEvent();
    PotionCraftEvent(const PotionCraftEvent&) = delete;
    PotionCraftEvent& operator=(const PotionCraftEvent&) = delete;

    bool isPaused() const { return _isPaused; }
    void isPaused(bool value) { _isPaused = value; }
    int32_t boostPercentage() const { return _boostPercentage; }
    void boostPercentage(int32_t value) { _boostPercentage = value; }
    bool holdsPotWhenCompleted() const { return _holdsPotWhenCompleted; }
    // None once the table that owns the pot is gone.
    std::shared_ptr<PotData> potData() const { return _potData.lock(); }
    const std::shared_ptr<Orders::OrderData>& orderData() const { return _orderData; }
    const Core::IReadOnlyTimer& timer() const { return _timer; }
    // The order says so; the countdown is not consulted.
    bool isCompleted() const;
    bool isBoostAvailable() const { return _boostPercentage > 0; }
    // 1 while the first boost is offered, 2 for the second.
    int32_t boostStage() const { return (_START_BOOST_PERCENTAGE - _boostPercentage) / _STEP_BOOST_PERCENTAGE + 1; }
    // A boost or the brew skipper moved the end of a countdown that still runs.
    rx::Observable<Core::DateTime> onEndMovedRx() const { return _onEndMoved.AsObservable(); }

    // Stops the countdown without completing and frees the pot; true when it was
    // still running. Only the first call does anything.
    bool Release();
    void ForceTimerUpdate(Core::TimeSpan newDueTime);
    // Spends the skip price in gems and completes at once; false when the gems are refused.
    bool TrySkipWithGem();
    void Pause();
    // One gem per started two minutes beyond the first two.
    int32_t EvaluateSkipPrice() const;
    // After a rewarded advert: takes the boost percentage off the time left.
    void TryBoost();
    // The brew skipper: whole seconds off the time left.
    void SkipTime(int32_t seconds);

private:
    void HandleTimerEnd();
    void MoveEnd(Core::TimeSpan left);

    bool _isPaused = false;
    int32_t _boostPercentage;
    bool _holdsPotWhenCompleted = true;
    // The pot holds its brewing, so the brewing only looks at its pot.
    std::weak_ptr<PotData> _potData;
    std::shared_ptr<Orders::OrderData> _orderData;
    Rewards::ICurrencyStorage& _gemsStorage;
    rx::CompositeDisposable _timerSubscriptions;
    Core::TimerV2 _timer;
    bool _isReleased = false;
    rx::Subject<Core::DateTime> _onEndMoved;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
