#pragma once
#include "platform/render/SoftwareDevice.h"
#include "platform/view/FramePresenter.h"

#include <chrono>
#include <cstdint>

namespace fwbench {

struct NoFrameWork {
    void operator()(int) const {}
};

// The mean wall time of `frames` frames stepped one at a time on `app`, in
// nanoseconds. `before(i)` and `after(i)` do frame i's own work (an input, a
// count of what it drew) outside the time.
template <class App, class Before = NoFrameWork, class After = NoFrameWork>
double MeanFrameNanos(App& app, int frames, Before before = {}, After after = {}) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        before(i);
        const auto start = Clock::now();
        app.StepFrames(1);
        total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        after(i);
    }
    return total / frames;
}

// The same with every frame drawn to `device` by a presenter that lives only
// for these frames, so that the waits between timed rounds are not drawn;
// adds the frames it presented to `drawn`.
template <class App>
double MeanDrawnFrameNanos(App& app, platform::render::SoftwareDevice& device, int frames, int64_t& drawn) {
    platform::view::FramePresenter presenter(app.loop, app.engine.sceneRenderer(), device);
    const double nanos = MeanFrameNanos(app, frames);
    drawn += presenter.framesPresented();
    return nanos;
}

} // namespace fwbench
