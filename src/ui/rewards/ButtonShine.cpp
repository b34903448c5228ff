/*
 * Starts a shine sweep by writing shader parameters and stops it by clearing the enable switch.
 * StartSweep reads the clock, retunes the time scale once the clock is past one second, and sets
 * the switch last. The overloads apply the same steps to an item's parameters or to a material
 * instance.
 */
#include "ui/rewards/ButtonShine.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialParams.h"
#include "platform/render/MaterialProperty.h"

#include <cmath>

namespace Orchardy::Scripts::UI {

namespace {

// Independent of the floating-point rounding mode someone else may have set.
float RoundHalfToEven(float value) {
    // Floor keeps the fraction from 0 up to 1 for negative values too. Ties go to the even
    // neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
    const float below = std::floor(value);
    const float fraction = value - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1;
    return std::fmod(below, 2.0f) == 0 ? below : below + 1;
}

float ShaderTime(const platform::FrameLoop* loop) {
    if (!loop) loop = platform::FrameLoop::Current();
    return loop ? static_cast<float>(loop->time()) : 0.0f;
}

} // namespace

uint16_t ButtonShine::EnabledId() {
    static const uint16_t id = platform::render::MaterialProperty::Id("_Enabled");
    return id;
}

uint16_t ButtonShine::TimeScaleId() {
    static const uint16_t id = platform::render::MaterialProperty::Id("_TimeScale");
    return id;
}

float ButtonShine::AlignedTimeScale(float t, float timeScale) {
    // At t = 10 with scale 0.5 the phase is 4.8, which rounds to 5; the result is 5.2 / 10 = 0.52,
    // and 10 × 0.52 lands 0.2 into a cycle. Rounding to the nearest cycle limits the change of
    // scale to 0.5 / t. t must not be zero.
    const float phase = t * timeScale - _SWEEP_START;
    return (RoundHalfToEven(phase) + _SWEEP_START) / t;
}

void ButtonShine::StartSweep(platform::render::MaterialParams& material, const platform::FrameLoop* loop) {
    const float t = ShaderTime(loop);
    // In the first second a retuned scale would be huge and the sweep would race.
    if (t > 1) material.Set(TimeScaleId(), AlignedTimeScale(t, material.Get(TimeScaleId(), 0)));
    if (!material.Set(EnabledId(), 1))
        platform::Log::Error("[ButtonShine] the material's parameters are full; the shine stays off");
}

void ButtonShine::Stop(platform::render::MaterialParams& material) { material.Set(EnabledId(), 0); }

void ButtonShine::StartSweep(platform::render::MaterialInstance& material, const platform::FrameLoop* loop) {
    const float t = ShaderTime(loop);
    if (t > 1) material.SetFloat(TimeScaleId(), AlignedTimeScale(t, material.GetFloat(TimeScaleId(), 0)));
    if (!material.SetFloat(EnabledId(), 1))
        platform::Log::Error("[ButtonShine] material \"{}\" has no shine switch; the shine stays off", material.name());
}

void ButtonShine::Stop(platform::render::MaterialInstance& material) { material.SetFloat(EnabledId(), 0); }

} // namespace Orchardy::Scripts::UI
