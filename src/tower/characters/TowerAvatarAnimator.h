#pragma once
#include "ui/skeleton/SkeletonAnimationControllerBase.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {
class IUtcClock;
class Random;
} // namespace platform
namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Tower {

// A resident of the tower. Each frame it either plays one request or takes the
// next: requested acts cut in, and when nothing is asked for it chains random
// idles, an idle variant resting for a cooldown after it played (the base
// idle, entry 0, never rests). It also plays the two halves of a teleport.
//
// A request that a reset drops from the queue completes cancelled, one whose
// handling fails completes with the failure; the flow goes on either way.
// The flow steps with the component's Update: while the avatar is hidden
// (its object switched off) it rests, as its skeleton does.
//
// Template settings: "skeletonNode" (node path of the skeleton, default the
// animator's node), "teleportOutFx", "teleportInFx" (node paths of particle
// systems), "disappearAnimationDuration" (0.1), "appearAnimationDuration"
// (0.1), "act", "idleMinTimeToChange" (2), "idleMaxTimeToChange" (6),
// "animationCooldown" (10), "idleAnimations" ([{"id", "inId", "outId", "isLoop"}]).
class TowerAvatarAnimator : public UI::SkeletonAnimationControllerBase {
public:
    struct AnimationSettings {
        std::string id;
        std::string inId;
        std::string outId;
        bool isLoop = false;
    };
    enum class EAnimationRequestType { Idle = 0, Act = 1, Walk = 2 };
    struct AnimationRequest {
        EAnimationRequestType type = EAnimationRequestType::Idle;
        int index = -1;
        std::string name;
        task::CompletionSource<void> completionSource;
        task::CancellationToken externalCancellationToken;
    };
    // A named request (an act) or an indexed one (an idle entry).
    using AnimationId = std::variant<std::string, int>;

    TowerAvatarAnimator();
    explicit TowerAvatarAnimator(platform::scene::ComponentSettings& settings);

    // Once, when the character view is set up: detaches the effects and starts the flow.
    virtual void Setup();
    task::Task<void> PlayActAnimation(task::CancellationToken cancellation = {});
    task::Task<void> PlayActAnimation(const std::string& animationName, task::CancellationToken cancellation = {});
    // The leaving effect where the character is; the caller moves or hides it.
    virtual task::Task<void> PlayDisappear(task::CancellationToken cancellation = {});
    // The arriving effect, the skeleton growing from nothing back to its own scale.
    virtual task::Task<void> PlayAppear(task::CancellationToken cancellation = {});
    void Flip(bool rightFacing);

    task::Task<void> RequestAnimation(EAnimationRequestType type, AnimationId animationId, bool isInterruptFlow,
                                      task::CancellationToken cancellation = {});

    // Draws come from the process generator and times from the device's UTC
    // clock unless a test sets its own.
    void SetRandom(std::shared_ptr<platform::Random> random) { _random = std::move(random); }
    void SetClock(std::shared_ptr<const platform::IUtcClock> clock) { _clock = std::move(clock); }

    // The node whose scale Flip and PlayAppear change.
    platform::scene::Node* skeletonNode() const;
    size_t queuedRequests() const { return _animationQueue.size(); }
    // A request is being handled.
    bool isPlaying() const { return _hasCurrentTask && !_currentAnimationTask.IsCompleted(); }

    platform::scene::Ref<platform::particles::ParticleSystem> _teleportOutFx;
    platform::scene::Ref<platform::particles::ParticleSystem> _teleportInFx;
    float _disappearAnimationDuration = 0.1f;
    float _appearAnimationDuration = 0.1f;
    std::string _act;
    float _idleMinTimeToChange = 2;
    float _idleMaxTimeToChange = 6;
    float _animationCooldown = 10;
    std::vector<AnimationSettings> _idleAnimations;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ResetFlow();
    void RequestRandomIdle(const task::CancellationToken& cancellation);
    bool HasAnimation(const std::string& name) const;
    void PlaceEffect(platform::particles::ParticleSystem* effect, platform::Vector3 offset);
    static task::Task<void> Handle(TowerAvatarAnimator* self, AnimationRequest request, task::CancellationToken flow);
    static task::Task<void> PlayIdle(TowerAvatarAnimator* self, int index, task::CancellationToken token);
    static task::Task<void> PlayAct(TowerAvatarAnimator* self, std::string name, task::CancellationToken token);

    std::string _skeletonPath, _outFxPath, _inFxPath;
    bool _isSetup = false;
    std::unique_ptr<task::CancellationTokenSource> _animationFlowCts;
    std::deque<AnimationRequest> _animationQueue;
    task::Task<void> _currentAnimationTask;
    bool _hasCurrentTask = false;
    std::vector<std::chrono::system_clock::time_point> _lastTimeIdleAnimationsPlayed;
    platform::Vector3 _teleportInFxOffset{};
    platform::Vector3 _teleportOutFxOffset{};
    std::shared_ptr<platform::Random> _random;
    std::shared_ptr<const platform::IUtcClock> _clock;
};

} // namespace Orchardy::Scripts::Tower
