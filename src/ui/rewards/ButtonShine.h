#pragma once
#include <cstdint>

namespace platform {
class FrameLoop;
}
namespace platform::render {
class MaterialInstance;
struct MaterialParams;
} // namespace platform::render

namespace Orchardy::Scripts::UI {

// Switches the shine sweep of a button's material on and off: the
// "UI/ShineSweep" shader (docs/rendering.md) reads "_Enabled" and
// "_TimeScale" from the material or the item's parameters. The shader
// sweeps with the phase (shader time × "_TimeScale"); starting a sweep
// retunes the time scale so the phase sits exactly at the sweep's start now,
// instead of wherever the endless shader clock happens to be.
//
// The shader clock is the frame loop's scaled time since the first frame.
class ButtonShine {
public:
    static constexpr float _SWEEP_START = 0.2f;

    // `loop`: null for FrameLoop::Current(); without any loop the clock reads 0.
    static void StartSweep(platform::render::MaterialParams& material, const platform::FrameLoop* loop = nullptr);
    static void Stop(platform::render::MaterialParams& material);
    // The same on a material instance (an image's own copy of the shine material).
    static void StartSweep(platform::render::MaterialInstance& material, const platform::FrameLoop* loop = nullptr);
    static void Stop(platform::render::MaterialInstance& material);

    // The time scale that puts the phase at the sweep start at shader time
    // `t`: (n + 0.2) / t, n the whole cycle nearest to t × s − 0.2, halves
    // to the even one. Callers only retune after the first second.
    static float AlignedTimeScale(float t, float timeScale);

    static uint16_t EnabledId();
    static uint16_t TimeScaleId();
};

} // namespace Orchardy::Scripts::UI
