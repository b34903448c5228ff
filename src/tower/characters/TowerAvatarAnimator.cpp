/*
 * Plays a character's idles and acts one at a time from a queue, along with its teleport effects.
 * RequestAnimation queues a request and returns a task for its end; Update takes the next request
 * once nothing is playing, adding a random idle when the queue is empty, and Handle plays it and
 * settles that task. The running request listens to the flow's cancellation source, which an act
 * or the destruction of the animator cancels. Setup must come first, as Update does nothing before
 * it.
 */
#include "tower/characters/TowerAvatarAnimator.h"

#include "core/utils/ProcessRandom.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::Tower {
namespace {

// Rounds to the nearest millisecond where a plain cast would cut off: 3.4567 s gives 3457, not
// 3456.
int Milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }

platform::particles::ParticleSystem* EffectAt(platform::scene::Node& root, const std::string& path) {
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    return node ? node->GetComponent<platform::particles::ParticleSystem>() : nullptr;
}

} // namespace

TowerAvatarAnimator::TowerAvatarAnimator()
    : _random(Core::Utils::ProcessRandom()), _clock(std::make_shared<platform::SystemUtcClock>()) {}

TowerAvatarAnimator::TowerAvatarAnimator(platform::scene::ComponentSettings& settings) : TowerAvatarAnimator() {
    _skeletonPath = settings.GetString("skeletonNode", "");
    _outFxPath = settings.GetString("teleportOutFx", "");
    _inFxPath = settings.GetString("teleportInFx", "");
    _disappearAnimationDuration = settings.GetFloat("disappearAnimationDuration", 0.1f);
    _appearAnimationDuration = settings.GetFloat("appearAnimationDuration", 0.1f);
    _act = settings.GetString("act", "");
    _idleMinTimeToChange = settings.GetFloat("idleMinTimeToChange", 2);
    _idleMaxTimeToChange = settings.GetFloat("idleMaxTimeToChange", 6);
    _animationCooldown = settings.GetFloat("animationCooldown", 10);
    const nlohmann::json* raw = settings.GetRaw("idleAnimations");
    if (raw && raw->is_array()) {
        for (const nlohmann::json& entry : *raw) {
            // A missing "id" reads as null and fails the text test too. A bad entry is reported
            // and skipped, so later ones move up; whichever ends up first serves as the base idle.
            if (!entry.is_object() || !entry.value("id", nlohmann::json()).is_string()) {
                settings.AddProblem("idleAnimations", "every entry needs a text \"id\"");
                continue;
            }
            _idleAnimations.push_back({entry["id"].get<std::string>(), entry.value("inId", std::string()),
                                       entry.value("outId", std::string()), entry.value("isLoop", false)});
        }
    } else if (raw) {
        settings.AddProblem("idleAnimations", "expected an array of {\"id\", \"inId\", \"outId\", \"isLoop\"}");
    }
    if (_idleAnimations.empty()) settings.AddProblem("idleAnimations", "needs at least the base idle");
}

void TowerAvatarAnimator::Awake() {
    SkeletonAnimationControllerBase::Awake();
    if (!_skeletonPath.empty()) {
        platform::scene::Node* skeleton = node().Find(_skeletonPath);
        if (skeleton) setSkeletonAnimation(skeleton->GetComponent<platform::skeleton::ISkeletonAnimation>());
    }
    // Effects assigned before Awake win over the paths.
    if (!_teleportOutFx) _teleportOutFx = EffectAt(node(), _outFxPath);
    if (!_teleportInFx) _teleportInFx = EffectAt(node(), _inFxPath);
}

platform::scene::Node* TowerAvatarAnimator::skeletonNode() const {
    platform::skeleton::ISkeletonAnimation* skeleton = skeletonAnimation();
    // The interface itself knows no node, so this casts across to the component side; no skeleton,
    // or one that is not a component, gives null.
    auto* component = dynamic_cast<platform::scene::Component*>(skeleton);
    return component ? &component->node() : nullptr;
}

