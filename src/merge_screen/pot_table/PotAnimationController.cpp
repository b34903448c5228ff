/*
 * Plays one named animation across the pot, roaster and foam, and runs the splash and fire
 * particles for a set time. The constructor stores child paths, and Awake resolves them to
 * pointers that may stay null, in which case the methods skip them. PlayAnimation settles the foam
 * first, then hands the name to the roaster and the pot; PlayAnimationAsync adds a wait on the
 * pot's track. Both effects go through PlayVfx, whose delay ends early when OnDestroy cancels
 * _life.
 */
#include "merge_screen/pot_table/PotAnimationController.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <cmath>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

using platform::particles::ParticleSystem;
using platform::skeleton::ISkeletonAnimation;

// Gives null for an empty path, a path that finds no node, or a node without a T.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::scene::Node* at = root.Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

} // namespace

PotAnimationController::PotAnimationController(platform::scene::ComponentSettings& s)
    : _potPath(s.GetString("potSkeletonAnimation", "")), _foamPath(s.GetString("foamSkeletonAnimation", "")),
      _roasterPath(s.GetString("roasterSkeletonAnimation", "")), _splashPath(s.GetString("splashVfx", "")),
      _firePath(s.GetString("fireVfx", "")), _splashPsDurationVfx(s.GetFloat("splashPsDurationVfx", 1.0f)),
      _firePsDurationVfx(s.GetFloat("firePsDurationVfx", 1.0f)) {}

PotAnimationController::~PotAnimationController() = default;

void PotAnimationController::Awake() {
    _potSkeletonAnimation = ComponentAt<ISkeletonAnimation>(node(), _potPath);
    _foamSkeletonAnimation = ComponentAt<ISkeletonAnimation>(node(), _foamPath);
    _roasterSkeletonAnimation = ComponentAt<ISkeletonAnimation>(node(), _roasterPath);
    _splashVfx = ComponentAt<ParticleSystem>(node(), _splashPath);
    _fireVfx = ComponentAt<ParticleSystem>(node(), _firePath);
    // SetSkin falls back to this name, so it is read before an override can replace it. A skeleton
    // without a skin leaves it empty.
    if (_potSkeletonAnimation && _potSkeletonAnimation->skeleton() && _potSkeletonAnimation->skeleton()->skin())
        _originalSkin = _potSkeletonAnimation->skeleton()->skin()->name;
}

void PotAnimationController::OnDestroy() {
    _cts.Cancel();
    _life.Cancel();
}

// A skeleton that lacks the clip keeps what it was playing, so PlayAnimation can offer one name to
// both pot and roaster.
void PotAnimationController::Play(ISkeletonAnimation* skeleton, std::string_view name, bool isLoop) {
    if (!skeleton || !skeleton->state() || !skeleton->FindAnimation(name)) return;
    if (platform::skeleton::TrackEntry* entry = skeleton->state()->SetAnimation(0, name, isLoop)) entry->timeScale = 1;
}

void PotAnimationController::PlayAnimation(std::string_view animationName, bool isLoop) {
    SetupFoam(animationName);
    Play(_roasterSkeletonAnimation, animationName, isLoop);
    Play(_potSkeletonAnimation, animationName, isLoop);
}

task::Task<void> PotAnimationController::PlayAnimationAsync(std::string_view animationName, bool isLoop) {
    PlayAnimation(animationName, isLoop);
    platform::skeleton::TrackEntry* entry =
        _potSkeletonAnimation && _potSkeletonAnimation->state() ? _potSkeletonAnimation->state()->GetCurrent(0) : nullptr;
    // Play skips a missing clip, and track 0 then still holds the earlier entry. The name check
    // avoids waiting on that one.
    if (!entry || entry->animation().name != animationName) co_return;
    // Replaced or destroyed before it ends: the wait ends as well.
    try {
        co_await entry->WhenComplete();
    } catch (const task::OperationCanceledException&) {
    }
}

std::string PotAnimationController::currentPotAnimation() const {
    platform::skeleton::TrackEntry* entry =
        _potSkeletonAnimation && _potSkeletonAnimation->state() ? _potSkeletonAnimation->state()->GetCurrent(0) : nullptr;
    return entry ? entry->animation().name : std::string();
}

