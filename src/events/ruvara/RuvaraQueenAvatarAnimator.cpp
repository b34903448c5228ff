/*
 * Plays a chest's skeleton animation on a card and flies items to cells of the field.
 * PlayChestOpen runs the animation and calls onThrow at a steady beat, while PlayFlight moves one
 * item along an arc, with an optional trail and landing burst from the effect pool.
 * PrewarmFlightFx has to come before a flight for those effects to show; without a pool the item
 * flies bare. ArcY and ScaleAt are plain functions of the flight's progress. Waits and tweens can
 * outlast the objects they work on, so these are held as Refs and asked again before use.
 */
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"

#include "events/ruvara/IRuvaraFlightFxPool.h"

#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/HexCell.h"
#include "merge_screen/views/ItemView.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonPlayer.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Waits.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Events::Ruvara {

namespace tw = platform::tween;
using platform::Vector3;
using platform::particles::ParticleSystem;

RuvaraQueenAvatarAnimator::RuvaraQueenAvatarAnimator() = default;

RuvaraQueenAvatarAnimator::RuvaraQueenAvatarAnimator(platform::scene::ComponentSettings& settings)
    : AvatarAnimator(settings),
      _chestOpenAnimationId(settings.GetString("chestOpenAnimationId", "chest_open")),
      _chestShakeAnimationId(settings.GetString("chestShakeAnimationId", "chest_shaking")),
      _chestAnchorPath(settings.GetString("chestAnchor", "")),
      _sparkleBurstPath(settings.GetString("sparkleBurst", "")),
      _itemFlightDuration(settings.GetFloat("itemFlightDuration", 0.45f)),
      _itemFlightArcHeight(settings.GetFloat("itemFlightArcHeight", 1.2f)),
      _itemFlightTrailPrefab(settings.GetString("itemFlightTrail", "")),
      _itemLandingFxPrefab(settings.GetString("itemLandingFx", "")),
      _landingFxLeadTime(settings.GetFloat("landingFxLeadTime", 0.08f)),
      _itemFlightPeakScale(settings.GetFloat("itemFlightPeakScale", 1.2f)),
      _itemScaleGrowStart(settings.GetFloat("itemScaleGrowStart", 0.5f)),
      _flightFxPoolSize(settings.GetInt("flightFxPoolSize", 10)),
      _firstThrowDelay(settings.GetFloat("firstThrowDelay", 0.1f)),
      _throwInterval(settings.GetFloat("throwInterval", 0.4f)),
      _chestAnimationSpeed(settings.GetFloat("chestAnimationSpeed", 1.0f)) {
    // Entries that are not objects are skipped, and a missing key gives an empty string, which
    // SkinNameFor treats as no skin name.
    if (const nlohmann::json* skins = settings.GetRaw("chestSkins"); skins && skins->is_array())
        for (const auto& entry : *skins)
            if (entry.is_object())
                _chestSkins.push_back({entry.value("chestConfigId", std::string()), entry.value("skinName", std::string())});
}

platform::scene::Node* RuvaraQueenAvatarAnimator::chestAnchor() const {
    return _chestAnchorPath.empty() ? nullptr : node().Find(_chestAnchorPath);
}

// The anchor's position, or this node's when there is no anchor. Only an overlay canvas needs the
// conversion to world space; with another render mode, or without a main camera, the position is
// returned as it is.
Vector3 RuvaraQueenAvatarAnimator::chestAnchorPosition() const {
    platform::scene::Node* anchor = chestAnchor();
    const Vector3 at = anchor ? anchor->position() : node().position();
    // The card lives on an overlay canvas, in screen points; the field's items fly in the world.
    auto* canvas = node().GetComponentInParent<platform::ui::Canvas>(true);
    // The render mode is asked of the root canvas, as the nearest one may be nested inside it.
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!root || root->renderMode() != platform::ui::RenderMode::ScreenSpaceOverlay) return at;
    platform::view::Camera* camera = platform::view::Camera::main(node().world());
    if (!camera) return at;
    const platform::Vector2 world = camera->camera().ScreenToWorldPoint({at.x, at.y});
    return {world.x, world.y, 0};
}