void TowerAvatarAnimator::Setup() {
    // A second run would measure the offsets from wherever the detached effects last played.
    if (_isSetup) return;
    _isSetup = true;
    const platform::Vector3 at = node().position();
    if (platform::particles::ParticleSystem* out = _teleportOutFx.get()) {
        // Measured before the effect is detached. Once it has no parent it does not move with the
        // character, and PlaceEffect needs the offset to put it back in place.
        _teleportOutFxOffset = out->node().position() - at;
        out->node().SetActive(false);
        out->node().SetParent(nullptr, true);
    }
    if (platform::particles::ParticleSystem* in = _teleportInFx.get()) {
        _teleportInFxOffset = in->node().position() - at;
        in->node().SetActive(false);
        in->node().SetParent(nullptr, true);
    }
    _lastTimeIdleAnimationsPlayed.assign(_idleAnimations.size(), std::chrono::system_clock::time_point::min());
    _animationFlowCts = std::make_unique<task::CancellationTokenSource>();
}

void TowerAvatarAnimator::Update() {
    if (!_isSetup || !_animationFlowCts) return;
    if (isPlaying()) return;
    if (_animationQueue.empty()) RequestRandomIdle(_animationFlowCts->Token());
    // RequestRandomIdle queues before it returns, so the queue is still empty here only if there
    // are no idles at all.
    if (_animationQueue.empty()) return;
    AnimationRequest next = std::move(_animationQueue.front());
    _animationQueue.pop_front();
    _hasCurrentTask = true;
    _currentAnimationTask = Handle(this, std::move(next), _animationFlowCts->Token());
}

void TowerAvatarAnimator::RequestRandomIdle(const task::CancellationToken& cancellation) {
    if (_idleAnimations.empty()) return;
    int index = _random->Range(0, static_cast<int>(_idleAnimations.size()));
    // Never played is long ago; the subtraction from the minimum time would overflow.
    const auto last = _lastTimeIdleAnimationsPlayed[static_cast<size_t>(index)];
    const bool resting = last != std::chrono::system_clock::time_point::min() &&
                         _clock->UtcNow() - last < std::chrono::duration<float>(_animationCooldown);
    // The base idle at index 0 has no cooldown and stands in for a resting one. With a cooldown of
    // 10 s, drawing index 2 four seconds after it last started plays index 0; after twelve seconds
    // index 2 plays again.
    if (index != 0 && resting) index = 0;
    task::Forget(RequestAnimation(EAnimationRequestType::Idle, index, false, cancellation));
}

void TowerAvatarAnimator::ResetFlow() {
    if (_animationFlowCts) _animationFlowCts->Cancel();
    // Replaced before the waiters are told, so whatever they request in response belongs to the
    // new flow.
    _animationFlowCts = std::make_unique<task::CancellationTokenSource>();
    // Waiters of dropped requests learn of it rather than waiting for ever.
    std::deque<AnimationRequest> dropped = std::move(_animationQueue);
    // The requests were moved out first; a waiter that queues again while being cancelled adds to
    // this empty queue, not to the one being walked.
    _animationQueue.clear();
    for (AnimationRequest& request : dropped) request.completionSource.TrySetCanceled();
}

task::Task<void> TowerAvatarAnimator::RequestAnimation(EAnimationRequestType type, AnimationId animationId,
                                                       bool isInterruptFlow, task::CancellationToken cancellation) {
    // Has to precede the push, or the interrupting request would be dropped with the others.
    if (isInterruptFlow) ResetFlow();
    AnimationRequest request;
    request.type = type;
    if (const std::string* name = std::get_if<std::string>(&animationId)) {
        request.name = *name;
    } else {
        request.index = std::get<int>(animationId);
    }
    request.externalCancellationToken = std::move(cancellation);
    // Taken before the request is moved into the queue, which leaves nothing to ask here
    // afterwards.
    task::Task<void> completion = request.completionSource.task();
    _animationQueue.push_back(std::move(request));
    return completion;
}

task::Task<void> TowerAvatarAnimator::PlayActAnimation(task::CancellationToken cancellation) {
    return PlayActAnimation(_act, std::move(cancellation));
}

task::Task<void> TowerAvatarAnimator::PlayActAnimation(const std::string& animationName,
                                                       task::CancellationToken cancellation) {
    return RequestAnimation(EAnimationRequestType::Act, animationName, true, std::move(cancellation));
}

