/*
 * Drives a skeleton's body loops, its eye bone and the fill of a progress bar. A body loop's name
 * joins a prefix, switched by opening and closing the mouth, with the stage text, so either half
 * can change while the other is kept. Stage and fill changes run as forgotten tasks that first
 * wait out a running feeding animation; destruction cancels the token that wait uses. The eyes
 * work apart from this: a target is stored at any time, and the bone is posed from it each late
 * update while eye control is on.
 */
#include "merge_screen/flask/FlaskAnimationController.h"

#include "core/reporting/DebugExtension.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Waits.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

constexpr int kBodyTrack = 0;
constexpr int kEyesTrack = 1;
// The bar's art is drawn with the edge reveal, which reads the fill as its edge.
constexpr const char* kRevealEdge = "_AppearEdge";

} // namespace

FlaskAnimationController::FlaskAnimationController(platform::scene::ComponentSettings& s)
    : _skeletonPath(s.GetString("skeleton", "")), _eyeBoneName(s.GetString("eyeBone", "eyes")),
      _progressBarPath(s.GetString("progressBar", "")), _eyeRange(s.GetFloat("eyeRange", 0.06f)),
      _eatingAnimationDuration(s.GetFloat("eatingAnimationDuration", 0.3f)),
      _disablingEyeControlMixTime(s.GetFloat("disablingEyeControlMixTime", 0.2f)) {}

FlaskAnimationController::~FlaskAnimationController() = default;

void FlaskAnimationController::Awake() {
    _skeletonNode = _skeletonPath.empty() ? &node() : node().Find(_skeletonPath);
    if (_skeletonNode) setSkeletonAnimation(_skeletonNode->GetComponent<platform::skeleton::ISkeletonAnimation>());
    if (!_progressBarPath.empty())
        if (platform::scene::Node* bar = node().Find(_progressBarPath)) _progressBar = bar->GetComponent<platform::view::SpriteRenderer>();
    // A fill set before the bar was found is kept in _fill, so it is drawn here.
    ApplyFill(_fill);
}

void FlaskAnimationController::OnDestroy() { _life.Cancel(); }

std::string FlaskAnimationController::currentAnimation(int track) const {
    auto* skeleton = skeletonAnimation();
    platform::skeleton::TrackEntry* entry = skeleton && skeleton->state() ? skeleton->state()->GetCurrent(track) : nullptr;
    // A track that was faded out can still hold an empty animation, which counts as none.
    return entry && !entry->IsEmptyAnimation() ? entry->animation().name : std::string();
}

void FlaskAnimationController::PlayLooped(const std::string& name) { PlayAnimation(name, true, kBodyTrack); }

void FlaskAnimationController::SetStage(uint8_t stage) { Core::DebugExtension::ForgetWithReport(SetStageAfterFeeding(stage)); }

void FlaskAnimationController::SetProgressBar(float progress) {
    Core::DebugExtension::ForgetWithReport(SetProgressAfterFeeding(progress));
}

task::Task<void> FlaskAnimationController::SetStageAfterFeeding(uint8_t stage) {
    co_await AwaitFeedingAnimation();
    // Changed only after the wait, so until then the mouth and feeding still use the old stage.
    // Stage 2 with the mouth closed gives "idle_2".
    _stage = std::to_string(stage);
    PlayLooped(_prefix + _stage);
}

task::Task<void> FlaskAnimationController::SetProgressAfterFeeding(float progress) {
    co_await AwaitFeedingAnimation();
    ApplyFill(progress);
}

void FlaskAnimationController::ApplyFill(float progress) {
    _fill = progress;
    if (!_progressBar) return;
    _progressBar->SetMaterialParam(kFill, progress);
    // The edge is held to 0..1 while kFill takes the raw value: 1.2 sets the fill to 1.2 and the
    // edge to 1.
    if (const auto& material = _progressBar->sharedMaterialInstance())
        material->SetFloat(platform::render::MaterialProperty::Id(kRevealEdge), std::clamp(progress, 0.0f, 1.0f));
}

