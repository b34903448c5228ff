#pragma once
#include "platform/rx/Disposable.h"
#include "platform/rx/TimeMode.h"

#include <functional>
#include <memory>

namespace platform {
class FrameLoop;
}

namespace rx::detail {

// Time as one subscription of a timed operator sees it: the frame loop it was
// given (or the current one when it subscribed) and the unit it counts in.
// It notices when the loop is destroyed and then stands still rather than
// reading a dead loop.
class FrameClock {
public:
    enum class Unit { ScaledSeconds, UnscaledSeconds, Frames };

    FrameClock(platform::FrameLoop* loop, Unit unit);
    FrameClock(platform::FrameLoop* loop, TimeMode mode);

    // Slack on "due" comparisons: sixty steps of 1/60 s add up to a hair under
    // one second in floating point, and a one-second timer must still fire on
    // the sixtieth frame.
    static constexpr double kTolerance = 1e-9;

    static Unit UnitOf(TimeMode mode) { return mode == TimeMode::Unscaled ? Unit::UnscaledSeconds : Unit::ScaledSeconds; }

    bool valid() const;
    // Seconds or frames since the loop started; 0 without a loop.
    double Now() const;
    bool Reached(double due) const { return Now() + kTolerance >= due; }
    // Runs `tick` once per frame in the loop's Early phase, from the next frame
    // on, until the returned handle is disposed or the loop is gone.
    Disposable EveryFrame(std::function<void()> tick) const;

private:
    platform::FrameLoop* loop_;
    Unit unit_;
    std::shared_ptr<void> presence_;
};

} // namespace rx::detail