ParticleSystem* RuvaraQueenAvatarAnimator::sparkle() const {
    platform::scene::Node* at = _sparkleBurstPath.empty() ? nullptr : node().Find(_sparkleBurstPath);
    return at ? at->GetComponent<ParticleSystem>() : nullptr;
}

// A null pool switches the trail and the landing burst off for later flights.
void RuvaraQueenAvatarAnimator::PrewarmFlightFx(std::shared_ptr<IRuvaraFlightFxPool> fxPool) {
    _fxPool = std::move(fxPool);
    if (!_fxPool) return;
    _fxPool->Prewarm(_itemFlightTrailPrefab, _flightFxPoolSize);
    _fxPool->Prewarm(_itemLandingFxPrefab, _flightFxPoolSize);
}

// The first entry with this id and a filled skin name wins. Without one the config id itself is
// the skin's name, so the list needs only the chests whose skin is named differently.
std::string RuvaraQueenAvatarAnimator::SkinNameFor(const std::string& chestConfigId) const {
    for (const auto& skin : _chestSkins)
        if (skin.chestConfigId == chestConfigId && !skin.skinName.empty()) return skin.skinName;
    return chestConfigId;
}

void RuvaraQueenAvatarAnimator::SetChestSkin(const std::string& chestConfigId) {
    platform::skeleton::ISkeletonAnimation* animation = skeletonAnimation();
    platform::skeleton::Skeleton* skeleton = animation ? animation->player().skeleton() : nullptr;
    if (!skeleton) {
        platform::Log::Error("RuvaraQueenAvatarAnimator: no skeleton to set skin on");
        return;
    }
    const std::string name = SkinNameFor(chestConfigId);
    // Checked first, so an unknown name leaves the current skin in place.
    if (!skeleton->data().FindSkin(name)) {
        platform::Log::Error("RuvaraQueenAvatarAnimator: skin '{}' not found on the skeleton", name);
        return;
    }
    skeleton->SetSkin(name);
    // Comes after SetSkin, because the setup pose takes its attachments from the current skin.
    skeleton->SetToSetupPose();
}

// The length in seconds at normal speed, before any time scale. A missing skeleton or animation
// gives 0, so the waits built on it simply add no time.
float RuvaraQueenAvatarAnimator::AnimationDuration(const std::string& name) const {
    platform::skeleton::ISkeletonAnimation* animation = skeletonAnimation();
    platform::skeleton::Skeleton* skeleton = animation ? animation->player().skeleton() : nullptr;
    const platform::skeleton::Animation* found = skeleton ? skeleton->data().FindAnimation(name) : nullptr;
    return found ? found->duration : 0.0f;
}

// Hands over to ChestOpen, which holds the component as a Ref instead of using this, so it can
// tell after a wait whether the component is still there.
task::Task<void> RuvaraQueenAvatarAnimator::PlayChestOpen(int throwCount, std::function<void()> onThrow) {
    return ChestOpen(this, throwCount, std::move(onThrow));
}

