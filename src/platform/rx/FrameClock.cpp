#include "platform/rx/FrameClock.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <utility>
#include <vector>

namespace rx::detail {

namespace {
using Handle = platform::FrameLoop::Handle;

// One do-nothing quit handler per live loop, shared by every clock on it. Its
// registration turns inactive when the loop is destroyed, which is how a clock
// knows its pointer went stale. Shared rather than one per clock because the
// loop only compacts its event handlers when an event is raised.
std::shared_ptr<Handle> PresenceOf(platform::FrameLoop* loop) {
    static std::vector<std::pair<platform::FrameLoop*, std::shared_ptr<Handle>>> registry;
    std::erase_if(registry, [](const auto& entry) { return !entry.second->active(); });
    for (const auto& [known, presence] : registry)
        if (known == loop) return presence;
    auto presence = std::make_shared<Handle>(loop->OnQuit([] {}));
    registry.emplace_back(loop, presence);
    return presence;
}
} // namespace

FrameClock::FrameClock(platform::FrameLoop* loop, TimeMode mode) : FrameClock(loop, UnitOf(mode)) {}

FrameClock::FrameClock(platform::FrameLoop* loop, Unit unit) : loop_(loop ? loop : platform::FrameLoop::Current()), unit_(unit) {
    if (!loop_) {
        platform::Log::Error("[Rx] A timed stream has no frame loop; it will never fire");
        return;
    }
    presence_ = PresenceOf(loop_);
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