task::Task<void> FlaskAnimationController::AwaitFeedingAnimation() {
    auto* skeleton = skeletonAnimation();
    // The track comparison comes before IsComplete, so an entry that another animation has
    // replaced is not asked.
    const bool feeding = _feedingEntry && skeleton && skeleton->state() && skeleton->state()->GetCurrent(kBodyTrack) == _feedingEntry &&
                         !_feedingEntry->IsComplete();
    if (!feeding) co_return;
    // Waits the whole configured time from this call, not what is left of the entry: 0.3 s gives
    // 300 ms.
    co_await task::Delay(static_cast<int>(std::lround(_eatingAnimationDuration * 1000.0f)), _life.Token());
}

void FlaskAnimationController::OpenMouth() {
    // A repeated call leaves the running loop alone.
    if (_prefix == kOpenMouth) return;
    _prefix = kOpenMouth;
    PlayLooped(_prefix + _stage);
}

void FlaskAnimationController::CloseMouth() {
    if (_prefix != kOpenMouth) return;
    _prefix = kIdle;
    PlayLooped(_prefix + _stage);
}

void FlaskAnimationController::SetActiveEyeControl(bool isActive) {
    _isEyeControlActive = isActive;
    auto* skeleton = skeletonAnimation();
    if (!skeleton || !skeleton->state()) return;
    if (isActive) PlayAnimation(kEyeControl, false, kEyesTrack);
    else skeleton->state()->SetEmptyAnimation(kEyesTrack, _disablingEyeControlMixTime);
}

void FlaskAnimationController::UpdateEyes(platform::Vector3 position) { _eyeTarget = {position.x, position.y, 0}; }

// The pupils are posed after the animations applied, so they look where the item is whatever the body plays.
void FlaskAnimationController::LateUpdate() {
    if (!_isEyeControlActive) return;
    auto* animation = skeletonAnimation();
    platform::skeleton::Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    if (!skeleton || !_skeletonNode) return;
    const int bone = skeleton->FindBone(_eyeBoneName);
    if (bone < 0) return;
    const auto& data = skeleton->data().bones[static_cast<size_t>(bone)];
    const int parent = data.parent;
    // The parent's world transform is read below, so it must be current first.
    skeleton->UpdateWorldTransform();
    const platform::Vector2 local = _skeletonNode->InverseTransformPoint(_eyeTarget.xy());
    // A bone's pose is relative to its parent, so the target goes from world to skeleton node to
    // parent bone; a root bone stops at the node's space.
    const platform::Vector2 inParent = parent >= 0 ? skeleton->BoneWorld(static_cast<size_t>(parent)).Inverse().TransformPoint(local) : local;
    platform::Vector2 offset{inParent.x - data.x, inParent.y - data.y};
    const float length = offset.Length();
    // Shortens the offset but keeps its direction: with range 0.06, (0.3, 0.4) has length 0.5 and
    // becomes (0.036, 0.048).
    if (length > _eyeRange && length > 0) offset = offset * (_eyeRange / length);
    auto& pose = skeleton->pose().bones[static_cast<size_t>(bone)];
    // Measured from the bone's rest position, so offsets don't add up over frames.
    pose.x = data.x + offset.x;
    pose.y = data.y + offset.y;
    skeleton->UpdateWorldTransform();
}

void FlaskAnimationController::Feed() {
    auto* skeleton = skeletonAnimation();
    if (!skeleton || !skeleton->state()) return;
    // Kept so that AwaitFeedingAnimation can recognise this entry on the body track.
    _feedingEntry = skeleton->state()->SetAnimation(kBodyTrack, kAdd + _stage, false);
    skeleton->state()->AddAnimation(kBodyTrack, kIdle + _stage, true, 0);
}

task::Task<void> FlaskAnimationController::Appear() {
    co_await PlayAnimationAsync(kAppear, false, kBodyTrack, _life.Token());
    // The name is built after the wait, so a mouth or stage change made meanwhile is picked up.
    PlayLooped(_prefix + _stage);
}

void FlaskAnimationController::ApplyCurrentAnimation() { PlayLooped(_prefix + _stage); }

} // namespace Orchardy::Scripts::MergeScreen::Tools
