/*
 * Refills energy one unit per interval and makes up for time spent away. A drop below the maximum
 * starts the countdown, its end adds a unit, and that change of amount starts the next one.
 * RestoreAfkEnergy turns an absence into whole units and leaves the remaining seconds for the next
 * UpdateTimer to shorten its countdown.
 */
#include "rewards/currency/EnergyStorage.h"

#include "core/time/ServerTime.h"
#include "core/time/Timer.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {
constexpr const char* kRefillSource = "EnergyTimer";
} // namespace

// The interval is at least 1 second, because it is used as a divisor when an absence is converted.
EnergyStorage::EnergyStorage(int32_t initAmount, int32_t maxAmount, int32_t intervalToRenew, std::string idName)
    : CurrencyStorage(initAmount, std::move(idName)),
      _lastEnergyRestoredDateTime(Core::ServerTime::UtcNow()),
      _maxAmount(maxAmount),
      _intervalToRenew(std::max(1, intervalToRenew)) {}

EnergyStorage::~EnergyStorage() { _timerSubscriptions.Dispose(); }

// Energy at or above the maximum is left as it is, never cut down. At 97 of 100, adding 5 gives
// only 3.
void EnergyStorage::AddWithMaxCheck(int32_t addAmount) {
    if (amount() >= _maxAmount) return;
    Add(std::min(addAmount, _maxAmount - amount()), kRefillSource);
}

int32_t EnergyStorage::GetSecBeforeFull() const {
    if (isFull()) return 0;
    // Each missing unit counts as a whole interval: 95 of 100 at 120 seconds gives 600.
    return Saturated(int64_t{_intervalToRenew} * (int64_t{_maxAmount} - amount()));
}

const Core::IReadOnlyTimer& EnergyStorage::timer() const {
    if (!_timer) throw std::logic_error("EnergyStorage: the refill countdown is read before the currency service initialised");
    return *_timer;
}

void EnergyStorage::SetUpTimer(platform::FrameLoop* loop) {
    if (_timer) {
        platform::Log::Warning("[EnergyStorage] the refill countdown is already set up");
        return;
    }
    _timer = std::make_unique<Core::Timer>(loop);
    // The timer must exist before this subscription, whose handler uses it. A countdown already
    // running is left alone, so spending more energy does not restart it.
    amountRx().Subscribe([this](int32_t value) {
        if (value < _maxAmount && !_timer->isRunningRx().Value()) UpdateTimer();
    }).AddTo(_timerSubscriptions);
    _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) { OnTimerEnded(); }).AddTo(_timerSubscriptions);
}

void EnergyStorage::UpdateTimer() {
    if (!_timer) {
        platform::Log::Warning("[EnergyStorage] refill countdown started before it was set up; ignored");
        return;
    }
    // The leftover is always shorter than the interval, so at least 1 second remains. It is
    // cleared afterwards so that it shortens one countdown only.
    _timer->Start(std::chrono::seconds(_intervalToRenew - _timerAfkBoost));
    _timerAfkBoost = 0;
}

// The countdown is already idle here, so the unit added below starts the
// next one while the amount is still short of the maximum.
void EnergyStorage::OnTimerEnded() {
    AddWithMaxCheck(1);
    _lastEnergyRestoredDateTime = Core::ServerTime::UtcNow();
}

void EnergyStorage::RestoreAfkEnergy(Core::DateTime lastTimeEnergyRestored) {
    if (isFull()) return;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // A zero date counts as a very long absence; a clock set back as none.
    const Core::TimeSpan away = std::max(now - Core::ServerTime::ToUtc(lastTimeEnergyRestored), Core::TimeSpan::zero());
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(away).count();
    // With an interval of 120, 290 seconds away give 2 units and 50 seconds left over, so the next
    // countdown lasts 70.
    const int64_t units = seconds / _intervalToRenew;
    _timerAfkBoost = static_cast<int32_t>(seconds % _intervalToRenew);
    if (units >= 1) AddWithMaxCheck(Saturated(units));
    _lastEnergyRestoredDateTime = now - std::chrono::seconds(_timerAfkBoost);
}

} // namespace Orchardy::Scripts::Rewards
