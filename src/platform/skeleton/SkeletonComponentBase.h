#pragma once
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/SkeletonDrawer.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::render {
class ISpriteSource;
}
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
// animation state, and stepping both on the frame loop in Update (scaled
// time unless `unscaledTime`). Game helpers take this type to play, await
// and stop animations whichever variant a view uses.
//
// From a view template: "skeleton" (library key, required), "skin",
// "animation" (played on track 0 on Awake), "loop", "timeScale",
// "unscaledTime", "color".
class SkeletonComponentBase : public scene::Component {
public:
    ~SkeletonComponentBase() override;

    // For components made in code; a template-made one does this in Awake.
    // `mixes` may be null (own, empty mix table). Returns false when `data` is null.
    bool Initialize(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const AnimationStateData> mixes,
                    const render::ISpriteSource* atlas);
    bool valid() const { return skeleton_ != nullptr; }

    // Null until initialised.
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    const SkeletonData* skeletonData() const;
    const Animation* FindAnimation(std::string_view name) const;

    bool unscaledTime = false;
    // Multiplies the animation state's own time scale.
    float timeScale = 1;
    Color color = Color::White();

    // Advances the state by `delta` seconds (times timeScale) and poses the
    // skeleton; Update calls it with the frame's delta.
    void Step(float delta);

protected:
    SkeletonComponentBase() = default;
    SkeletonComponentBase(SkeletonLibrary& library, scene::ComponentSettings& settings);

    void Awake() override;
    void Update() override;

    void Submit(const Affine2D& toList, render::DrawList& list, const SkeletonDrawer::Options& options);

private:
    SkeletonLibrary* library_ = nullptr;
    std::string key_;
    std::string skin_;
    std::string animation_;
    bool loop_ = false;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    const render::ISpriteSource* atlas_ = nullptr;
    SkeletonDrawer drawer_;
};

} // namespace platform::skeleton