task::Task<void> RuvaraQueenAvatarAnimator::ChestOpen(platform::scene::Ref<RuvaraQueenAvatarAnimator> self, int throwCount,
                                                       std::function<void()> onThrow) {
    if (throwCount < 1 || !self) co_return;
    // The speed divides the durations below, so zero or less counts as 1.
    const float speed = self->_chestAnimationSpeed > 0 ? self->_chestAnimationSpeed : 1.0f;
    float openTime = 0;
    if (platform::skeleton::ISkeletonAnimation* animation = self->skeletonAnimation()) {
        if (platform::skeleton::AnimationState* state = animation->player().state()) {
            platform::skeleton::TrackEntry* shake = nullptr;
            // Without an open animation the shake loops at once and openTime stays 0. Otherwise
            // the shake is queued behind the open animation on the same track.
            if (self->_chestOpenAnimationId.empty()) {
                shake = state->SetAnimation(SHAKE_TRACK, self->_chestShakeAnimationId, true);
            } else if (auto* open = state->SetAnimation(SHAKE_TRACK, self->_chestOpenAnimationId, false)) {
                open->timeScale = speed;
                // Has to use the same speed as the track entry, or the first throw would miss the
                // end of the opening: 1.2 s at speed 2 is 0.6 s.
                openTime = self->AnimationDuration(self->_chestOpenAnimationId) / speed;
                shake = state->AddAnimation(SHAKE_TRACK, self->_chestShakeAnimationId, true, 0);
            }
            if (shake) shake->timeScale = speed;
        }
    }
    // A local copy, so that the waits do not need the component; its destruction cancels a wait in
    // progress.
    const task::CancellationToken token = self->destroyCancellationToken();
    const auto wait = [&token](float seconds) {
        // Delay takes whole milliseconds: 0.4 s becomes 400, and a negative tuned time counts as
        // 0.
        return task::Delay(static_cast<int>(std::lround(std::max(0.0f, seconds) * 1000.0f)), token);
    };
    try {
        co_await wait(openTime + self->_firstThrowDelay);
        // self is asked again on each round, since the component can be destroyed during a wait or
        // by onThrow.
        for (int i = 0; i < throwCount && self; ++i) {
            if (ParticleSystem* burst = self->sparkle()) burst->Play(true);
            if (onThrow) onThrow();
            if (i + 1 < throwCount) co_await wait(self ? self->_throwInterval : 0);
        }
        if (self) co_await wait(self->AnimationDuration(self->_chestShakeAnimationId) / speed);
    } catch (...) {
        // A cancelled wait or an exception from onThrow ends here. The shake loops, so it has to
        // be taken off the track if the component still lives; then the error goes on to whoever
        // awaits the task.
        if (RuvaraQueenAvatarAnimator* alive = self.get())
            if (auto* animation = alive->skeletonAnimation(); animation && animation->player().state())
                animation->player().state()->SetEmptyAnimation(SHAKE_TRACK, 0.2f);
        throw;
    }
    if (RuvaraQueenAvatarAnimator* alive = self.get()) {
        if (auto* animation = alive->skeletonAnimation(); animation && animation->player().state())
            animation->player().state()->SetEmptyAnimation(SHAKE_TRACK, 0.2f);
        // A looping burst would go on by itself; StopEmitting lets the particles already out
        // finish.
        if (ParticleSystem* burst = alive->sparkle(); burst && burst->main.looping)
            burst->Stop(true, platform::particles::StopBehavior::StopEmitting);
    }
}

// A parabola through y0 at t = 0 and y1 at t = 1 whose peak lies arcHeight above the higher end. h
// is the peak's height over y0, and a is the curvature that makes the curve just reach it. With y0
// = y1 = 0 and arcHeight 1.2, h = 1.2 and a = -4.8, so t = 0.5 gives 0.25 * 4.8 = 1.2. An
// arcHeight of zero or more keeps the value under the root from going negative.
float RuvaraQueenAvatarAnimator::ArcY(float y0, float y1, float arcHeight, float t) {
    const float dy = y1 - y0;
    const float h = arcHeight + std::max(dy, 0.0f);
    const float a = dy - 2 * h - 2 * std::sqrt(h * (h - dy));
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return y0 + dy * clamped - (1 - t) * a * t;
}

float RuvaraQueenAvatarAnimator::ScaleAt(float t, float growStart, float peakScale) {
    float w = 0;
    if (t > growStart && growStart < 1) {
        const float u = (t - growStart) / (1 - growStart);
        w = tw::EvaluateEase(tw::Ease::InOutQuad, std::clamp(1 - std::abs(2 * u - 1), 0.0f, 1.0f));
    }
    return 1 + (peakScale - 1) * w;
}

float RuvaraQueenAvatarAnimator::ScaleFactor(float t) const { return ScaleAt(t, _itemScaleGrowStart, _itemFlightPeakScale); }