// An empty name restores the original skin silently, an unknown one with a warning. In both cases
// _overrideSkin becomes empty, so getting a name back from it means the skin was found.
void PotAnimationController::SetSkin(const std::string& skin) {
    platform::skeleton::Skeleton* skeleton = _potSkeletonAnimation ? _potSkeletonAnimation->skeleton() : nullptr;
    if (!skeleton) return;
    const bool known = !skin.empty() && skeleton->data().FindSkin(skin) != nullptr;
    if (!skin.empty() && !known) platform::Log::Warning("[PotAnimationController] the pot has no skin \"{}\"", skin);
    _overrideSkin = known ? skin : std::string();
    skeleton->SetSkin(known ? skin : _originalSkin);
}

// The foam shows for "idle_cooking", which EPotAnimations::COOKING_IDLE and EFoamAnimations::Idle
// both spell. The two must stay equal, or the foam no longer follows the pot's cooking loop. Other
// names, or a block, hide its node.
void PotAnimationController::SetupFoam(std::string_view name) {
    _cts.Cancel();
    _cts = task::CancellationTokenSource();
    if (!_foamSkeletonAnimation) return;
    platform::scene::Node& foam = dynamic_cast<platform::scene::Component&>(*_foamSkeletonAnimation).node();
    if (name == EFoamAnimations::Idle && !_isFoamBlocked) {
        foam.SetActive(true);
        Play(_foamSkeletonAnimation, EFoamAnimations::Idle, true);
        return;
    }
    foam.SetActive(false);
}

bool PotAnimationController::isFoamShown() const {
    return _foamSkeletonAnimation && dynamic_cast<platform::scene::Component&>(*_foamSkeletonAnimation).node().activeSelf();
}

// Takes effect at the next SetupFoam; foam already on show stays until then.
void PotAnimationController::BlockFoamFromAppear() { _isFoamBlocked = true; }

void PotAnimationController::UnblockFoamAppear() {
    _isFoamBlocked = false;
    // The pot may have entered its cooking loop during the block, so the foam it missed is shown
    // now.
    if (currentPotAnimation() == EPotAnimations::COOKING_IDLE) SetupFoam(EPotAnimations::COOKING_IDLE);
}

// The end of the delay clears splash and fire together: with a splash of 1 s and a fire of 2.5 s
// started at once, both go after 1000 ms.
task::Task<void> PotAnimationController::PlayVfx(ParticleSystem* vfx, float seconds) {
    if (!vfx) co_return;
    vfx->node().SetActive(true);
    vfx->Play(true);
    platform::scene::Ref<PotAnimationController> self(this);
    try {
        co_await task::Delay(static_cast<int>(std::lround(seconds * 1000)), _life.Token());
    } catch (const task::OperationCanceledException&) {
        co_return;
    }
    // The component may be gone after the wait, and the next call uses its members.
    if (!self) co_return;
    StopAndCleanSplashAndFireVfx();
}

task::Task<void> PotAnimationController::PlaySplashVfx() { return PlayVfx(_splashVfx, _splashPsDurationVfx); }

task::Task<void> PotAnimationController::PlayFireVfx() {
    // A fire already burning keeps its own delay, which is not extended; the caller gets a
    // finished task.
    if (_fireVfx && _fireVfx->isPlaying()) return task::CompletedTask();
    return PlayVfx(_fireVfx, _firePsDurationVfx);
}

task::Task<void> PotAnimationController::PlaySplashAndFireVfx() {
    auto splash = PlaySplashVfx();
    auto fire = PlayFireVfx();
    co_await splash;
    co_await fire;
}

// Clear also runs when the effect is no longer playing, so leftover particles go too. PlayVfx
// reactivates the node.
void PotAnimationController::StopVfx(ParticleSystem* vfx) {
    if (!vfx) return;
    if (vfx->isPlaying()) vfx->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
    vfx->Clear(true);
    vfx->node().SetActive(false);
}

void PotAnimationController::StopSplashVfx() { StopVfx(_splashVfx); }
void PotAnimationController::StopFireVfx() { StopVfx(_fireVfx); }

void PotAnimationController::StopAndCleanSplashAndFireVfx() {
    StopSplashVfx();
    StopFireVfx();
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
