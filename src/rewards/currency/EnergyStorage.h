#pragma once
#include "core/time/DateTime.h"
#include "core/time/IHasTimer.h"
#include "platform/rx/CompositeDisposable.h"
#include "rewards/currency/CurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"

#include <memory>

namespace platform {
class FrameLoop;
}

namespace Orchardy::Scripts::Core {
class Timer;
}

namespace Orchardy::Scripts::Rewards {

// Energy: refills one unit per interval up to the maximum, counted by a
// countdown while the game runs and restored for the time it was away.
//
// The restore counts from the last refilled unit, not from the moment the
// energy last dropped below the maximum: time spent full counts, so a spend
// after an hour at the maximum is made good by the next restore.
class EnergyStorage final : public CurrencyStorage, public IEnergyStorage, public Core::IHasTimer {
public:
    EnergyStorage(int32_t initAmount, int32_t maxAmount, int32_t intervalToRenew, std::string idName);
    ~EnergyStorage() override;

    bool isFull() const override { return amount() >= _maxAmount; }
    void AddWithMaxCheck(int32_t addAmount) override;
    int32_t GetSecBeforeFull() const override;
    // The refill countdown; it exists from SetUpTimer on (a wiring error before).
    const Core::IReadOnlyTimer& timer() const override;

    // Creates the countdown on `loop` (the current frame loop when null) and
    // keeps it running whenever the shown amount is below the maximum.
    void SetUpTimer(platform::FrameLoop* loop);
    // Starts the countdown for the rest of the interval, then clears the boost.
    void UpdateTimer();
    // Adds the units missed since `lastTimeEnergyRestored` and keeps the
    // seconds already served towards the next one.
    void RestoreAfkEnergy(Core::DateTime lastTimeEnergyRestored);

    Core::DateTime lastEnergyRestoredDateTime() const { return _lastEnergyRestoredDateTime; }
    int32_t timerAfkBoost() const { return _timerAfkBoost; }
    int32_t maxAmount() const { return _maxAmount; }
    int32_t intervalToRenew() const { return _intervalToRenew; }

private:
    void OnTimerEnded();

    std::unique_ptr<Core::Timer> _timer;
    rx::CompositeDisposable _timerSubscriptions;
    Core::DateTime _lastEnergyRestoredDateTime;
    int32_t _timerAfkBoost = 0;
    int32_t _maxAmount;
    int32_t _intervalToRenew;
};

} // namespace Orchardy::Scripts::Rewards
