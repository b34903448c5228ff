#pragma once
#include "platform/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Core {
class TimerV2;
}

namespace Orchardy::Scripts::MergeField {

// A timed bubble around an item. What happens when its time runs out is the
// field service's call; the bubble only counts down.
class BubbleState {
public:
    explicit BubbleState(int32_t durationSec);
    ~BubbleState();
    BubbleState(const BubbleState&) = delete;
    BubbleState& operator=(const BubbleState&) = delete;

    const rx::ReactiveProperty<bool>& isBubbledRx() const { return _isBubbledRx; }
    bool isBubbled() const { return _isBubbledRx.Value(); }
    Core::TimerV2& timer() { return *_timer; }
    const Core::TimerV2& timer() const { return *_timer; }
    int32_t durationSec() const { return _durationSec; }

    // Once: a bubble already up keeps its running countdown.
    void InitBubble();
    // Stops the countdown without an end event.
    void RemoveBubble();
    void Dispose();

private:
    rx::ReactiveProperty<bool> _isBubbledRx{false};
    std::unique_ptr<Core::TimerV2> _timer;
    int32_t _durationSec;
};

} // namespace Orchardy::Scripts::MergeField