void RuvaraQueenAvatarAnimator::PlayFlight(MergeScreen::ItemView& itemView, MergeField::HexCell& targetCell, Vector3 startPosition,
                                           std::function<void()> onArrived) {
    (void)startPosition;
    platform::scene::Node& item = itemView.node();
    // Done before the position and scale are read, so that an earlier tween does not keep moving
    // the item under this flight.
    tw::TweenManager::For()->KillTweensOf(&item, true);
    const Vector3 start = item.position();
    const Vector3 startScale = item.localScale();
    const Vector3 cell = MergeField::HexCoordinatesExtension::ToPosition(targetCell.coordinates());
    // The cell gives only x and y; the item keeps its own depth.
    const Vector3 end{cell.x, cell.y, start.z};
    platform::scene::Ref<ParticleSystem> trail;
    if (_fxPool && !_itemFlightTrailPrefab.empty())
        if (ParticleSystem* taken = _fxPool->Take(_itemFlightTrailPrefab)) {
            taken->node().SetParent(&item, false);
            taken->node().setLocalPosition({0, 0, 0});
            taken->Play(true);
            trail = taken;
        }
    std::shared_ptr<IRuvaraFlightFxPool> pool = _fxPool;
    const float arc = _itemFlightArcHeight;
    platform::scene::Ref<platform::scene::Node> itemRef(&item);
    // The tween drives a bare number from 0 to 1. Getter and setter share it through this pointer,
    // which outlives the call.
    auto progress = std::make_shared<float>(0.0f);
    const float growStart = _itemScaleGrowStart, peak = _itemFlightPeakScale;
    tw::Tween flight = tw::To<float>(
        [progress] { return *progress; },
        [itemRef, progress, start, end, startScale, arc, growStart, peak](float t) {
            *progress = t;
            platform::scene::Node* moving = itemRef.get();
            if (!moving) return;
            const float lin = std::clamp(t, 0.0f, 1.0f);
            moving->setPosition({start.x + (end.x - start.x) * lin, ArcY(start.y, end.y, arc, t), start.z + (end.z - start.z) * lin});
            const float s = ScaleAt(t, growStart, peak);
            // Multiplies the scale the item started with, so at t = 1, where the factor is 1, it
            // has that scale again.
            moving->setLocalScale({startScale.x * s, startScale.y * s, startScale.z});
        },
        1.0f, _itemFlightDuration);
    // The target lets KillTweensOf in a later flight of the same item find this tween; the link
    // ties it to the item's node.
    flight.SetEase(tw::Ease::OutQuad).SetTarget(&item).SetLink(&item);
    // Nothing here captures this, so the arrival does not depend on the animator. The trail leaves
    // the item before onArrived runs, as that callback is free to remove the item.
    flight.OnComplete([trail, pool, onArrived] {
        if (ParticleSystem* held = trail.get()) {
            held->Stop(true, platform::particles::StopBehavior::StopEmitting);
            if (pool) pool->Park(held);
        }
        if (onArrived) onArrived();
    });
    if (_fxPool && !_itemLandingFxPrefab.empty()) {
        const std::string landing = _itemLandingFxPrefab;
        // A tween that changes nothing serves as a timer. By default the burst starts at 0.45 -
        // 0.08 = 0.37 s, just ahead of the landing; a lead longer than the flight gives 0.
        tw::Tween lead = tw::To<float>([] { return 0.0f; }, [](float) {}, 1.0f,
                                       std::max(0.0f, _itemFlightDuration - _landingFxLeadTime));
        lead.SetLink(&item).OnComplete([pool, landing, end] {
            // pool is a copy of the _fxPool tested above, so it is not null here, but Take itself
            // can still return null.
            if (ParticleSystem* burst = pool->Take(landing)) {
                burst->node().setPosition(end);
                burst->Play(true);
            }
        });
    }
}

} // namespace Orchardy::Scripts::Events::Ruvara

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Events::Ruvara {
bool RegisterRuvaraComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<RuvaraQueenAvatarAnimator>("RuvaraQueenAvatarAnimator");
}
} // namespace Orchardy::Scripts::Events::Ruvara