// The request's completion travels in the frame, so a destroyed animator
// (whose destroy cancels the flow) is never touched after a wait: every wait
// is followed by a look at the token first.
task::Task<void> TowerAvatarAnimator::Handle(TowerAvatarAnimator* self, AnimationRequest request,
                                             task::CancellationToken flow) {
    // Either the requester's token or the flow's stops the animation.
    task::CancellationTokenSource linked =
        task::CancellationTokenSource::CreateLinkedTokenSource(request.externalCancellationToken, flow);
    const task::CancellationToken token = linked.Token();
    try {
        switch (request.type) {
        case EAnimationRequestType::Idle: {
            task::Task<void> idle = PlayIdle(self, request.index, token);
            co_await idle;
            break;
        }
        case EAnimationRequestType::Act: {
            task::Task<void> act = PlayAct(self, request.name, token);
            co_await act;
            break;
        }
        case EAnimationRequestType::Walk:
            throw std::logic_error("Walk animation requests are not implemented");
        default:
            throw std::out_of_range("animation request type out of range");
        }
        // The play functions may return quietly on cancellation, so a normal return does not prove
        // the animation was finished; the token decides what the waiter is told.
        if (token.IsCancellationRequested()) {
            request.completionSource.TrySetCanceled(token);
        } else {
            request.completionSource.TrySetResult();
        }
    } catch (const task::OperationCanceledException&) {
        request.completionSource.TrySetCanceled(token);
    } catch (const std::exception& e) {
        platform::Log::Error("[Tower] animation request failed: {}", e.what());
        request.completionSource.TrySetException(std::current_exception());
    }
}

bool TowerAvatarAnimator::HasAnimation(const std::string& name) const {
    const platform::skeleton::ISkeletonAnimation* skeleton = skeletonAnimation();
    return !name.empty() && skeleton && skeleton->FindAnimation(name);
}

task::Task<void> TowerAvatarAnimator::PlayIdle(TowerAvatarAnimator* self, int index, task::CancellationToken token) {
    const bool known = index >= 0 && index < static_cast<int>(self->_idleAnimations.size());
    // Stamped at the start, so the cooldown includes the playing time. It also comes before the
    // skeleton check: an idle other than the base whose animation is missing rests as well, and is
    // not reported again at every draw.
    if (known) self->_lastTimeIdleAnimationsPlayed[static_cast<size_t>(index)] = self->_clock->UtcNow();
    if (!known || !self->HasAnimation(self->_idleAnimations[static_cast<size_t>(index)].id)) {
        platform::Log::Error("Idle animation with index {} is not set or not found in skeleton data.", index);
        co_return;
    }
    // Copied into the frame, since the later steps still need the names after waits during which
    // the animator may be gone.
    const AnimationSettings entry = self->_idleAnimations[static_cast<size_t>(index)];
    // The way in and the way out are optional: an empty or unknown name is skipped.
    if (self->HasAnimation(entry.inId)) {
        task::Task<void> in = self->PlayAnimationAsync(entry.inId, false, 0, token);
        co_await in;
        if (token.IsCancellationRequested()) co_return;
    }
    if (entry.isLoop) {
        self->PlayAnimation(entry.id, true);
        // A loop has no end of its own, so it is held for a random time, between 2 and 6 seconds
        // by default.
        const float hold = self->_random->Range(self->_idleMinTimeToChange, self->_idleMaxTimeToChange);
        task::Task<void> held = task::Delay(Milliseconds(hold), token);
        co_await held;
    } else {
        task::Task<void> once = self->PlayAnimationAsync(entry.id, false, 0, token);
        co_await once;
    }
    // Comes before the next use of self, which may no longer exist once the token is cancelled.
    if (token.IsCancellationRequested()) co_return;
    if (self->HasAnimation(entry.outId)) {
        task::Task<void> out = self->PlayAnimationAsync(entry.outId, false, 0, token);
        co_await out;
    }
}

task::Task<void> TowerAvatarAnimator::PlayAct(TowerAvatarAnimator* self, std::string name, task::CancellationToken token) {
    // An unknown act is only logged; the request then completes normally, so its waiter carries
    // on.
    if (!self->HasAnimation(name)) {
        platform::Log::Warning("Act animation '{}' is not found in skeleton data of {}.", name, self->node().name());
        co_return;
    }
    task::Task<void> act;
    // Guards the start alone. A failure that arrives through the task comes out of the co_await
    // below and is passed to the waiter by Handle.
    try {
        act = self->PlayAnimationAsync(name, false, 0, token);
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        platform::Log::Error("Failed to play act animation '{}' on {}: {}", name, self->node().name(), e.what());
        co_return;
    }
    co_await act;
}

