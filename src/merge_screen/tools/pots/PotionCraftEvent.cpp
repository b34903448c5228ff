/*
 * Ties one pot, one order and one countdown together for the length of a brewing. Start places the
 * brewing in the pot's reactive value, and the timer's end comes back through HandleTimerEnd,
 * which moves the order to Completed. Boosts and skipped seconds restart the countdown with less
 * time through MoveEnd, while a paid skip stops it at once. Whether a brewing is done is read from
 * the order's status, so pot and brewing share that one answer.
 */
#include "merge_screen/tools/pots/PotionCraftEvent.h"

#include "merge_screen/tools/pots/PotData.h"
#include "orders/OrderData.h"
#include "rewards/currency/ICurrencyStorage.h"

#include <cmath>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {
constexpr double kFreeSkipSeconds = 120.0;
constexpr double kSecondsPerGem = 120.0;
} // namespace

// The active flag reads false until isActive delivers its first value.
PotData::PotData(int32_t posIndex, const rx::IReadOnlyReactiveProperty<EToolLockState>& lockStateRx,
                 const rx::IReadOnlyReactiveProperty<std::string>& skinIdRx, rx::Observable<bool> isActive)
    : _posIndex(posIndex), _lockStateRx(lockStateRx), _skinIdRx(skinIdRx), _isActiveRx(isActive, false) {}

bool PotData::isCompleted() const {
    // An empty pot counts as not completed.
    const auto& brewing = _potionCraftEventRx.Value();
    return brewing && brewing->isCompleted();
}

void PotData::SkipTime(int32_t seconds) {
    if (const auto brewing = _potionCraftEventRx.Value()) brewing->SkipTime(seconds);
}

PotionCraftEvent::PotionCraftEvent(std::shared_ptr<PotData> pot, std::shared_ptr<Orders::OrderData> order,
                                   Rewards::ICurrencyStorage& gems, int32_t boostPercentage, platform::FrameLoop* loop)
    : _boostPercentage(boostPercentage), _potData(pot), _orderData(std::move(order)), _gemsStorage(gems), _timer(loop) {}

PotionCraftEvent::~PotionCraftEvent() {
    _timerSubscriptions.Dispose();
    _timer.Dispose();
}

std::shared_ptr<PotionCraftEvent> PotionCraftEvent::Start(std::shared_ptr<PotData> pot, std::shared_ptr<Orders::OrderData> order,
                                                          std::optional<Core::TimeSpan> leftTime, Rewards::ICurrencyStorage& gems,
                                                          int32_t boostPercentage, bool holdsPotWhenCompleted,
                                                          platform::FrameLoop* loop) {
    auto brewing = std::make_shared<PotionCraftEvent>(pot, order, gems, boostPercentage, loop);
    brewing->_holdsPotWhenCompleted = holdsPotWhenCompleted;
    // Only a missing leftTime falls back to the order's craft time; a given zero is used as it is.
    brewing->_timer.Start(leftTime ? *leftTime : order->EvaluateCraftTime());
    // The pot is taken before the status changes, so whoever reacts to InProgress already finds
    // the brewing in its pot.
    pot->potionCraftEventRx().SetValue(brewing);
    order->SetStatus(Orders::EOrderStatus::InProgress);
    // The brewing owns this subscription, so a strong capture would form a cycle and keep it
    // alive.
    std::weak_ptr<PotionCraftEvent> weak = brewing;
    brewing->_timerSubscriptions.Add(brewing->_timer.onTimerEndRx().Subscribe([weak](rx::Unit) {
        if (auto self = weak.lock()) self->HandleTimerEnd();
    }));
    return brewing;
}

std::shared_ptr<PotionCraftEvent> PotionCraftEvent::RestoreCompleted(std::shared_ptr<PotData> pot,
                                                                     std::shared_ptr<Orders::OrderData> order,
                                                                     Rewards::ICurrencyStorage& gems, platform::FrameLoop* loop) {
    // No timer subscription is added, so HandleTimerEnd never runs for this brewing, and
    // holdsPotWhenCompleted keeps its default of true.
    auto brewing = std::make_shared<PotionCraftEvent>(pot, std::move(order), gems, _START_BOOST_PERCENTAGE, loop);
    pot->potionCraftEventRx().SetValue(brewing);
    return brewing;
}

