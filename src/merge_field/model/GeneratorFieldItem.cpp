/*
 * Runs a generator's charges against two timers: a cooldown started when the charges reach 0, and
 * an idle timer started by spending. With a skip price configured, the end of either timer refills
 * the charges and stops the other, and the price follows the cooldown's time left. Spending goes
 * through the clamping setter, while a restore writes the saved charges directly and then lets
 * SetCooldowns start the timers or refill.
 */
#include "merge_field/model/GeneratorFieldItem.h"

#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"
#include "merge_field/model/FieldItemState.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::MergeField {

namespace {
Core::TimeSpan Seconds(int64_t s) { return std::chrono::duration_cast<Core::TimeSpan>(std::chrono::seconds(s)); }
double TotalSeconds(Core::TimeSpan t) { return std::chrono::duration<double>(t).count(); }
} // namespace

GeneratorFieldItem::GeneratorFieldItem(const rx::IReadOnlyReactiveProperty<EEnergySpendMode>* fieldEnergySpendMode,
                                       ItemDescriptor descriptor, HexCoordinates coordinates_, GeneratorConfig config)
    : FieldItem(std::move(descriptor), coordinates_),
      _config(std::move(config)),
      _cooldown(std::make_unique<Core::TimerV2>()),
      _idleCooldown(std::make_unique<Core::TimerV2>()) {
    charges(_config.charges);
    _skipCostLeft.SetValue(_config.skipCost);
    if (_config.isAllowEnergyCostModifier && fieldEnergySpendMode)
        fieldEnergySpendMode->Subscribe([this](EEnergySpendMode mode) { _energySpendMode.SetValue(mode); })
            .AddTo(_subscriptions);
    // Without a skip price the generator tracks none and refills only by a skip or a restore.
    if (_config.skipCost != 0) WireRefills();
}

// The handlers capture this, so they are dropped before the timers and properties they touch.
GeneratorFieldItem::~GeneratorFieldItem() { _subscriptions.Dispose(); }

void GeneratorFieldItem::WireRefills() {
    _cooldown->leftTimeRx().Subscribe([this](Core::TimeSpan) { RecomputeSkipCost(); }).AddTo(_subscriptions);
    // A stop changes the time left before it clears the running flag; follow both
    // so a stopped cooldown shows the full price again.
    _cooldown->isRunningRx().Subscribe([this](bool) { RecomputeSkipCost(); }).AddTo(_subscriptions);
    _cooldown->onTimerEndRx()
        .Subscribe([this](rx::Unit) {
            Refill();
            if (_idleCooldown->isRunningRx().Value()) _idleCooldown->Stop(true);
        })
        .AddTo(_subscriptions);
    _idleCooldown->onTimerEndRx()
        .Subscribe([this](rx::Unit) {
            Refill();
            if (_cooldown->isRunningRx().Value()) _cooldown->Stop(true);
        })
        .AddTo(_subscriptions);
}

void GeneratorFieldItem::RecomputeSkipCost() {
    if (!_cooldown->isRunningRx().Value()) {
        _skipCostLeft.SetValue(_config.skipCost);
        return;
    }
    // Guards the division below; the price then keeps its last value.
    if (_config.cooldownSec < 1) return;
    // With cooldownSec 600, skipCost 10 and 150 s left, f is 0.25 and 2.5 rounds up to 3. While
    // the cooldown runs the price stays at least 1, even with no time left.
    const double f = std::clamp(TotalSeconds(_cooldown->leftTimeRx().Value()) / _config.cooldownSec, 0.0, 1.0);
    _skipCostLeft.SetValue(std::max(static_cast<int32_t>(std::ceil(f * _config.skipCost)), 1));
}

void GeneratorFieldItem::charges(int32_t value) {
    // The inner max keeps the upper bound from dropping below 0, since std::clamp is undefined
    // when its bounds cross.
    _charges = std::clamp(value, 0, std::max(_config.charges, 0));
    // The running check keeps a repeated 0 from restarting a cooldown already under way.
    if (_charges == 0 && _config.cooldownSec > 0 && !_cooldown->isRunningRx().Value())
        _cooldown->Start(Seconds(_config.cooldownSec));
}

std::string GeneratorFieldItem::NextProductId(platform::Random& random) const {
    // Without a last variant this falls through to the ordinary draw.
    if (isNextChargeHighestQuality())
        if (auto last = _config.GetLastProductVariantId()) return *last;
    return _config.GetNextProductVariantId(random);
}

bool GeneratorFieldItem::TrySpendCharge(int32_t n) {
    if (_charges < n) return false;
    charges(_charges - n);
    ++_totalUsedCharges;
    if (n > 0 && _config.cooldownSec > 0) {
        // Restarting at most once a minute keeps a burst of taps from re-arming the refill each time.
        const bool stale = Core::ServerTime::UtcNow() - _idleCooldown->startTime() >= std::chrono::minutes(1);
        // A start moves the idle end to six hours from now. A tap 30 s after the last start leaves
        // the end alone; one 60 s after it moves it.
        if (!_idleCooldown->isRunningRx().Value() || stale) _idleCooldown->Start(IDLE_COOLDOWN_DURATION);
    }
    return true;
}

// Refills directly, so it also works for a generator without a skip price, whose timer ends are
// not wired to Refill.
void GeneratorFieldItem::SkipCooldown() {
    _cooldown->Stop(true);
    _idleCooldown->Stop(true);
    Refill();
}

void GeneratorFieldItem::SetupFromItemState(const FieldItemState& state) {
    // Copied as saved: the default layout stores the largest int for "full",
    // which the first spend clamps to the configured charges.
    _totalUsedCharges = state.totalUsedCharges;
    // Bypasses the setter, where a saved 0 would start a fresh cooldown before the saved dates are
    // applied.
    _charges = state.charges;
    SetCooldowns(state);
}

void GeneratorFieldItem::SetCooldowns(const FieldItemState& state) {
    const Core::DateTime cooldownEnd = Core::ServerTime::ToUtc(state.cooldownEnd);
    const Core::DateTime cooldownStart = Core::ServerTime::ToUtc(state.cooldownStart);
    const Core::DateTime idleEnd = Core::ServerTime::ToUtc(state.idleCooldownEnd);
    const Core::DateTime idleStart = Core::ServerTime::ToUtc(state.idleCooldownStart);
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // One expired timer is enough to refill, even if the other would still run, and an end equal
    // to now counts as expired. Zero dates are unset and do not count.
    if ((!cooldownEnd.IsZero() && !(now < cooldownEnd)) || (!idleEnd.IsZero() && !(now < idleEnd))) {
        SkipCooldown();
        return;
    }
    if (!cooldownEnd.IsZero() && !cooldownStart.IsZero() && cooldownStart < cooldownEnd) {
        // A running cooldown means an empty generator, so it overrides the saved charges.
        _charges = 0;
        _cooldown->Start(cooldownStart, cooldownEnd);
    }
    if (!idleEnd.IsZero()) _idleCooldown->Start(idleStart, idleEnd);
}

void GeneratorFieldItem::Dispose() {
    // Cleared first so that nothing the timers publish while being disposed reaches the refill or
    // price handlers.
    _subscriptions.Clear();
    _cooldown->Dispose();
    _idleCooldown->Dispose();
    FieldItem::Dispose();
}

} // namespace Orchardy::Scripts::MergeField
