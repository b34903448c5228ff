/*
 * Runs a generator's charges: spending the last one starts the countdown, and the countdown's end
 * event calls Refill. Restoring a saved item resumes that same countdown, and Dispose cuts the
 * link between the two.
 */
#include "mini_merge/model/MiniMergeGeneratorItem.h"

#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/time/TimerV2.h"
#include "merge_field/model/FieldItemState.h"

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

namespace {

MiniMergeGeneratorTuning Checked(MiniMergeGeneratorTuning tuning) {
    if (tuning.charges < 1) throw std::logic_error("MiniMergeGeneratorTuning '" + tuning.id + "' must have charges > 0");
    return tuning;
}

} // namespace

MiniMergeGeneratorItem::MiniMergeGeneratorItem(MergeField::ItemDescriptor descriptor, MergeField::HexCoordinates coordinates,
                                               MiniMergeGeneratorTuning tuning, std::shared_ptr<Core::ITimer> cooldown)
    : MiniMergeFieldItem(std::move(descriptor), coordinates), _tuning(Checked(std::move(tuning))), _charges(_tuning.charges),
      _cooldown(cooldown ? cooldown : std::make_shared<Core::TimerV2>()), _ownsTimer(!cooldown) {
    // The callback holds a raw this, so the subscription must end with the item; the destructor
    // calls Dispose for that.
    _cooldown->onTimerEndRx().Subscribe([this](rx::Unit) { Refill(); }).AddTo(_subscriptions);
}

MiniMergeGeneratorItem::~MiniMergeGeneratorItem() { Dispose(); }

bool MiniMergeGeneratorItem::TrySpendCharge() {
    if (_charges <= 0) return false;
    --_charges;
    ++_totalUsedCharges;
    // With 3 charges the third spend starts the countdown; a cooldownSec of 0 starts none.
    if (_charges == 0 && _tuning.cooldownSec > 0) _cooldown->Start(Core::TimeSpan(std::chrono::seconds(_tuning.cooldownSec)));
    return true;
}

void MiniMergeGeneratorItem::SetupFromItemState(const MergeField::FieldItemState& state) {
    _charges = state.charges;
    _totalUsedCharges = state.totalUsedCharges;
    if (state.cooldownEnd.IsZero()) return;
    const Core::DateTime end = Core::ServerTime::ToUtc(state.cooldownEnd);
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (end <= now) {
        Refill();
        return;
    }
    // A countdown saved as running from minute 0 to minute 10 and restored at minute 4 gives a
    // TimerV2 both ends, while another kind of timer gets the remaining 6 minutes.
    if (auto* timer = dynamic_cast<Core::TimerV2*>(_cooldown.get()); timer && !state.cooldownStart.IsZero())
        timer->Start(Core::ServerTime::ToUtc(state.cooldownStart), end);
    else _cooldown->Start(end - now);
}

void MiniMergeGeneratorItem::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Unsubscribing first means that stopping the timer cannot reach Refill. A timer that was
    // passed in is left as it is.
    _subscriptions.Dispose();
    if (!_ownsTimer) return;
    _cooldown->Stop(false);
    _cooldown->Dispose();
}

} // namespace Orchardy::Scripts::MiniMerge