void TowerAvatarAnimator::PlaceEffect(platform::particles::ParticleSystem* effect, platform::Vector3 offset) {
    if (!effect) return;
    effect->node().setPosition(node().position() + offset);
    // Setup and OnDisable leave the effect inactive, so it is switched on before it plays.
    effect->node().SetActive(true);
    effect->Play();
}

task::Task<void> TowerAvatarAnimator::PlayDisappear(task::CancellationToken cancellation) {
    PlaceEffect(_teleportOutFx.get(), _teleportOutFxOffset);
    task::Task<void> wait = task::Delay(Milliseconds(_disappearAnimationDuration), cancellation);
    co_await wait;
}

task::Task<void> TowerAvatarAnimator::PlayAppear(task::CancellationToken cancellation) {
    platform::scene::Ref<platform::scene::Node> skeleton = skeletonNode();
    // Keeps the sign of x as well, so a character flipped to the left appears facing left.
    const platform::Vector3 scale = skeleton ? skeleton->localScale() : platform::Vector3{1, 1, 1};
    if (skeleton) skeleton->setLocalScale({0, 0, 0});
    PlaceEffect(_teleportInFx.get(), _teleportInFxOffset);
    platform::tween::Tween grow;
    // Growth takes half the time: with the default 0.1 s the skeleton is full size after 0.05 s
    // and the wait covers the rest.
    if (skeleton) grow = platform::tween::DOScale(skeleton.get(), scale, _appearAnimationDuration / 2).SetLink(&node());
    // The scale is the remembered one however the wait ends, a running growth cut short.
    auto restore = [skeleton, scale, grow]() mutable {
        if (grow.IsActive()) grow.Kill();
        if (skeleton) skeleton->setLocalScale(scale);
    };
    try {
        task::Task<void> wait = task::Delay(Milliseconds(_appearAnimationDuration), cancellation);
        co_await wait;
    } catch (...) {
        restore();
        // Passed on after the scale is restored, so the caller still learns of a cancellation.
        throw;
    }
    restore();
}

void TowerAvatarAnimator::Flip(bool rightFacing) {
    platform::scene::Node* skeleton = skeletonNode();
    if (!skeleton) return;
    platform::Vector3 scale = skeleton->localScale();
    // Only the sign carries the direction, so repeated calls change nothing: x = -1.2 turned right
    // is 1.2, turned left it stays -1.2.
    scale.x = rightFacing ? std::fabs(scale.x) : -std::fabs(scale.x);
    skeleton->setLocalScale(scale);
}

void TowerAvatarAnimator::OnDisable() {
    // After Setup the effects are no longer children, so disabling this node does not reach them;
    // they are stopped, emptied and switched off here.
    for (platform::particles::ParticleSystem* effect : {_teleportOutFx.get(), _teleportInFx.get()}) {
        if (!effect) continue;
        effect->Stop(true, platform::particles::StopBehavior::StopEmittingAndClear);
        effect->Clear(true);
        effect->node().SetActive(false);
    }
    SkeletonAnimationControllerBase::OnDisable();
}

void TowerAvatarAnimator::OnDestroy() {
    // Detached at set-up, the effects are no longer ours to lose with the node.
    if (_isSetup) {
        for (platform::particles::ParticleSystem* effect : {_teleportOutFx.get(), _teleportInFx.get()})
            if (effect) platform::scene::Object::Destroy(&effect->node());
    }
    _isSetup = false;
    // Stops the running request, whose coroutine may outlive this object; queued ones never
    // reached Handle, so their waiters are released below.
    if (_animationFlowCts) _animationFlowCts->Cancel();
    for (AnimationRequest& request : _animationQueue) request.completionSource.TrySetCanceled();
    _animationQueue.clear();
    SkeletonAnimationControllerBase::OnDestroy();
}

} // namespace Orchardy::Scripts::Tower
