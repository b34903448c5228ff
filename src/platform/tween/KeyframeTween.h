#pragma once
#include "platform/math/Vector.h"
#include "platform/tween/TweenCore.h"

#include <functional>
#include <vector>

namespace platform {
class Random;
}

namespace platform::tween::detail {

// A tween along a path of offsets from the value it starts at: punches and
// shakes. The path starts and ends at offset zero, so the target comes back
// to where it was. Offsets and their times are built once, when the tween is
// made; playing it allocates nothing.
class KeyframeTween final : public TweenCore {
public:
    KeyframeTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double seconds);

    // A swing to `direction`, then back and forth past the start, each swing
    // smaller; `elasticity` (0..1) scales the swings to the other side.
    void BuildPunch(Vector3 direction, int vibrato, float elasticity);
    // Swings of `strength` in random directions in the xy plane; with
    // `fadeOut` each is weaker than the one before.
    void BuildShake(Vector3 strength, int vibrato, float randomness, bool fadeOut, ShakeRandomness mode, Random& random);

    void ReleaseResources() override;
    const std::vector<Vector3>& offsets() const { return offsets_; }

protected:
    void Startup() override;
    void Render(int loopIndex, double position) override;

private:
    int SwingCount(int vibrato) const;
    // Later swings take longer, which reads as the motion settling down.
    void BuildTimes();
    Vector3 OffsetAt(float t);

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 start_{};
    std::vector<Vector3> offsets_; // offsets_[0] and offsets_.back() are zero
    std::vector<float> times_;     // normalised time of each offset, 0 .. 1
    size_t segment_ = 0;           // last segment used, where the next search starts
};

} // namespace platform::tween::detail
