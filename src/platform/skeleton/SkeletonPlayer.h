#pragma once
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/skeleton/SkeletonDrawer.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class FrameLoop;
}
namespace platform::render {
class DrawList;
class ISpriteSource;
} // namespace platform::render
namespace platform::scene {
class ComponentSettings;
}

namespace platform::skeleton {

class Animation;
class AnimationState;
class AnimationStateData;
class Skeleton;
class SkeletonData;
class SkeletonLibrary;

// What the world and UI skeleton components share: a skeleton, its
// animation state, stepping both, and drawing the pose.
//
// From a view template: "skeleton" (library key, required), "skin",
// "animation" (set on track 0 when the component wakes), "loop",
// "timeScale", "unscaledTime", "color".
class SkeletonPlayer {
public:
    SkeletonPlayer();
    ~SkeletonPlayer();
    SkeletonPlayer(const SkeletonPlayer&) = delete;
    SkeletonPlayer& operator=(const SkeletonPlayer&) = delete;

    // Reads and checks the template settings; no side effects.
    void ReadSettings(SkeletonLibrary& library, scene::ComponentSettings& settings);
    // Builds the skeleton from the library entry named in the settings and
    // starts the initial animation. `owner` names the node in log lines.
    void Wake(std::string_view owner);

    // For players made in code. `mixes` may be null (an own, empty mix
    // table). False, with a log line, when `data` is null.
    bool Initialize(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const AnimationStateData> mixes,
                    const render::ISpriteSource* atlas);
    bool valid() const { return skeleton_ != nullptr; }

    // Null until initialised. Both hand out the skeleton posed for the
    // state's current time, so a caller reads or changes what a draw would show.
    Skeleton* skeleton() const {
        Pose();
        return skeleton_.get();
    }
    AnimationState* state() const {
        Pose();
        return state_.get();
    }

    bool unscaledTime = false;
    // Multiplies the animation state's own time scale.
    float timeScale = 1;
    Color color = Color::White();

    // Advances the state by `delta` seconds (times timeScale). The skeleton is
    // posed when next drawn or handed out, so a skeleton nobody draws (a
    // hidden one, one outside its mask, any in a headless run) pays only for
    // its clock and its notifications.
    void Step(float delta);
    // Step with the loop's scaled or unscaled frame delta.
    void StepFrame(const FrameLoop& loop);
    void Submit(const Affine2D& toList, render::DrawList& list, const SkeletonDrawer::Options& options);

private:
    // The pose is a function of the state alone (evaluated from the setup
    // pose each time), so posing later gives what posing at Step gave.
    void Pose() const;

    SkeletonLibrary* library_ = nullptr;
    std::string key_;
    std::string skin_;
    std::string animation_;
    bool loop_ = false;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    const render::ISpriteSource* atlas_ = nullptr;
    SkeletonDrawer drawer_;
    mutable bool posePending_ = false;
};

} // namespace platform::skeleton
