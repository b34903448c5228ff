/*
 * Pairs a bubble flag with a countdown that is started and stopped along with it.
 */
#include "merge_field/model/BubbleState.h"

#include "core/time/TimerV2.h"

#include <chrono>

namespace Orchardy::Scripts::MergeField {

BubbleState::BubbleState(int32_t durationSec) : _timer(std::make_unique<Core::TimerV2>()), _durationSec(durationSec) {}

BubbleState::~BubbleState() = default;

void BubbleState::InitBubble() {
    if (_isBubbledRx.Value()) return;
    _isBubbledRx.SetValue(true);
    _timer->Start(std::chrono::duration_cast<Core::TimeSpan>(std::chrono::seconds(_durationSec)));
}

void BubbleState::RemoveBubble() {
    // After Dispose the timer is left alone, so a later RemoveBubble only clears the flag.
    if (!_timer->IsDisposed()) _timer->Stop(false);
    _isBubbledRx.SetValue(false);
}

void BubbleState::Dispose() {
    RemoveBubble();
    _timer->Dispose();
}

} // namespace Orchardy::Scripts::MergeField