bool PotionCraftEvent::isCompleted() const { return _orderData->status() == Orders::EOrderStatus::Completed; }

void PotionCraftEvent::HandleTimerEnd() {
    // A subscriber of the order may drop the last other hold on this brewing.
    const auto self = shared_from_this();
    // The pot is freed before the order completes, so subscribers to Completed already see it
    // empty. The identity check leaves a different brewing in the pot alone.
    if (!_holdsPotWhenCompleted)
        if (const auto pot = potData(); pot && pot->potionCraftEventRx().Value().get() == this)
            pot->potionCraftEventRx().SetValue(nullptr);
    _orderData->SetStatus(Orders::EOrderStatus::Completed);
}

bool PotionCraftEvent::Release() {
    if (_isReleased) return false;
    // Read before the timer is stopped, since afterwards the answer would be lost.
    const bool wasRunning = _timer.isRunningRx().Value();
    _isReleased = true;
    // With the subscription gone first, stopping the timer cannot reach HandleTimerEnd and
    // complete the order.
    _timerSubscriptions.Dispose();
    _timer.Stop(false);
    if (const auto pot = potData(); pot && pot->potionCraftEventRx().Value().get() == this)
        pot->potionCraftEventRx().SetValue(nullptr);
    return wasRunning;
}

void PotionCraftEvent::ForceTimerUpdate(Core::TimeSpan newDueTime) { _timer.Start(newDueTime); }

int32_t PotionCraftEvent::EvaluateSkipPrice() const {
    const double left = Core::TotalSeconds(_timer.leftTimeRx().Value());
    // With 300 seconds left, 180 are charged, which is 1.5 steps and rounds up to 2 gems; at 120
    // seconds or less the price is 0.
    return static_cast<int32_t>(std::ceil(std::max(left - kFreeSkipSeconds, 0.0) / kSecondsPerGem));
}

bool PotionCraftEvent::TrySkipWithGem() {
    // A finished brewing reports success without spending gems.
    if (isCompleted()) return true;
    if (!_gemsStorage.TrySpend(EvaluateSkipPrice(), "PotionCraftSkip")) return false;
    // Unlike the stop in Release, this one lets the end be reported, so the order completes
    // through HandleTimerEnd.
    _timer.Stop(true);
    return true;
}

void PotionCraftEvent::Pause() {
    _isPaused = true;
    _timer.Pause();
}

void PotionCraftEvent::TryBoost() {
    if (isCompleted()) return;
    const int64_t left = _timer.leftTimeRx().Value().count();
    // Integer arithmetic on the tick count: from 600 seconds, the first boost at 20 percent leaves
    // 480, and a second one straight after at 10 percent leaves 432.
    const int64_t boosted = left - left * _boostPercentage / 100;
    _boostPercentage -= _STEP_BOOST_PERCENTAGE;
    MoveEnd(Core::TimeSpan(boosted > 0 ? boosted : 0));
}

void PotionCraftEvent::SkipTime(int32_t seconds) {
    if (seconds <= 0 || isCompleted()) return;
    // Skipping more than is left, such as 90 seconds out of 60, is cut to zero instead of going
    // negative.
    const Core::TimeSpan left = _timer.leftTimeRx().Value() - std::chrono::seconds(seconds);
    MoveEnd(left > Core::TimeSpan::zero() ? left : Core::TimeSpan::zero());
}

void PotionCraftEvent::MoveEnd(Core::TimeSpan left) {
    // Restarted first, so the end time published below belongs to the new countdown.
    ForceTimerUpdate(left);
    // A countdown cut to nothing ends at its next tick; the end says so then.
    if (left > Core::TimeSpan::zero()) _onEndMoved.OnNext(_timer.endTime());
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
