/*
 * Declares the service that connects reward grants to their presentation. Callers register start
 * positions and grant through the public methods; the private handlers then react to the reward
 * service's announcements and choose between immediate and queued play. Collectors register as
 * anchors separately, and the flight code shown by this class does not consult them itself.
 * Presentation methods take promises and presenters as shared pointers by value, so both stay
 * alive while a coroutine is suspended.
 */
#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/CancellationTokenSource.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardGrantedAnimationControllerFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform { class FrameLoop; }
namespace Orchardy::Scripts::Core { class IWindowService; }
namespace Orchardy::Scripts::Flow::Events { class IGameEventsOrchestrator; }

namespace Orchardy::Scripts::Rewards {

class IRewardPresenterResolver;
class IRewardService;
class RewardsPresentationConfig;
// A declaration is enough for the vectors named here, but code that creates or destroys a SubGroup
// needs the full type.
struct CollectRewardAnimationData;

// Shows what the reward service announces as granting: a flight from a
// recorded start position, a container's window, or a reward window. Batches
// land by kind (RewardsPriorityResolver), each kind as one queued request
// when the promises ask to be enqueued. Its waits end with the service.
class RewardsPresenterService final : public IRewardPresentationService {
public:
    // Passed by value and moved into the members. Each shared pointer is required, and the
    // constructor throws std::invalid_argument if one is null.
    struct Collaborators {
        std::shared_ptr<IRewardService> rewardService;
        std::shared_ptr<IRewardPresenterResolver> rewardPresenterResolver;
        std::shared_ptr<IRewardGrantedAnimationControllerFactory> animationControllerFactory;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<RewardsPresentationConfig> config;
        platform::FrameLoop* loop = nullptr;   // FrameLoop::Current() when none
    };

    // Both reasons are used by the single and the batch paths, so a skipped promise carries the
    // same text whichever way it came.
    static constexpr const char* kNoControllerReason = "No animation controller found for animation type";
    static constexpr const char* kNoSourceReason = "No animation source registered for reward promise";

    explicit RewardsPresenterService(Collaborators collaborators);
    ~RewardsPresenterService() override;
    // The subscriptions and queued requests capture this, so a copy would leave them pointing at
    // the first object. With these deleted there is no move either.
    RewardsPresenterService(const RewardsPresenterService&) = delete;
    RewardsPresenterService& operator=(const RewardsPresenterService&) = delete;

    const std::shared_ptr<RewardsPresentationConfig>& presentationConfig() const { return _config; }
    // Also runs the check for "none" entries on the new configuration. Windows opened afterwards
    // use its fallback opener.
    void SetPresentationConfig(std::shared_ptr<RewardsPresentationConfig> config);

    // Start positions are keyed by promise uid. With isParallel the reward service grants the list
    // as a whole; otherwise each promise is granted in list order.
    void PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>& promises, const StartPositions& from,
                         bool isParallel, bool isEnqueue) override;
    IRewardPromise& PresentAndGrant(const std::shared_ptr<IRewardPromise>& promise, platform::Vector2 from,
                                    bool isToEnqueue) override;
    // The returned task covers the flight, or the wait for completion when the reward is shown as
    // "none".
    task::Task<void> Collect(const std::shared_ptr<IRewardPromise>& promise, platform::Vector2 from) override;
    void RegisterAnimationSource(const IRewardPromise& promise, platform::Vector2 source) override;
    void RegisterAnimationSources(const StartPositions& sources) override;
    task::Task<void> PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>& promise) override;
    // The service keeps the address only, so a collector must be unregistered before it is
    // destroyed.
    void RegisterAnchor(IRewardCollector& collector) override;
    void UnregisterAnchor(IRewardCollector& collector) override;
    // Null when no collector is registered for the type.
    IRewardCollector* GetAnchorForReward(const std::string& type) const override;

    // The batch of a list the reward service announced; public so the flows
    // that grant lists themselves can present them the same way.
    task::Task<void> PlayCollectAnimations(std::vector<std::shared_ptr<IRewardPromise>> promises,
                                           StartPositions startPositions);

private:
    // Rewards of one priority that share an animation type, and so share one controller and one
    // Play call.
    struct SubGroup {
        std::string animationType;
        std::vector<CollectRewardAnimationData> rewards;
    };
    using PriorityGroup = std::vector<SubGroup>;
    // Keeps the presenter resolved while the batch was sorted, so a queued container does not
    // resolve it again when its turn comes.
    struct ContainerEntry {
        std::shared_ptr<IRewardPromise> promise;
        std::shared_ptr<IRewardPresenter> presenter;
    };

    void HandlePromiseGranting(const std::shared_ptr<IRewardPromise>& promise);
    void HandleInnerPromisesGranting(const std::vector<std::shared_ptr<IRewardPromise>>& promises);
    // The activator runs later, when the orchestrator starts the request, so it must own whatever
    // it needs besides the service.
    void Enqueue(std::function<task::Task<void>()> activator);

    task::Task<void> PresentReward(std::shared_ptr<IRewardPromise> promise);
    // Takes the group by value because it moves the rewards out, while the queued request passes a
    // copy of the one it holds.
    task::Task<void> PlayPriorityGroup(PriorityGroup group);
    task::Task<void> PlayOneByOne(std::vector<CollectRewardAnimationData> rewards);
    task::Task<void> PlayWithController(std::shared_ptr<ICollectRewardAnimationController> controller,
                                        std::vector<CollectRewardAnimationData> rewards);
    task::Task<void> PlaySingle(std::shared_ptr<IRewardPromise> promise, std::shared_ptr<IRewardPresenter> presenter,
                                platform::Vector2 startPos);
    task::Task<void> ApplyAndWait(std::shared_ptr<IRewardPromise> promise);
    task::Task<void> PresentContainer(std::shared_ptr<IRewardPromise> promise,
                                      std::shared_ptr<IRewardPresenter> presenter);
    task::Task<void> PresentInWindow(std::shared_ptr<IRewardPromise> promise,
                                     std::shared_ptr<IRewardPresenter> presenter, task::CancellationToken ct);

    // The only collaborator that can be replaced after construction, through
    // SetPresentationConfig.
    std::shared_ptr<RewardsPresentationConfig> _config;
    std::shared_ptr<IRewardService> _rewardService;
    std::shared_ptr<IRewardPresenterResolver> _rewardPresenterResolver;
    std::shared_ptr<IRewardGrantedAnimationControllerFactory> _animationControllerFactory;
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> _orchestrator;
    std::shared_ptr<Core::IWindowService> _windowService;
    // Not owned; used for the one-frame wait in PresentContainer.
    platform::FrameLoop* _loop;
    // Collectors by reward type, not owned, in order of registration; the last in a list is the
    // one in use.
    std::map<std::string, std::vector<IRewardCollector*>, std::less<>> _rewardCollectors;
    // Written before a grant and read when it is announced, keyed by promise uid. A missing uid
    // means a window for a single promise, and a skip for a non-container in a batch.
    StartPositions _rewardAnimationStartPositions;
    rx::CompositeDisposable _subscriptions;
    // Its token reaches every completion, window and next-frame wait here; the destructor cancels
    // it.
    task::CancellationTokenSource _cts;
};

} // namespace Orchardy::Scripts::Rewards
