#include "platform/rx/FrameClock.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

namespace rx::detail {

namespace {
using Handle = platform::FrameLoop::Handle;
} // namespace

FrameClock::FrameClock(platform::FrameLoop* loop, TimeMode mode) : FrameClock(loop, UnitOf(mode)) {}

FrameClock::FrameClock(platform::FrameLoop* loop, Unit unit) : loop_(loop ? loop : platform::FrameLoop::Current()), unit_(unit) {
    if (!loop_) {
        platform::Log::Error("[Rx] A timed stream has no frame loop; it will never fire");
        return;
    }
    // A do-nothing quit handler: its registration turns inactive when the loop
    // is destroyed, which is how this clock knows the pointer went stale.
    presence_ = std::make_shared<Handle>(loop_->OnQuit([] {}));
}

bool FrameClock::valid() const { return presence_ && static_cast<const Handle*>(presence_.get())->active(); }

double FrameClock::Now() const {
    if (!valid()) return 0;
    switch (unit_) {
    case Unit::ScaledSeconds: return loop_->time();
    case Unit::UnscaledSeconds: return loop_->unscaledTime();
    case Unit::Frames: return static_cast<double>(loop_->frameCount());
    }
    return 0;
}

Disposable FrameClock::EveryFrame(std::function<void()> tick) const {
    if (!valid()) return Disposable();
    auto handle = std::make_shared<Handle>(loop_->Add(platform::FramePhase::Early, std::move(tick)));
    return Disposable::Create([handle] { handle->Reset(); });
}

} // namespace rx::detail
