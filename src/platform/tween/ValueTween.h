#pragma once
#include "platform/tween/TweenCore.h"

#include <functional>

namespace platform::tween::detail {

// A tween of one value read and written through a getter and a setter:
// float, Vector2, Vector3 or Color (instantiated in the .cpp for those).
template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, double seconds);

    ValueKind valueKind() const override;
    void SetFromValue(const void* value) override;
    void ChangeEnd(const void* value, bool snapStartValue) override;
    void ReleaseResources() override;
    // The end value comes from `end` on every step from now on.
    void FollowEnd(std::function<T()> end) { endGetter_ = std::move(end); }

    T startValue() const { return start_; }
    T endValue() const { return end_; }

protected:
    void Startup() override;
    void Render(int loopIndex, double position) override;

private:
    void ComputeEnd();

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    std::function<T()> endGetter_;
    T endInput_;
    T start_{};
    T end_{};
    bool hasFrom_ = false;
};

} // namespace platform::tween::detail
