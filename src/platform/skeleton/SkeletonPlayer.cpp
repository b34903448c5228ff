/*
 * Connects a skeleton and its animation state to template settings, frame time and drawing.
 * ReadSettings remembers the library and the names, Wake builds the player from them, and
 * Initialize does the same job for callers that bring their own data. Step then moves the clock
 * and marks the pose as stale; Submit and the two accessors bring it up to date through Pose
 * before anyone sees it.
 */
#include "platform/skeleton/SkeletonPlayer.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonLibrary.h"

namespace platform::skeleton {

SkeletonPlayer::SkeletonPlayer() = default;
SkeletonPlayer::~SkeletonPlayer() = default;

void SkeletonPlayer::ReadSettings(SkeletonLibrary& library, scene::ComponentSettings& settings) {
    library_ = &library;
    key_ = settings.GetString("skeleton", "");
    skin_ = settings.GetString("skin", "");
    animation_ = settings.GetString("animation", "");
    loop_ = settings.GetBool("loop", false);
    timeScale = settings.GetFloat("timeScale", 1.0f);
    unscaledTime = settings.GetBool("unscaledTime", false);
    color = settings.GetColor("color", Color::White());
    if (key_.empty()) {
        settings.AddProblem("skeleton", "missing: the key of a loaded skeleton");
        return;
    }
    // For a declared key this lookup reads the file, so the skin and animation names below can be
    // checked against real data.
    const SkeletonLibrary::Entry* entry = library.Find(key_);
    if (!entry) {
        settings.AddProblem("skeleton", "no skeleton loaded under \"" + key_ + "\"");
        return;
    }
    if (!skin_.empty() && !entry->data->FindSkin(skin_))
        settings.AddProblem("skin", "skeleton \"" + key_ + "\" has no skin \"" + skin_ + "\"");
    if (!animation_.empty() && !entry->data->FindAnimation(animation_))
        settings.AddProblem("animation", "skeleton \"" + key_ + "\" has no animation \"" + animation_ + "\"");
}

void SkeletonPlayer::Wake(std::string_view owner) {
    // Does nothing without a prior ReadSettings, and leaves a player that is already initialised
    // as it is, so a second Wake does not restart its animation.
    if (!library_ || valid()) return;
    const SkeletonLibrary::Entry* entry = library_->Find(key_);
    if (!entry) {
        Log::Error("[Skeleton] {}: no skeleton loaded under \"{}\"", owner, key_);
        return;
    }
    Initialize(entry->data, entry->mixes, entry->atlas);
    if (!skin_.empty()) skeleton_->SetSkin(skin_);
    if (!animation_.empty()) state_->SetAnimation(0, animation_, loop_);
    // No time passes, but the pose is marked stale, so the first draw shows the animation's start
    // rather than the bare setup pose.
    Step(0);
}

bool SkeletonPlayer::Initialize(std::shared_ptr<const SkeletonData> data,
                                std::shared_ptr<const AnimationStateData> mixes, const render::ISpriteSource* atlas) {
    if (!data) {
        Log::Error("[Skeleton] cannot initialise a skeleton player without data");
        return false;
    }
    if (!mixes) mixes = std::make_shared<AnimationStateData>(data);
    skeleton_ = std::make_unique<Skeleton>(data);
    // A stale mark left from an earlier skeleton does not apply to the new one.
    posePending_ = false;
    state_ = std::make_unique<AnimationState>(std::move(mixes));
    atlas_ = atlas;
    return true;
}

void SkeletonPlayer::Step(float delta) {
    if (!valid()) return;
    // With a timeScale of 2, a delta of 0.5 moves the state by 1 second; 0 freezes it.
    state_->Update(delta * timeScale);
    posePending_ = true;
}

void SkeletonPlayer::Pose() const {
    if (!posePending_) return;
    posePending_ = false;
    // Apply sets the local pose, and the world transforms are computed from it, so the order
    // matters.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonPlayer::StepFrame(const FrameLoop& loop) {
    Step(static_cast<float>(unscaledTime ? loop.unscaledDeltaTime() : loop.deltaTime()));
}

void SkeletonPlayer::Submit(const Affine2D& toList, render::DrawList& list, const SkeletonDrawer::Options& options) {
    if (!valid()) return;
    Pose();
    // Tinting a copy keeps the caller's options unchanged for the next component drawn with them.
    SkeletonDrawer::Options o = options;
    o.tint = o.tint * color;
    drawer_.Submit(*skeleton_, atlas_, toList, list, o);
}

} // namespace platform::skeleton
