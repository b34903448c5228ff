#pragma once
#include "ui/animations/AnimationBase.h"

#include "platform/task/CancellationTokenSource.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene
namespace platform::tween {
class Tween;
}

namespace Orchardy::Scripts::Core {

// Shared body of the standard appear and disappear entries of a window: one
// short clip (a scale and, when the target has a CanvasGroup, a fade) on a
// target below the window. Animate ends when the clip has played, and waits
// at most the clip's length plus kMarginSeconds of unscaled time, so a clip
// that cannot run (the game paused at time scale 0, its node held inactive)
// never holds a window's open or close for ever. Destroying the animation
// (with its window) ends the wait as cancelled.
// Template settings: "target" (path below this node, empty = this node),
// "duration" (seconds), "scale" (the small end of the scale).
class WindowStateAnimation : public AnimationBase {
public:
    static constexpr float kMarginSeconds = 0.5f;

    task::Task<void> Animate() override;

    float duration() const { return duration_; }

protected:
    WindowStateAnimation(platform::scene::ComponentSettings& settings, float defaultDuration, const char* stateName);

    // Starts the clip on `target` and returns its main tween.
    virtual platform::tween::Tween Play(platform::scene::Node& target) = 0;

    float smallScale() const { return scale_; }
    void Awake() override;
    void OnDestroy() override;

private:
    std::string targetPath_;
    float duration_;
    float scale_;
    const char* stateName_;
    platform::scene::Node* target_ = nullptr;
    task::CancellationTokenSource lifetime_;
};

// "WindowAppear": grows from "scale" to full size (out-back) while fading in.
class WindowAppearAnimation : public WindowStateAnimation {
public:
    explicit WindowAppearAnimation(platform::scene::ComponentSettings& settings);

protected:
    platform::tween::Tween Play(platform::scene::Node& target) override;
};

// "WindowDisappear": shrinks to "scale" (in-back) while fading out.
class WindowDisappearAnimation : public WindowStateAnimation {
public:
    explicit WindowDisappearAnimation(platform::scene::ComponentSettings& settings);

protected:
    platform::tween::Tween Play(platform::scene::Node& target) override;
};

} // namespace Orchardy::Scripts::Core
